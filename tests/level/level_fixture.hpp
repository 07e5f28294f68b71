/*
 * Assembles a playable level out of bare objects, so that tests can step through it and see what
 * the player would see. Build stores the mode and level first, then makes the wallet, the HUD and
 * the flow; the camera parent starts hidden and the flow wakes it when it is time to spawn. Run
 * advances the engine at sixty frames a second, and results are read from the stored coins, the
 * HUD's texts and which objects are shown. The scene pointers are null until Build, so it must
 * come before anything that uses them.
 */
#pragma once
// A small gameplay scene built by hand: the HUD with its texts and panels, the level flow with
// twenty level objects, the countdown, the wallet, and the camera parent with the spawner.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "creature/RotateCam.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/PlayerSelManager.hpp"
#include "frontend/MainMenu.hpp"
#include "level/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "level/LevelObjectivesChecker.hpp"
#include "level/TimeManager.hpp"
#include "level/manager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryPrefs.hpp"
#include "platform/Random.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "tutorial/GameTutorial.hpp"

namespace wr::test {

class LevelScene : public ::testing::Test {
 protected:
  // Builds the scene for a mode and level; nothing runs until the first frame.
  void Build(int mode, int level) {
    // Mode 0 is the career and 1 is free mode, which spawns at its own point whatever the level.
    Prefs::Current().SetInt("ModeToPlay", mode);
    Prefs::Current().SetInt("firstTimeUpdate", 1);
    // Counted from one, while `Levels` is indexed from zero: level 5 is `Levels[4]`.
    MainMenu::levelNumber = level;
    // A fixed seed makes random choices repeat from run to run.
    Random::Seed(1);
    BuildScope scope;
    wallet = GameObject::Create("Wallet")->AddComponent<CurrencyManager>();
    BuildHud();
    BuildFlow();
  }

  Text* MakeText(GameObject* parent, const std::string& name) {
    return GameObject::Create(name, parent)->AddComponent<Text>();
  }
  // Parts start hidden so that a test finding one shown knows the play itself has shown it.
  GameObject* MakeHidden(GameObject* parent, const std::string& name) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetActive(false);
    return o;
  }

  void BuildHud() {
    GameObject* root = GameObject::Create("HUD");
    hud = root->AddComponent<GameUIManager>();
    hud->JoyStick = MakeHidden(root, "JoyStick");
    hud->AbilityButtons = MakeHidden(root, "AbilityButtons");
    hud->PausePanel = MakeHidden(root, "PausePanel");
    hud->LevelCompletePanel = MakeHidden(root, "LevelCompletePanel");
    hud->LevelFailedPanel = MakeHidden(root, "LevelFailedPanel");
    hud->FreeModeCompletePanel = MakeHidden(root, "FreeModeCompletePanel");
    hud->FreeModeObjectivePanel = MakeHidden(root, "FreeModeObjectivePanel");
    // Starts visible, unlike the panels, and hangs from the root rather than the complete panel,
    // so Shown reports the button's own state.
    hud->NextLevelButton = GameObject::Create("NextButton", root);
    for (const char* n : {"Reward2x", "Reward3x"}) hud->RewardBtns.push_back(MakeHidden(root, n));
    hud->LevelCompleteText = MakeText(root, "LevelCompleteText");
    hud->TotalRewardText = MakeText(root, "TotalRewardText");
    hud->FreeMTotalReward = MakeText(root, "FreeMTotalReward");
    hud->LevelFailRewardText = MakeText(root, "LevelFailRewardText");
    hud->FailTxt = MakeText(root, "FailTxt");
    // The base reward for each level number: winning level 4 starts from 400, level 20 from 2000.
    hud->FixedReward = 100;
    GameObject* orbit = MakeHidden(root, "AnimatedCamera");
    auto* rotate = GameObject::Create("Orbit", orbit)->AddComponent<RotateCam>();
    rotate->SetEnabled(false);
    hud->AnimatedCamera = orbit;
    timer = root->AddComponent<TimeManager>();
    timer->TimerText = MakeText(root, "TimerText");
  }

  void BuildFlow() {
    GameObject* root = GameObject::Create("Flow");
    flow = root->AddComponent<GameManager>();
    for (int i = 1; i <= 20; ++i) {
      GameObject* level = MakeHidden(root, "Level" + std::to_string(i));
      GameObject* spawn = GameObject::Create("Spawn", level);
      // Each level has its own x, ten times its number, so a creature's position tells which
      // level's point was used: 50 means level 5.
      spawn->transform().SetPosition({10.0f * i, 0, 5});
      // The first level carries the tutorial in place of a tracker, so it has no level time to
      // count down.
      if (i == 1) {
        level->AddComponent<GameTutorial>()->TutorialSpawnPoint = spawn;
      } else {
        auto* tracker = level->AddComponent<LevelObjectivesChecker>();
        tracker->LevelSpawnPoint = spawn;
        tracker->LevelTime = 90;
      }
      flow->Levels.push_back(level);
    }
    flow->FreeMode = MakeHidden(root, "FreeMode");
    GameObject* freeSpawn = GameObject::Create("FreeSpawn", root);
    // Negative, so it can't be mistaken for a level's spawn point.
    freeSpawn->transform().SetPosition({-50, 0, -50});
    flow->SpawnPointFreeMode = freeSpawn;
    flow->EatButton = MakeHidden(root, "EatButton");
    flow->DrinkButton = MakeHidden(root, "DrinkButton");
    flow->JumpButton = GameObject::Create("JumpButton", root);
    flow->JumpButton->AddComponent<Button>();
    flow->JumpFillImg = MakeHidden(root, "JumpFill")->AddComponent<Image>();
    flow->WinParticals = MakeHidden(root, "WinParticals");
    // While this parent is hidden the spawner below it can't start, which leaves time to fill its
    // list.
    GameObject* parent = MakeHidden(root, "MainCamParent");
    flow->MainCamParent = parent;
    GameObject* camera = GameObject::Create("MainCamera", parent);
    flow->MainCamera = camera;
    spawner = camera->AddComponent<manager>();
    // The single entry makes 0 the one valid creature index.
    spawner->CollectionList.push_back([](const glm::vec3& p, const glm::quat& r) {
      GameObject* lion = GameObject::Create("Lion");
      lion->transform().SetPositionAndRotation(p, r);
      return lion;
    });
  }

  void Run(double seconds) {
    // Rounded to the nearest frame, so a product that falls just short of a whole number doesn't
    // lose one.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60);
  }
  int Coins() const { return Prefs::Current().GetInt("Coins", 0); }
  // Looks at the parents too, so an active object under a hidden one is not shown; an empty
  // reference counts as hidden.
  bool Shown(const Ref<GameObject>& o) const { return o && o->activeInHierarchy(); }
  int OffersShown() const {
    int n = 0;
    for (const auto& b : hud->RewardBtns) n += Shown(b) ? 1 : 0;
    return n;
  }

  Engine engine;
  // Shortcuts into the objects that Build makes; the fixture does not own them.
  CurrencyManager* wallet = nullptr;
  GameUIManager* hud = nullptr;
  TimeManager* timer = nullptr;
  GameManager* flow = nullptr;
  manager* spawner = nullptr;
};

}  // namespace wr::test
