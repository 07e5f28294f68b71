/*
 * Maps sound names to recipe functions through one constant table and hands out clips that render
 * late. Make looks in made_ first, then in the table, and stores a deferred clip whose length
 * comes from the table and whose samples come from running the recipe later. Prepare forces that
 * rendering ahead of time on several threads, while Render skips the cache and runs the recipe at
 * once. Nothing locks made_, so Make and MakeAll belong on one thread; Prepare works only on the
 * list it is given.
 */
#include "content/sound/SoundBank.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "content/sound/Recipes.hpp"

namespace wr {

namespace {

using Recipe = std::shared_ptr<AudioClip> (*)();

// The seconds and channels in info must match what make returns, since a deferred clip announces
// them before the recipe has run.
struct Entry {
  SoundInfo info;
  Recipe make;
};

// Order: the named sounds the menus and levels play, the star chime, the creatures' own sounds,
// then cries. The lengths are the recipes' own; a test renders each and holds them to it.
constexpr Entry kEntries[] = {
    {{"ButtonClick", false, false, 0.07f, 1}, synth::MakeButtonClick},
    {{"CheckPoint", false, false, 1.3f, 1}, synth::MakeCheckPoint},
    {{"MainMenu", true, true, 24.0f, 2}, synth::MakeMenuMusic},
    {{"GamePlay", true, true, 24.0f, 2}, synth::MakeGameplayMusic},
    {{"WinLevel", false, false, 3.2f, 2}, synth::MakeWinLevel},
    {{"FireWorks", true, false, 8.0f, 2}, synth::MakeFireWorks},
    {{"Eating", false, false, 1.4f, 1}, synth::MakeEating},
    {{"FootSteps", false, false, 0.3f, 1}, synth::MakeFootSteps},
    {{"GrassFoot", false, false, 0.42f, 1}, synth::MakeGrassFoot},
    {{"Sheep", false, false, 1.0f, 1}, synth::MakeSheep},
    {{"Deer", false, false, 0.55f, 1}, synth::MakeDeer},
    {{"TypeSound", true, false, 2.4f, 1}, synth::MakeTypeSound},
    {{"CoinPickUP", false, false, 0.75f, 1}, synth::MakeCoinPickup},
    {{"StarChime", false, false, 0.9f, 1}, synth::MakeStarChime},
    {{"WingBeat", false, false, 0.5f, 1}, synth::MakeWingBeat},
    {{"WaterDrink", false, false, 1.8f, 1}, synth::MakeDrinking},
    {{"ClawSwipe", false, false, 0.42f, 1}, synth::MakeClawSwipe},
    {{"FireBreath", false, false, 1.6f, 1}, synth::MakeFireBreath},
    {{"HitThud", false, false, 0.45f, 1}, synth::MakeHitThud},
    {{"Wind", true, false, 8.0f, 1}, synth::MakeWind},
    {{"LionRoar", false, false, 2.6f, 1}, synth::MakeLionRoar},
    {{"Zebra", false, false, 1.3f, 1}, synth::MakeZebra},
    {{"Antelope", false, false, 0.75f, 1}, synth::MakeAntelope},
    {{"Buffalo", false, false, 1.1f, 1}, synth::MakeBuffalo},
    {{"Hyena", false, false, 1.75f, 1}, synth::MakeHyena},
    {{"Warthog", false, false, 0.95f, 1}, synth::MakeWarthog},
    {{"Rabbit", false, false, 0.55f, 1}, synth::MakeRabbit},
    {{"Chicken", false, false, 1.05f, 1}, synth::MakeChicken},
    {{"Goat", false, false, 0.9f, 1}, synth::MakeGoat},
};

// All() needs SoundInfo values side by side, but in kEntries a function pointer sits between them,
// so they are copied out at compile time in table order.
constexpr auto kInfos = [] {
  std::array<SoundInfo, std::size(kEntries)> infos{};
  for (std::size_t i = 0; i < infos.size(); ++i) infos[i] = kEntries[i].info;
  return infos;
}();

const Entry* FindEntry(std::string_view name) {
  for (const Entry& e : kEntries)
    if (e.info.name == name) return &e;
  return nullptr;
}

std::size_t FramesOf(const SoundInfo& info) {
  // Rounds because decimal lengths are inexact in binary: 0.9f seconds comes to about 39689.999
  // frames, which truncation would make 39689 instead of 39690.
  return static_cast<std::size_t>(std::lround(static_cast<double>(info.seconds) * SoundBank::kSampleRate));
}

}  // namespace

std::span<const SoundInfo> SoundBank::All() { return kInfos; }

const SoundInfo* SoundBank::Find(std::string_view name) {
  const Entry* e = FindEntry(name);
  return e ? &e->info : nullptr;
}

std::shared_ptr<AudioClip> SoundBank::Render(std::string_view name) {
  const Entry* e = FindEntry(name);
  return e ? e->make() : nullptr;
}

SoundBank& SoundBank::Shared() {
  static SoundBank bank;
  return bank;
}

ClipRef SoundBank::Make(std::string_view name) {
  if (auto it = made_.find(name); it != made_.end()) return it->second;
  const Entry* e = FindEntry(name);
  if (!e) return nullptr;
  // The deferred lambda captures just this function pointer, so it depends on neither the bank nor
  // the lifetime of the caller's name.
  const Recipe make = e->make;
  ClipRef clip = AudioClip::Deferred(std::string(name), kSampleRate, e->info.channels, FramesOf(e->info),
                                     [make] { return make()->samples(); });
  // Stored before it is rendered, so later requests share this clip and its samples. Unknown names
  // have already returned and leave no entry.
  made_.emplace(std::string(name), clip);
  return clip;
}

std::vector<ClipRef> SoundBank::MakeAll() {
  std::vector<ClipRef> all;
  for (const Entry& e : kEntries) all.push_back(Make(e.info.name));
  return all;
}

void SoundBank::Prepare(std::vector<ClipRef> clips, unsigned threads) {
  // The list is a by-value copy, so removing and sorting do not disturb the caller's. Null entries
  // must go before the sort, which dereferences its elements.
  std::erase_if(clips, [](const ClipRef& c) { return !c || c->rendered(); });
  // Longest first, so the two music loops do not end up queued behind each other on one thread.
  std::stable_sort(clips.begin(), clips.end(), [](const ClipRef& a, const ClipRef& b) {
    // Samples across channels stand in for the work: a 24 s stereo loop counts 2,116,800, the
    // button click 3,087.
    return a->frames() * static_cast<std::size_t>(a->channels()) > b->frames() * static_cast<std::size_t>(b->channels());
  });
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The atomic increment gives each index to one worker only, and a worker that finishes early
    // simply takes the next clip.
    for (std::size_t i = next++; i < clips.size(); i = next++) clips[i]->Prepare();
  };
  // A few workers are plenty: the two music loops are most of the work.
  const unsigned hw = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  // The inner max keeps the upper bound at 1 for an empty list, as std::clamp needs ordered
  // bounds. An explicit thread count may exceed 4 but not the number of clips.
  const unsigned count = std::clamp(threads ? threads : hw, 1u, static_cast<unsigned>(std::max<std::size_t>(1, clips.size())));
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread also works. The joins below keep clips and next alive
  // until the workers that reference them are done.
  for (unsigned t = 1; t < count; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
}

}  // namespace wr
