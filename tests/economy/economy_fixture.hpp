#pragma once
// The economy's panels as the menu builds them, on a bare engine: a fresh store, a wallet, a
// hand-set wall clock and the 2D trigger world, so each test sets up exactly what it needs.

#include <memory>

#include <gtest/gtest.h>

#include "content/DataFiles.hpp"
#include "content/ui/UiKit.hpp"
#include "economy/CurrencyManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryPrefs.hpp"
#include "platform/Prefs.hpp"
#include "platform/Random.hpp"
#include "platform/Time.hpp"
#include "platform/WallClock.hpp"
#include "platform/anim/AnimatorLibrary.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/physics2d/Physics2DWorld.hpp"
#include "platform/ui/Canvas.hpp"

namespace wr::test {

class EconomyTest : public ::testing::Test {
 protected:
  EconomyTest() {
    AnimatorLibrary::SetRoot(DataPath("animators"));
    WallClock::Install(std::make_unique<ManualWallClock>(DateTime(2026, 6, 1, 12, 0, 0)));
    clock = static_cast<ManualWallClock*>(&WallClock::Current());
    Random::Seed(1);
    engine.AddSystem(&world2d);
  }
  ~EconomyTest() override { engine.RemoveSystem(&world2d); }

  // A wallet holding `coins` (its first-run grant already done).
  CurrencyManager* Wallet(int coins) {
    Prefs::Current().SetInt("firstTimeUpdate", 1);
    Prefs::Current().SetInt("Coins", coins);
    BuildScope scope;
    auto* w = GameObject::Create("Wallet")->AddComponent<CurrencyManager>();
    return w;
  }
  GameObject* Canvas() {
    if (!canvas_) canvas_ = &ui::MakeCanvas("MenuCanvas")->gameObject();
    return canvas_;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  Physics2DWorld world2d;  // before the engine: it outlives every collider
  Engine engine;
  ManualWallClock* clock = nullptr;

 private:
  GameObject* canvas_ = nullptr;
};

}  // namespace wr::test
