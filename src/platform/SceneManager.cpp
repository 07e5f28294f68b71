/*
 * Builds scenes from queued items and swaps a finished one in for the active scene. LoadAsync runs
 * the registered builder at once, which queues the items, and appends the load. Advance then moves
 * the oldest load on by at most one item per call and, once it is built and allowed, hands it to
 * Activate. Later loads wait behind it, so one held by allowSceneActivation holds them too.
 */
#include "platform/SceneManager.hpp"

#include <algorithm>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"

namespace wr {

// A negative weight counts as 0: the item still runs but adds nothing to the bar.
void SceneBuild::Step(std::function<void()> fn, float weight) {
  items_.push_back({std::move(fn), nullptr, std::max(0.0f, weight)});
}

void SceneBuild::Background(std::function<void(std::atomic<float>&)> fn, float weight) {
  items_.push_back({nullptr, std::move(fn), std::max(0.0f, weight)});
}

AsyncLoad::AsyncLoad(int index, SceneBuild build, std::unique_ptr<Scene> scene)
    : index_(index), build_(std::move(build)), scene_(std::move(scene)) {
  for (const auto& item : build_.items_) totalWeight_ += item.weight;
}

AsyncLoad::~AsyncLoad() {
  // The worker uses this object's item and atomics, and destroying a joinable std::thread ends the
  // program, so wait for it first.
  if (worker_.joinable()) worker_.join();
}

bool AsyncLoad::Advance() {
  auto& items = build_.items_;
  if (worker_.joinable()) {
    // With waitForWorker_ set, an unfinished job falls through to the join, which blocks this
    // frame until it ends.
    if (!workerDone_.load() && !waitForWorker_) {
      const float share = items[next_].weight * std::clamp(workerProgress_.load(), 0.0f, 1.0f);
      // Weights 1 and 3, the first done and the job at 0.5, give 0.9 * (1 + 1.5) / 4 = 0.5625.
      progress_ = totalWeight_ > 0 ? 0.9f * (doneWeight_ + share) / totalWeight_ : 0.0f;
      return false;
    }
    worker_.join();
    doneWeight_ += items[next_].weight;
    ++next_;
  } else if (next_ < items.size()) {
    auto& item = items[next_];
    if (item.background) {
      workerProgress_ = 0;
      workerDone_ = false;
      // The captured reference stays good because nothing adds to items_ once the load is made;
      // next_ stays on this item until the join.
      worker_ = std::thread([this, &item] {
        item.background(workerProgress_);
        workerDone_ = true;
      });
    } else {
      item.main();
      doneWeight_ += item.weight;
      ++next_;
    }
  }
  progress_ = totalWeight_ > 0 ? 0.9f * doneWeight_ / totalWeight_ : 0.9f;
  if (next_ >= items.size() && !worker_.joinable()) {
    progress_ = 0.9f;
    return true;
  }
  return false;
}

SceneManager::SceneManager() : kept_(std::make_unique<Scene>(-1, "DontDestroyOnLoad")) {
  kept_->SetLive(true);
  // Until a scene is loaded, objects go to an empty live scene (tests build by hand).
  active_ = std::make_unique<Scene>(-1, "Untitled");
  active_->SetLive(true);
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int index, std::string name, SceneBuilder builder) {
  registry_[index] = {std::move(name), std::move(builder)};
}

bool SceneManager::HasScene(int index) const { return registry_.count(index) > 0; }

std::shared_ptr<AsyncLoad> SceneManager::LoadAsync(int index) {
  auto it = registry_.find(index);
  if (it == registry_.end()) {
    Log::Write("Scene " + std::to_string(index) + " cannot be loaded: no such scene");
    return nullptr;
  }
  SceneBuild build;
  it->second.builder(build);
  auto load = std::shared_ptr<AsyncLoad>(
      new AsyncLoad(index, std::move(build), std::make_unique<Scene>(index, it->second.name)));
  load->waitForWorker_ = waitForBackground_;
  loads_.push_back(load);
  return load;
}

Scene* SceneManager::targetScene() const { return building_ ? building_ : active_.get(); }

std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> out;
  if (active_) out.push_back(active_.get());
  if (kept_) out.push_back(kept_.get());
  return out;
}

void SceneManager::KeepAcrossLoads(GameObject* root) {
  Scene* from = root->scene();
  if (!from || from == kept_.get()) return;
  std::unique_ptr<GameObject> owned = from->TakeRoot(root);
  // TakeRoot gives null for an object that is not a root, which then stays where it is.
  if (owned) kept_->AddRoot(std::move(owned));
}

void SceneManager::Advance() {
  if (loads_.empty()) return;
  // Loads build one after another; only the oldest one advances.
  std::shared_ptr<AsyncLoad> load = loads_.front();
  bool built = false;
  {
    building_ = load->scene_.get();
    BuildScope scope;
    built = load->Advance();
    building_ = nullptr;
  }
  // With the full bar wanted, the counter reaches 1 and 2 on the first two built advances, which
  // return; the third activates. Frames held by allowSceneActivation do not count.
  if (built && showFullBar_ && load->allowSceneActivation && ++load->advancesSinceBuilt_ < 3) return;
  if (built && load->allowSceneActivation) {
    loads_.erase(loads_.begin());
    Activate(load);
  }
}

void SceneManager::Activate(std::shared_ptr<AsyncLoad> load) {
  Engine& engine = Engine::Get();
  for (EngineSystem* s : engine.systems()) s->SceneWillUnload();
  if (active_) {
    // Destroy the old scene's objects in creation order, with their hooks.
    while (!active_->roots().empty()) engine.DestroyImmediate(active_->roots().front().get());
  }
  active_ = std::move(load->scene_);
  active_->SetLive(true);
  // A copy of the pointers, so a root added or moved out during activation cannot upset the loop.
  std::vector<GameObject*> roots;
  for (const auto& r : active_->roots()) roots.push_back(r.get());
  for (GameObject* r : roots)
    if (r->activeSelf()) engine.ActivateTree(*r);
  load->progress_ = 1.0f;
  load->done_ = true;
  Log::Write("Scene " + std::to_string(active_->buildIndex()) + " (" + active_->name() + ") is active");
}

void SceneManager::Shutdown() {
  Engine& engine = Engine::Get();
  // Dropping the loads first joins a running worker, unless a caller still shares that load.
  loads_.clear();
  for (Scene* s : {active_.get(), kept_.get()}) {
    if (!s) continue;
    while (!s->roots().empty()) engine.DestroyImmediate(s->roots().front().get());
  }
}

}  // namespace wr
