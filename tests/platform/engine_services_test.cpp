// What one run of the engine leaves behind for the next: nothing. Each service's state is the
// engine's and goes with it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "creature/BlendTreeController.hpp"
#include "level/GameManager.hpp"
#include "level/TimeManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Prefs.hpp"
#include "platform/Random.hpp"
#include "platform/Reflection.hpp"
#include "platform/Time.hpp"
#include "platform/WallClock.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Screen.hpp"

namespace wr::test {
namespace {

struct Leftover {
  const char* service;
  std::function<void()> spoil;       // run in the first engine
  std::function<bool()> isClean;     // read in the next
};

TEST(EngineServices, ANewEngineStartsFromWhatAFreshRunStartsFrom) {
  const Random::State seeded = [] {
    const Engine e;
    return Random::GetState();
  }();
  const std::vector<Leftover> cases = {
      {"clock", [] { Time::SetTimeScale(0); }, [] { return Time::timeScale() == 1.0f; }},
      {"log", [] { Log::Write("from the first run"); }, [] { return !Log::Contains("from the first run"); }},
      {"store", [] { Prefs::Current().SetInt("Coins", 900); }, [] { return !Prefs::Current().HasKey("Coins"); }},
      {"input", [] { Input::SetKey(InputSource::Keyboard, "space", true); }, [] { return !Input::GetKey("space"); }},
      {"pointer lock", [] { Input::SetPointerLocked(true); }, [] { return !Input::pointerLocked(); }},
      {"screen", [] { Screen::SetSize(800, 360); }, [] { return Screen::height() == Screen::kDefaultHeight; }},
      {"random", [] { Random::Seed(99); }, [&] { return Random::GetState() == seeded; }},
      {"mixer", [] { AudioMixer::Main().SetFloat("Music", -40.0f); },
       [] {
         float db = 1;
         return AudioMixer::Main().GetFloat("Music", db) && db == AudioMixer::kAssetDb;
       }},
      {"wall clock", [] { WallClock::Install(std::make_unique<ManualWallClock>(DateTime(2030, 1, 1))); },
       [] { return dynamic_cast<SystemWallClock*>(&WallClock::Current()) != nullptr; }},
  };
  for (const Leftover& c : cases) {
    {
      const Engine first;
      c.spoil();
    }
    const Engine next;
    EXPECT_TRUE(c.isClean()) << c.service << " carried over into the next run";
  }
}

// A service reaching for another while it is destroyed gets a fresh one, which goes too (the
// leak checker sees it otherwise), and the next engine does not inherit it.
struct Counted {
  static inline int alive = 0;
  Counted() { ++alive; }
  ~Counted() { --alive; }
};
struct ReachesOnTheWayOut {
  ~ReachesOnTheWayOut() { Engine::Get().Service<Counted>(); }
};

TEST(EngineServices, TeardownTakesServicesMadeDuringTeardown) {
  {
    Engine e;
    e.Service<ReachesOnTheWayOut>();
    EXPECT_EQ(Counted::alive, 0);
  }
  EXPECT_EQ(Counted::alive, 0);
  const Engine next;
  EXPECT_EQ(Engine::FindService<Counted>(), nullptr);
  EXPECT_EQ(Engine::FindService<ReachesOnTheWayOut>(), nullptr);
}

// A class whose description no run ever calls, with a value that does not start at zero.
struct NeverDescribed : Behaviour {
  static inline int lives = 5;
  static void Describe() { WR_CLASS(NeverDescribed).WR_STATIC(lives); }
};

TEST(EngineServices, ClassWideValuesAreBackToTheirStartInTheNextEngine) {
  std::weak_ptr<ObjectHandle> bumped;  // the handle a leftover reference would keep alive
  struct Case {
    const char* value;
    bool needsObjects;              // spoilt only while an engine runs
    std::function<void()> spoil;
    std::function<bool()> isAtStart;
  };
  const std::vector<Case> cases = {
      {"an int", false, [] { GameManager::EnemyKilled = 7; }, [] { return GameManager::EnemyKilled == 0; }},
      {"a float", false, [] { TimeManager::TotalTime = 12.5f; }, [] { return TimeManager::TotalTime == 0; }},
      {"a bool", false, [] { TimeManager::IstimeStart = true; }, [] { return !TimeManager::IstimeStart; }},
      {"a start other than zero, never described", false, [] { NeverDescribed::lives = 1; },
       [] { return NeverDescribed::lives == 5; }},
      {"an event's listeners", false, [] { GameManager::OnPLayerSpawn.Add([] {}); },
       [] { return GameManager::OnPLayerSpawn.empty(); }},
      {"a reference", true,
       [&] {
         GameObject* o = GameObject::Create("Hyena");
         BlendTreeController::ColliedEnenmy = o;
         bumped = o->handle();
       },
       [&] { return bumped.expired() && !BlendTreeController::ColliedEnenmy; }},
  };
  for (const Case& c : cases) {
    {
      const Engine first;
      c.spoil();
    }
    EXPECT_TRUE(c.isAtStart()) << c.value << " outlived the engine it was set under";
    if (c.needsObjects) continue;
    c.spoil();
    const Engine next;
    EXPECT_TRUE(c.isAtStart()) << c.value << " set between two runs reached the next one";
  }
}

}  // namespace
}  // namespace wr::test
