#pragma once
// Builds scenes by index, in the background across frames, and switches to them.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace wr {

class Scene;
class GameObject;

// What a scene builder is handed: it queues the steps that make the scene.
class SceneBuild {
 public:
  // A step that makes objects; runs on the main thread, one step per frame.
  void Step(std::function<void()> fn, float weight = 1.0f);
  // Heavy work (navmesh bake, meshes) on a worker thread; `progress` may be written 0..1 as
  // it goes. The steps queued after it wait for it.
  void Background(std::function<void(std::atomic<float>& progress)> fn, float weight = 1.0f);

 private:
  friend class SceneManager;
  friend class AsyncLoad;
  struct Item {
    std::function<void()> main;                              // main-thread step, or
    std::function<void(std::atomic<float>&)> background;     // worker-thread job
    float weight;                                            // share of the progress bar
  };
  std::vector<Item> items_;  // in order
};

using SceneBuilder = std::function<void(SceneBuild&)>;

// The operation a load returns; the scene manager keeps it alive until it completes.
class AsyncLoad {
 public:
  ~AsyncLoad();
  float progress() const { return progress_; }  // 0 to 0.9 while building, 1 once active
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;             // false holds the built scene at 0.9
  int buildIndex() const { return index_; }

 private:
  friend class SceneManager;
  AsyncLoad(int index, SceneBuild build, std::unique_ptr<Scene> scene);
  bool Advance();  // one frame of building; true once every item has run

  int index_;                          // scene being loaded
  SceneBuild build_;                   // its steps
  std::unique_ptr<Scene> scene_;       // the scene being filled, not yet active
  std::size_t next_ = 0;               // next item to run
  float doneWeight_ = 0;               // weight of finished items
  float totalWeight_ = 0;              // weight of all items
  float progress_ = 0;                 // see progress()
  bool done_ = false;                  // see isDone()
  std::thread worker_;                 // running background item, if any
  std::atomic<float> workerProgress_{0};  // its own 0..1
  std::atomic<bool> workerDone_{false};   // it has returned
  bool waitForWorker_ = true;             // see SceneManager::SetWaitForBackground
  int advancesSinceBuilt_ = 0;            // Advance calls that found it built, for the full bar
};

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  void Register(int index, std::string name, SceneBuilder builder);
  bool HasScene(int index) const;

  // Starts building scene `index`; null (and a log line) when no such scene exists. A load
  // already in progress keeps going; the newer request replaces it when it activates.
  std::shared_ptr<AsyncLoad> LoadAsync(int index);
  void LoadScene(int index) { LoadAsync(index); }

  Scene* activeScene() const { return active_.get(); }
  Scene* keptScene() const { return kept_.get(); }
  // The scene that new roots go to: the one being built by the running step, else the active one.
  Scene* targetScene() const;
  std::vector<Scene*> loadedScenes() const;  // active first, then the kept scene
  bool loading() const { return !loads_.empty(); }

  // Headless runs must be repeatable to the frame, so by default the frame after a background
  // job began waits for it to end; a window run turns this off and lets the job take the frames
  // it takes while the progress bar moves. Applies to loads started afterwards.
  void SetWaitForBackground(bool wait) { waitForBackground_ = wait; }

  // A window run wants the player to see a loading bar full before the new scene takes over.
  // Bars are set by routines, which run before loads advance, so a built load then waits two
  // more advances: the frame between draws its bar at 100%. Headless runs keep activating at
  // once, so their frame counts stay as they are.
  void SetShowFullBar(bool show) { showFullBar_ = show; }

  // Moves a root object into the scene that survives loads.
  void KeepAcrossLoads(GameObject* root);

  // Frame step 8: advances loads; activates the finished one whose activation is allowed.
  void Advance();
  void Shutdown();  // destroys every object of every scene

 private:
  void Activate(std::shared_ptr<AsyncLoad> load);

  struct Entry {
    std::string name;       // scene name
    SceneBuilder builder;   // makes it
  };
  std::map<int, Entry> registry_;                  // scenes by build index
  std::unique_ptr<Scene> active_;                  // the scene being played
  std::unique_ptr<Scene> kept_;                    // DontDestroyOnLoad objects
  std::vector<std::shared_ptr<AsyncLoad>> loads_;  // in request order
  Scene* building_ = nullptr;                      // scene that the running step fills
  bool waitForBackground_ = true;                  // see SetWaitForBackground
  bool showFullBar_ = false;                       // see SetShowFullBar
};

}  // namespace wr
