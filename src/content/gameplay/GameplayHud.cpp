#include "content/gameplay/GameplayHud.hpp"

#include <string>
#include <tuple>

#include "ads/RewardedAdManager.hpp"
#include "content/ads/AdsContent.hpp"
#include "content/ui/StateSlide.hpp"
#include "content/ui/UiKit.hpp"
#include "creature/HealthBar.hpp"
#include "level/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "level/TimeManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/HoldButton.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Joystick.hpp"
#include "platform/ui/LookArea.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

namespace {

using ui::Hidden;

constexpr glm::vec2 kBottomLeft{0, 0}, kBottomRight{1, 0}, kTopLeft{0, 1}, kTopRight{1, 1};
constexpr glm::vec2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0};

// Runs `op` of the live object behind `ref` when the button is pressed.
template <class T>
void OnPress(Button* button, T* target, void (T::*op)()) {
  Ref<T> ref(target);
  button->onClick.AddListener([ref, op] {
    if (T* t = ref.get()) (t->*op)();
  });
}

Image* CooldownFill(GameObject* button) {
  Image* fill = ui::FullPanel(button, "Fill", {0, 0, 0, 0.55f});
  fill->fillMethod = FillMethod::Radial360;
  fill->fillOrigin = 2;
  fill->raycastTarget = false;
  Hidden(&fill->gameObject());
  return fill;
}

void BuildControls(GameObject* hud, GameUIManager& ui, GameManager& flow) {
  // First child, so every button lies above it; a clear picture is what takes the drag.
  ui::FullPanel(hud, "LookArea", Color::Clear())->gameObject().AddComponent<LookArea>();

  GameObject* stick = ui::MakeJoystick(hud, "JoyStick");
  ui.JoyStick = Hidden(stick);

  GameObject* abilities = &ui::Element(hud, "AbilityButtons", kBottomRight, {640, 520}, {-30, 30})->gameObject();
  ui.AbilityButtons = Hidden(abilities);
  GameObject* attacks = &ui::Stretched(abilities, "AttackButtons")->gameObject();
  ui.AttackButtons = attacks;

  Button* attack = ui::MakeButton(attacks, "AttackButton", "CLAW", kCentre, {190, 190}, {200, -140});
  OnPress(attack, &flow, &GameManager::AttackButtonFalse);
  OnPress(attack, &ui, &GameUIManager::ClawAttack);
  flow.AttackButton = &attack->gameObject();
  flow.AttackFillImg = CooldownFill(&attack->gameObject());

  Button* fire = ui::MakeButton(attacks, "FireButton", "FIRE", kCentre, {160, 160}, {200, 75}, ui::kRed);
  OnPress(fire, &flow, &GameManager::FireButtonFalse);
  OnPress(fire, &ui, &GameUIManager::FireAttack);
  flow.FireButton = &fire->gameObject();
  flow.FireFillImg = CooldownFill(&fire->gameObject());

  Button* jump = ui::MakeButton(abilities, "JumpButton", "JUMP", kCentre, {160, 160}, {0, -170}, ui::kBlue);
  OnPress(jump, &flow, &GameManager::JumpButtonFalse);
  OnPress(jump, &ui, &GameUIManager::Jump);
  flow.JumpButton = &jump->gameObject();
  flow.JumpFillImg = CooldownFill(&jump->gameObject());

  Button* fly = ui::MakeButton(abilities, "FlyButton", "FLY", kCentre, {130, 130}, {10, 20}, ui::kGreen);
  OnPress(fly, &ui, &GameUIManager::AttackButtonsOffOnFly);
  ui.FlyButton = fly;
  // Climb and descend are held, like keys, while a winged creature flies.
  for (const auto& [name, caption, key, y] : {std::tuple{"FlyUpButton", "UP", "Fly Up", 50.0f},
                                              std::tuple{"FlyDownButton", "DOWN", "Fly Down", -60.0f}}) {
    Image* face = ui::Box(abilities, name, kCentre, {120, 90}, {-160, y}, ui::kButtonDark);
    face->gameObject().AddComponent<HoldButton>()->key = key;
    ui::Label(&face->gameObject(), "Caption", caption, kCentre, {120, 90}, {0, 0}, 30, TextAnchor::MiddleCenter, true);
  }
  ui.FlyUp = "fly_up";
  ui.FlyDown = "fly_down";

  Button* eat = ui::MakeButton(hud, "EatButton", "EAT", kBottomRight, {150, 150}, {-700, 60}, ui::kGreen);
  OnPress(eat, &ui, &GameUIManager::EatButton);
  flow.EatButton = Hidden(&eat->gameObject());
  Button* drink = ui::MakeButton(hud, "DrinkButton", "DRINK", kBottomRight, {150, 150}, {-700, 230}, ui::kBlue);
  OnPress(drink, &ui, &GameUIManager::DrinkButton);
  flow.DrinkButton = Hidden(&drink->gameObject());
}

void BuildStatus(GameObject* hud, GameUIManager& ui) {
  ui.StaminaBar = ui::Bar(hud, "StaminaBar", kTopLeft, {360, 26}, {220, -110}, ui::kGold);
  Image* health = ui::Bar(hud, "PlayerHealthBar", kTopLeft, {360, 32}, {220, -70}, ui::kRed);
  auto* healthBar = health->gameObject().parent()->AddComponent<HealthBar>();
  healthBar->healthBar = health;
  healthBar->_isPlayer = true;
  ui.PlayerHealthBar = healthBar;

  ui.killTextContainer = Hidden(&ui::Element(hud, "KillTextContainer", kTop, {500, 60}, {0, -140})->gameObject());
  ui.KillText = ui::Label(ui.killTextContainer.get(), "KillText", "", kCentre, {500, 60}, {0, 0}, 40,
                          TextAnchor::MiddleCenter, true);
  ui.KillCountText = ui::Label(hud, "KillCount", "", kTop, {200, 60}, {330, -140}, 40, TextAnchor::MiddleLeft, true);
  Hidden(&ui.KillCountText->gameObject());
  ui.HealthTextContainer =
      Hidden(&ui::Element(hud, "HealthTextContainer", kTopLeft, {300, 50}, {220, -150})->gameObject());
  ui.HealthIncreaseText = ui::Label(ui.HealthTextContainer.get(), "HealthIncreaseText", "", kCentre, {300, 50},
                                    {0, 0}, 32, TextAnchor::MiddleCenter);
  ui.Cointextcontainer = Hidden(&ui::Element(hud, "Cointextcontainer", kTop, {400, 60}, {0, -200})->gameObject());
  ui.cointext = ui::Label(ui.Cointextcontainer.get(), "cointext", "", kCentre, {400, 60}, {0, 0}, 40,
                          TextAnchor::MiddleCenter, true);
  ui.cointext->color = ui::kGold;
  ui.EatingTxtContainer = Hidden(&ui::Element(hud, "EatingTxtContainer", kCentre, {700, 80}, {0, 200})->gameObject());
  ui.EatingAnimName = ui::Label(ui.EatingTxtContainer.get(), "EatingAnimName", "", kCentre, {700, 80}, {0, 0}, 44,
                                TextAnchor::MiddleCenter, true);
}

void BuildTop(GameObject* hud, GameUIManager& ui, TimeManager& timer) {
  ui::Box(hud, "TimerBack", kTop, {260, 80}, {0, -60}, ui::kPanel)->raycastTarget = false;
  timer.TimerText = ui::Label(hud, "TimerText", "--:--", kTop, {260, 80}, {0, -60}, 48, TextAnchor::MiddleCenter, true);
  Button* pause = ui::MakeButton(hud, "PauseButton", "II", kTopRight, {110, 110}, {-300, -30}, ui::kButtonDark);
  OnPress(pause, &ui, &GameUIManager::PauseButton);
  Button* task = ui::MakeButton(hud, "TaskButton", "?", kTopRight, {110, 110}, {-430, -30}, ui::kButtonDark);
  OnPress(task, &ui, &GameUIManager::TaskBtnClick);
}

GameObject* Panel(GameObject* hud, const std::string& name, const std::string& title, glm::vec2 size) {
  Image* back = ui::Box(hud, name, kCentre, size, {0, 0}, ui::kPanel);
  ui::Label(&back->gameObject(), "Title", title, kTop, {size.x, 110}, {0, -70}, 64, TextAnchor::MiddleCenter, true);
  return Hidden(&back->gameObject());
}

// Home and Restart on a panel, side by side along its bottom edge.
void LeaveButtons(GameObject* panel, GameUIManager& ui, bool withNext, GameObject** next = nullptr) {
  const float x = withNext ? 260.0f : 160.0f;
  OnPress(ui::MakeButton(panel, "HomeButton", "HOME", kBottom, {240, 100}, {-x, 90}), &ui, &GameUIManager::HomeButton);
  OnPress(ui::MakeButton(panel, "RestartButton", "RESTART", kBottom, {240, 100}, {withNext ? 0.0f : x, 90}), &ui,
          &GameUIManager::RestartButton);
  if (withNext) {
    Button* b = ui::MakeButton(panel, "NextButton", "NEXT", kBottom, {240, 100}, {x, 90}, ui::kGreen);
    OnPress(b, &ui, &GameUIManager::NextButton);
    *next = &b->gameObject();
  }
}

Text* RewardLine(GameObject* panel) {
  Text* t = ui::Label(panel, "Reward", "0", kCentre, {600, 100}, {0, 20}, 72, TextAnchor::MiddleCenter, true);
  t->color = ui::kGold;
  return t;
}

void BuildPanels(GameObject* hud, GameUIManager& ui, GameManager& flow) {
  GameObject* pause = Panel(hud, "PausePanel", "PAUSED", {800, 560});
  OnPress(ui::MakeButton(pause, "ResumeButton", "RESUME", kCentre, {360, 110}, {0, 60}, ui::kGreen), &ui,
          &GameUIManager::ResumeButton);
  LeaveButtons(pause, ui, false);
  ui.PausePanel = pause;

  GameObject* complete = Panel(hud, "LevelCompletePanel", "LEVEL COMPLETE", {900, 620});
  ui.TotalRewardText = RewardLine(complete);
  GameObject* next = nullptr;
  LeaveButtons(complete, ui, true, &next);
  ui.NextLevelButton = next;
  ui.LevelCompletePanel = complete;

  GameObject* failed = Panel(hud, "LevelFailedPanel", "", {900, 620});
  ui.FailTxt = failed->FindChild("Title")->GetComponent<Text>();
  ui.LevelFailRewardText = RewardLine(failed);
  LeaveButtons(failed, ui, false);
  ui.LevelFailedPanel = failed;

  GameObject* freeEnd = Panel(hud, "FreeModeCompletePanel", "", {900, 620});
  ui.LevelCompleteText = freeEnd->FindChild("Title")->GetComponent<Text>();
  ui.FreeMTotalReward = RewardLine(freeEnd);
  LeaveButtons(freeEnd, ui, false);
  ui.FreeModeCompletePanel = freeEnd;

  // The multiplier offers sit below whichever result panel is up. Each asks the scene's
  // rewarded advert for its reward number: 1 doubles the level reward, 2 triples it.
  auto* rewarded = BuildRewardedAds(hud)->GetComponent<RewardedAdManager>();
  for (const auto& [name, caption, rewardNum] : {std::tuple{"Reward2xButton", "WATCH AD: x2", 1},
                                                 std::tuple{"Reward3xButton", "WATCH AD: x3", 2}}) {
    Button* offer = ui::MakeButton(hud, name, caption, kCentre, {420, 100}, {0, -380}, ui::kGold);
    Ref<RewardedAdManager> loader(rewarded);
    offer->onClick.AddListener([loader, num = rewardNum] {
      if (loader) loader->ShowRewardedAd(num);
    });
    ui.RewardBtns.push_back(Hidden(&offer->gameObject()));
  }

  GameObject* freeStart = Panel(hud, "FreeModeObjectivePanel", "FREE MODE", {900, 520});
  ui::Label(freeStart, "Objective", "Roam, hunt and survive for twenty minutes.", kCentre, {760, 160}, {0, 20}, 40,
            TextAnchor::MiddleCenter);
  Button* ok = ui::MakeButton(freeStart, "OkButton", "OK", kBottom, {260, 100}, {0, 90}, ui::kGreen);
  OnPress(ok, &flow, &GameManager::OnfreeModeStartOkButton);
  Ref<GameObject> panelRef(freeStart);
  ok->onClick.AddListener([panelRef] {
    if (panelRef) panelRef->SetActive(false);
  });
  ui.FreeModeObjectivePanel = freeStart;

  GameObject* objective = Panel(hud, "StartObjectivePanel", "OBJECTIVE", {1100, 300});
  ui.StartObjectiveText = ui::Label(objective, "StartObjectiveText", "", kCentre, {1000, 160}, {0, -30}, 40,
                                    TextAnchor::MiddleCenter);
  ui.StartObjectivePanel = objective;

  Image* task = ui::Box(hud, "TaskDetailPanel", kTopRight, {560, 200}, {-320, -250}, ui::kPanel);
  ui.TaskDetailPanel = task->gameObject().AddComponent<Animator>("task_panel");
  // Out past the right edge until a task button opens it for a few seconds.
  task->gameObject().AddComponent<StateSlide>()->hiddenOffset = {900, 0};
  ui.TaskdetailsText = ui::Label(&task->gameObject(), "TaskdetailsText", "", kCentre, {520, 180}, {0, 0}, 34,
                                 TextAnchor::MiddleCenter);
}

void BuildOverlays(GameObject* hud, GameUIManager& ui) {
  Image* blood = ui::FullPanel(hud, "BloodyImg", {0.7f, 0.0f, 0.0f, 0.35f});
  blood->raycastTarget = false;
  ui.BloodyImg = Hidden(&blood->gameObject());
  Image* fade = ui::FullPanel(hud, "FadeImage", {0, 0, 0, 0});
  fade->raycastTarget = false;
  ui.FadeImage = fade;

  Image* loading = ui::FullPanel(hud, "LoadingScreen", {0.05f, 0.04f, 0.03f, 1});
  ui::Label(&loading->gameObject(), "Title", "WILDROAR", kCentre, {1200, 200}, {0, 120}, 120,
            TextAnchor::MiddleCenter, true);
  ui.LoadingBarFillingImage = ui::ProgressSlider(&loading->gameObject(), "LoadingBar", kBottom, {1200, 40}, {0, 200});
  ui.LoadingScreenPercentText = ui::Label(&loading->gameObject(), "LoadingPercent", "0%", kBottom, {300, 80},
                                          {0, 280}, 48, TextAnchor::MiddleCenter, true);
  ui.LoadingScreen = Hidden(&loading->gameObject());
}

}  // namespace

GameUIManager* BuildGameplayHud(GameManager& flow, const HudSettings& settings) {
  Canvas* canvas = ui::MakeCanvas("HUD");
  GameObject* hud = &canvas->gameObject();
  auto* ui = hud->AddComponent<GameUIManager>();
  ui->FixedReward = settings.fixedReward;
  auto* timer = hud->AddComponent<TimeManager>();
  BuildControls(hud, *ui, flow);
  BuildStatus(hud, *ui);
  BuildTop(hud, *ui, *timer);
  BuildPanels(hud, *ui, flow);
  BuildOverlays(hud, *ui);
  return ui;
}

}  // namespace wr
