// The tutorial level: its script, its own controls and panels on a canvas of the level, its
// checkpoints and finish, and the goat, every button bound both to its lesson and to the
// action it performs.

#include "ads/BannerInset.hpp"
#include "content/levels/LevelBuilder.hpp"
#include "content/levels/LevelProps.hpp"
#include "content/ui/GiveWayToPause.hpp"
#include "content/ui/UiKit.hpp"
#include "level/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Joystick.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "tutorial/GameTutorial.hpp"
#include "wildlife/Tarv_Health.hpp"

namespace wr {

namespace {

using ui::Hidden;

constexpr glm::vec2 kCentre{0.5f, 0.5f}, kBottom{0.5f, 0}, kTop{0.5f, 1}, kBottomLeft{0, 0}, kBottomRight{1, 0};
const Color kCheckpoint{0.3f, 0.75f, 1.0f, 1};
const Color kFinish{0.35f, 0.8f, 0.3f, 1};
constexpr float kJumpLessonAfterEating = 4.5f;  // game seconds from the eat press to the jump lesson

// Binds a press to `op` of the live tutorial script.
void OnPress(Button* button, GameTutorial& tutorial, void (GameTutorial::*op)()) {
  Ref<GameTutorial> ref(&tutorial);
  button->onClick.AddListener([ref, op] {
    if (GameTutorial* t = ref.get()) (t->*op)();
  });
}

// Binds a press to the HUD's forward of the same action.
void OnPressHud(Button* button, void (GameUIManager::*op)()) {
  button->onClick.AddListener([op] {
    if (GameUIManager* hud = GameUIManager::Instance.get()) (hud->*op)();
  });
}

GameObject* Panel(GameObject* canvas, const std::string& name, const std::string& title, const std::string& body,
                  Text** bodyText = nullptr) {
  Image* back = ui::Box(canvas, name, kCentre, {1100, 460}, {0, 60}, ui::kPanel);
  GameObject* panel = &back->gameObject();
  ui::Label(panel, "Title", title, kTop, {1100, 100}, {0, -60}, 56, TextAnchor::MiddleCenter, true);
  Text* text = ui::Label(panel, "Text", body, kCentre, {1000, 200}, {0, 10}, 38, TextAnchor::MiddleCenter);
  if (bodyText) *bodyText = text;
  return Hidden(panel);
}

// An action button of the tutorial with its highlight circle, both hidden.
GameObject* ActionButton(GameObject* group, const std::string& name, const std::string& caption, glm::vec2 offset,
                         Color color, Ref<GameObject>& circle, Button** made) {
  Image* ring = ui::Box(group, name + "Circle", kCentre, {230, 230}, offset, {1, 1, 1, 0.35f});
  ring->raycastTarget = false;
  circle = Hidden(&ring->gameObject());
  Button* button = ui::MakeButton(group, name, caption, kCentre, {170, 170}, offset, color);
  *made = button;
  return Hidden(&button->gameObject());
}

void BuildPanels(GameObject* canvas, GameTutorial& t, const LevelData& d) {
  Text* objective = nullptr;
  GameObject* panel = Panel(canvas, "ObjectivePanel", "TUTORIAL", d.ObjectiveText, &objective);
  t.ObjectivePanel = panel;
  t.ObjectiveText = objective;
  Button* ok = ui::MakeButton(panel, "ObjectiveOkButton", "OK", kBottom, {240, 100}, {0, 80}, ui::kGreen);
  OnPress(ok, t, &GameTutorial::ObjectivePanelOkButton);
  Ref<GameObject> okRef(&ok->gameObject());
  ok->onClick.AddListener([okRef] {  // the opening's OK is pressed once; later the panel offers Next
    if (okRef) okRef->SetActive(false);
  });
  Button* next = ui::MakeButton(panel, "ObjectiveNextButton", "NEXT", kBottom, {240, 100}, {0, 80}, ui::kGreen);
  OnPress(next, t, &GameTutorial::NextButtonFunctionOnObjectivePanel);
  t.ObjectivePanelNextButton = Hidden(&next->gameObject());

  GameObject* stick = Panel(canvas, "JoystickIntroImage", "MOVE",
                            "Drag the joystick to walk; push it all the way to run.\nWalk to the blue checkpoint.");
  OnPress(ui::MakeButton(stick, "JoystickOkButton", "OK", kBottom, {240, 100}, {0, 80}, ui::kGreen), t,
          &GameTutorial::JoystickIntroOkButton);
  t.JoystickIntroImage = stick;

  GameObject* attack = Panel(canvas, "AttackButtonIntroImage", "HUNT",
                             "A goat is grazing nearby. Walk up to it, strike with CLAW,\nthen finish it with FIRE.");
  OnPress(ui::MakeButton(attack, "AttackOkButton", "OK", kBottom, {240, 100}, {0, 80}, ui::kGreen), t,
          &GameTutorial::AttakIntroImageOkButton);
  t.AttackButtonIntroImage = attack;

  GameObject* done = Panel(canvas, "TutorialCompletePanel", "TUTORIAL COMPLETE",
                           "You are ready for the wild. Your first real hunt awaits.");
  OnPressHud(ui::MakeButton(done, "TutorialHomeButton", "HOME", kBottom, {240, 100}, {-150, 80}), &GameUIManager::HomeButton);
  OnPressHud(ui::MakeButton(done, "TutorialNextButton", "NEXT", kBottom, {240, 100}, {150, 80}, ui::kGreen),
             &GameUIManager::NextButton);
  t.TutorialCompletePanel = done;
  Ref<GameObject> doneRef(done);
  for (const char* name : {"TutorialHomeButton", "TutorialNextButton"})  // the loading screen lies below this canvas
    done->FindChild(name)->GetComponent<Button>()->onClick.AddListener([doneRef] {
      if (doneRef) doneRef->SetActive(false);
    });

  Text* hint = ui::Label(canvas, "GoToCheckPoint", "GO TO THE CHECKPOINT", kTop, {900, 70}, {0, -170}, 44,
                         TextAnchor::MiddleCenter, true);
  hint->color = ui::kGold;
  t.GoToCheckPoint = Hidden(&hint->gameObject());
  Text* fly = ui::Label(canvas, "FlyHint", GameTutorial::kFlyHint, kTop, {1300, 60}, {0, -240}, 36,
                        TextAnchor::MiddleCenter, true);
  Hidden(&fly->gameObject());
  t.FlyHint = fly;
}

void BuildControls(GameObject* canvas, GameTutorial& t) {
  GameObject* stick = ui::MakeJoystick(canvas, "TutorialJoystick");
  t.Joystick = Hidden(stick);
  Text* hand = ui::Label(canvas, "JoyStickHandImage", "DRAG HERE", kBottomLeft, {300, 60}, {90, 400}, 40,
                         TextAnchor::MiddleCenter, true);
  t.JoyStickHandImage = Hidden(&hand->gameObject());

  GameObject* group = &ui::Element(canvas, "TutorialAttckButtons", kBottomRight, {640, 520}, {-30, 30})->gameObject();
  t.TutorialAttckButtons = Hidden(group);
  Button* b = nullptr;
  t.ClawAttackButton = ActionButton(group, "TutorialClawButton", "CLAW", {200, -140}, ui::kButton, t.ClawButonCircleImage, &b);
  OnPress(b, t, &GameTutorial::OnClawAttackButtonPress);
  OnPressHud(b, &GameUIManager::ClawAttack);
  t.FireButton = ActionButton(group, "TutorialFireButton", "FIRE", {200, 75}, ui::kRed, t.FireButtonCircle, &b);
  OnPressHud(b, &GameUIManager::FireAttack);
  t.JumpButton = ActionButton(group, "TutorialJumpButton", "JUMP", {0, -170}, ui::kBlue, t.JumpButtonCircleImage, &b);
  OnPress(b, t, &GameTutorial::OnJumpButtonPress);
  OnPressHud(b, &GameUIManager::Jump);
  t.FlyButton = ActionButton(group, "TutorialFlyButton", "FLY", {10, 20}, ui::kGreen, t.FlyButtonCircle, &b);
  OnPress(b, t, &GameTutorial::ONFlyButtonClick);
  b->onClick.AddListener([] {  // a winged creature takes off and lands as the HUD's fly button makes it
    if (GameUIManager* hud = GameUIManager::Instance.get())
      if (hud->FlyButton) hud->FlyButton->onClick.Invoke();
  });
  Ref<GameObject> none;
  t.EatButton = ActionButton(group, "TutorialEatButton", "EAT", {-180, -150}, ui::kGreen, none, &b);
  OnPress(b, t, &GameTutorial::EatButtonFun);
  OnPressHud(b, &GameUIManager::EatButton);
  // The jump lesson opens once the meal is over.
  Ref<GameTutorial> ref(&t);
  b->onClick.AddListener([ref] {
    if (GameTutorial* tutorial = ref.get())
      tutorial->Invoke("JumpButtonActive", [ref] {
        if (ref) ref->JumpButtonActive();
      }, kJumpLessonAfterEating);
  });
}

void BuildCourse(GameObject& level, GameTutorial& t, const LevelData& d, const LevelGround& ground) {
  const TutorialPlaces& p = d.tutorialPlaces;
  t.Trigger1st = MakeTriggerVolume(&level, "Trigger1st", "TutorialTriggerOne", p.trigger1st, ground, kCheckpoint, true);
  t.Trigger2nd = MakeTriggerVolume(&level, "Trigger2nd", "TutorialTriggerTwo", p.trigger2nd, ground, kCheckpoint, true);
  t.Trigger3rd = MakeTriggerVolume(&level, "Trigger3rd", "TutorialTriggerThree", p.trigger3rd, ground, kCheckpoint, true);
  // Flying checkpoints reach from the ground to well above it: a creature without wings
  // walks through them, a flier passes them in the air.
  t.FlyTrigger1 = MakeTriggerVolume(&level, "FlyTrigger1", "FlyTrigger1", p.flyTrigger1, ground, kCheckpoint, true, 60);
  t.FlyTrigger2 = MakeTriggerVolume(&level, "FlyTrigger2", "FlyTrigger2", p.flyTrigger2, ground, kCheckpoint, true, 60);
  t.FlyTrigger3 = MakeTriggerVolume(&level, "FlyTrigger3", "FlyTrigger3", p.flyTrigger3, ground, kCheckpoint, true, 60);
  t.HomeTrigger = MakeTriggerVolume(&level, "HomeTrigger", "TutorialFinish", p.homeTrigger, ground, kFinish, true);

  GameObject* goat = MakeLevelAnimal(&level, p.goat, ground, "Goat");
  t.Goat = goat;
  if (auto* health = goat ? goat->GetComponent<Tarv_Health>() : nullptr) {
    Ref<GameTutorial> ref(&t);
    health->OnDeath.Add([ref](Tarv_Health&) {
      if (ref) ref->OnGoatDeth();
    });
  }
  GameObject* win = GameObject::Create("TutorialWinParticals", &level);
  win->transform().SetPosition(ground.At(p.homeTrigger, 6));
  auto* fireworks = win->AddComponent<ParticleSystem>();
  fireworks->SetKind(ParticleKind::Fireworks);
  win->SetActive(false);
  t.WinParticals = win;
}

}  // namespace

void BuildTutorialLevel(GameObject& level, const LevelData& d, const LevelScene& scene) {
  const LevelGround ground{scene.heights};
  auto* tutorial = level.AddComponent<GameTutorial>();
  tutorial->TutorialSpawnPoint = MakeSpawnPoint(level, d.spawn, ground);
  tutorial->ObjectiveTextString = d.ObjectiveText;
  Canvas* canvas = ui::MakeCanvas("TutorialCanvas", 1);
  canvas->gameObject().SetParent(&level);
  canvas->gameObject().AddComponent<GiveWayToPause>();  // drawn over the HUD, but not over its pause panel
  canvas->gameObject().AddComponent<BannerInset>();     // its top row steps below the banner too
  BuildControls(&canvas->gameObject(), *tutorial);
  BuildPanels(&canvas->gameObject(), *tutorial, d);
  BuildCourse(level, *tutorial, d, ground);
  MakeLevelAnimals(level, d.animals, ground);
  MakePlacedThings(level, d, ground);
}

}  // namespace wr
