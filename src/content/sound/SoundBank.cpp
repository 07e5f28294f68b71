#include "content/sound/SoundBank.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "content/sound/Recipes.hpp"

namespace wr {

namespace {

using Recipe = std::shared_ptr<AudioClip> (*)();

struct Entry {
  SoundInfo info;
  Recipe make;
};

// Order: the named sounds the menus and levels play, then the creatures' own sounds, then cries.
constexpr Entry kEntries[] = {
    {{"ButtonClick", false, false}, synth::MakeButtonClick},
    {{"CheckPoint", false, false}, synth::MakeCheckPoint},
    {{"MainMenu", true, true}, synth::MakeMenuMusic},
    {{"GamePlay", true, true}, synth::MakeGameplayMusic},
    {{"WinLevel", false, false}, synth::MakeWinLevel},
    {{"FireWorks", true, false}, synth::MakeFireWorks},
    {{"Eating", false, false}, synth::MakeEating},
    {{"FootSteps", false, false}, synth::MakeFootSteps},
    {{"GrassFoot", false, false}, synth::MakeGrassFoot},
    {{"Sheep", false, false}, synth::MakeSheep},
    {{"Deer", false, false}, synth::MakeDeer},
    {{"TypeSound", true, false}, synth::MakeTypeSound},
    {{"CoinPickUP", false, false}, synth::MakeCoinPickup},
    {{"WingBeat", false, false}, synth::MakeWingBeat},
    {{"WaterDrink", false, false}, synth::MakeDrinking},
    {{"ClawSwipe", false, false}, synth::MakeClawSwipe},
    {{"FireBreath", false, false}, synth::MakeFireBreath},
    {{"HitThud", false, false}, synth::MakeHitThud},
    {{"Wind", true, false}, synth::MakeWind},
    {{"LionRoar", false, false}, synth::MakeLionRoar},
    {{"Zebra", false, false}, synth::MakeZebra},
    {{"Antelope", false, false}, synth::MakeAntelope},
    {{"Buffalo", false, false}, synth::MakeBuffalo},
    {{"Hyena", false, false}, synth::MakeHyena},
    {{"Warthog", false, false}, synth::MakeWarthog},
    {{"Rabbit", false, false}, synth::MakeRabbit},
    {{"Chicken", false, false}, synth::MakeChicken},
    {{"Goat", false, false}, synth::MakeGoat},
};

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

std::shared_ptr<AudioClip> SoundBank::Make(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  auto clip = Render(name);
  if (clip) cache_.emplace(std::string(name), clip);
  return clip;
}

void SoundBank::MakeAll(unsigned threads) {
  std::vector<const Entry*> todo;
  for (const Entry& e : kEntries)
    if (!cache_.contains(e.info.name)) todo.push_back(&e);
  std::vector<std::shared_ptr<AudioClip>> made(todo.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < todo.size(); i = next++) made[i] = todo[i]->make();
  };
  const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
  const unsigned count = std::clamp(threads ? threads : hw, 1u, static_cast<unsigned>(std::max<std::size_t>(1, todo.size())));
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < count; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  for (std::size_t i = 0; i < todo.size(); ++i) cache_.emplace(std::string(todo[i]->info.name), std::move(made[i]));
}

}  // namespace wr
