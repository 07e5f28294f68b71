// The tutorial level: its script, its own controls and panels on a canvas of the level, its
// checkpoints and finish, and the goat, every button bound both to its lesson and to the
// action it performs.

#include "ads/BannerInset.hpp"
#include "content/GameEffects.hpp"
#include "content/TimingsData.hpp"
#include "content/levels/LevelBuilder.hpp"
#include "content/levels/LevelProps.hpp"
#include "content/frontend/FrontEndPictures.hpp"
#include "content/frontend/MenuWidgets.hpp"
#include "content/ui/GiveWayToPause.hpp"
#include "content/ui/HudKit.hpp"
#include "content/ui/HudMotion.hpp"
#include "content/ui/HudPictures.hpp"
#include "content/ui/UiKit.hpp"
#include "level/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "level/HudKeys.hpp"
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

using hud::kBottom, hud::kCentre, hud::kTop;
constexpr glm::vec2 kLessonSize{1100, 480};
const Color kCheckpoint{0.3f, 0.75f, 1.0f, 1};
const Color kFinish{0.35f, 0.8f, 0.3f, 1};

// Binds a press to the HUD's forward of the same action.
void OnPressHud(Button* button, void (GameUIManager::*op)()) {
  button->onClick.AddListener([op] {
    if (GameUIManager* hud = GameUIManager::Instance.get()) (hud->*op)();
  });
}

// A lesson card: title at the top, the lesson's text in the middle, its button at the bottom,
// each in its own band so nothing runs into anything else.
GameObject* Panel(GameObject* canvas, const std::string& name, const std::string& title, const std::string& body,
                  Text** bodyText = nullptr) {
  GameObject* panel = &ui::CardPanel(canvas, name, kLessonSize, {0, 60})->gameObject();
  Text* heading = fe::Title(panel, "Title", title, kTop, {kLessonSize.x - 80, 90}, {0, -30}, 56);
  heading->horizontalOverflow = HorizontalWrap::Wrap;
  Text* text = ui::Label(panel, "Text", body, kCentre, {kLessonSize.x - 120, 190}, {0, 20}, 38,
                         TextAnchor::MiddleCenter);
  if (bodyText) *bodyText = text;
  return Hidden(panel);
}

Button* LessonButton(GameObject* panel, const std::string& name, const std::string& caption, glm::vec2 offset = {0, 40},
                     Color color = ui::kGreen, const char* icon = hudpics::kPlay) {
  return ui::PanelButton(panel, name, caption, icon, kBottom, {250, 100}, offset, color);
}

// An action button of the tutorial from the HUD's own table, with its highlight ring, both hidden.
GameObject* ActionButton(GameObject* group, const std::string& name, const hud::Slot& slot, const char* face,
                         Ref<GameObject>* circle, Button** made) {
  if (circle) *circle = &ui::HighlightRing(group, name + "Circle", slot)->gameObject();
  Button* button = ui::RoundButton(group, name, slot, face);
  *made = button;
  return Hidden(&button->gameObject());
}

void BuildPanels(GameObject* canvas, GameTutorial& t, const LevelData& d) {
  HudKeys* keys = canvas->GetComponent<HudKeys>();
  // Dark under the gold, so the hint reads against a bright sky.
  GameObject* hintBack = &ui::Capsule(canvas, "GoToCheckPoint", kTop, {760, 80}, {0, -170}, {0.05f, 0.03f, 0.01f, 0.6f})->gameObject();
  fe::Title(hintBack, "Hint", "GO TO THE CHECKPOINT", kCentre, {700, 80}, {0, 0}, 42);
  hintBack->AddComponent<Pulse>()->amplitude = 0.04f;
  t.GoToCheckPoint = Hidden(hintBack);
  // White with an outline under the gold capsule: the fly lesson's hint reads against sky and grass.
  Text* fly = ui::Label(canvas, "FlyHint", GameTutorial::kFlyHint, kTop, {1300, 60}, {0, -260}, 36,
                        TextAnchor::MiddleCenter, true);
  Hidden(&fly->gameObject());
  t.FlyHint = fly;
  Text* objective = nullptr;
  GameObject* panel = Panel(canvas, "ObjectivePanel", "TUTORIAL", d.ObjectiveText, &objective);
  t.ObjectivePanel = panel;
  t.ObjectiveText = objective;
  Button* ok = LessonButton(panel, "ObjectiveOkButton", "OK");
  ui::OnPress(ok, &t, &GameTutorial::ObjectivePanelOkButton);
  keys->BindConfirm(ok);
  Ref<GameObject> okRef(&ok->gameObject());
  ok->onClick.AddListener([okRef] {  // the opening's OK is pressed once; later the panel offers Next
    if (okRef) okRef->SetActive(false);
  });
  Button* next = LessonButton(panel, "ObjectiveNextButton", "NEXT", {0, 40}, ui::kGreen, hudpics::kNext);
  ui::OnPress(next, &t, &GameTutorial::NextButtonFunctionOnObjectivePanel);
  keys->BindConfirm(next);
  t.ObjectivePanelNextButton = Hidden(&next->gameObject());

  GameObject* stick = Panel(canvas, "JoystickIntroImage", "MOVE",
                            "Drag the joystick or use W A S D to walk; push it all the way or hold Shift to run.\n"
                            "Walk to the blue checkpoint.");
  Button* stickOk = LessonButton(stick, "JoystickOkButton", "OK");
  ui::OnPress(stickOk, &t, &GameTutorial::JoystickIntroOkButton);
  keys->BindConfirm(stickOk);
  t.JoystickIntroImage = stick;

  GameObject* attack = Panel(canvas, "AttackButtonIntroImage", "HUNT",
                             "A goat is grazing nearby. Walk right up to it, strike with the claw (Q), then finish it "
                             "with fire (R).");
  Button* attackOk = LessonButton(attack, "AttackOkButton", "OK");
  ui::OnPress(attackOk, &t, &GameTutorial::AttakIntroImageOkButton);
  keys->BindConfirm(attackOk);
  t.AttackButtonIntroImage = attack;

  GameObject* done = Panel(canvas, "TutorialCompletePanel", "TUTORIAL COMPLETE",
                           "You are ready for the wild. Your first real hunt awaits.");
  OnPressHud(LessonButton(done, "TutorialHomeButton", "HOME", {-145, 40}, ui::kButton, hudpics::kHome),
             &GameUIManager::HomeButton);
  Button* doneNext = LessonButton(done, "TutorialNextButton", "NEXT", {145, 40}, ui::kGreen, hudpics::kNext);
  OnPressHud(doneNext, &GameUIManager::NextButton);
  keys->BindConfirm(doneNext);
  t.TutorialCompletePanel = done;
  Ref<GameObject> doneRef(done);
  for (const char* name : {"TutorialHomeButton", "TutorialNextButton"})  // the loading screen lies below this canvas
    done->FindChild(name)->GetComponent<Button>()->onClick.AddListener([doneRef] {
      if (doneRef) doneRef->SetActive(false);
    });
  // The finish takes the tutorial's own controls away with the HUD's.
  auto* clear = done->AddComponent<HideWhileShown>();
  for (const Ref<GameObject>* o : {&t.Joystick, &t.JoyStickHandImage, &t.TutorialAttckButtons, &t.GoToCheckPoint})
    clear->targets.push_back(*o);

}

void BuildControls(GameObject* canvas, GameTutorial& t) {
  t.Joystick = Hidden(ui::RoundJoystick(canvas, "TutorialJoystick"));
  // The hint floats above the stick, pointing down at it.
  GameObject* hand = &ui::Capsule(canvas, "JoyStickHandImage", hud::kStick.anchor, {300, 70},
                                  hud::kStick.centre + glm::vec2(-150, hud::kStick.size * 0.5f + 30),
                                  {0.05f, 0.03f, 0.01f, 0.6f})->gameObject();
  fe::Title(hand, "Caption", "DRAG HERE", kCentre, {280, 70}, {0, 0}, 38, ui::kText);
  hand->AddComponent<Pulse>()->amplitude = 0.08f;
  t.JoyStickHandImage = Hidden(hand);

  GameObject* group = &ui::Stretched(canvas, "TutorialAttckButtons")->gameObject();
  t.TutorialAttckButtons = Hidden(group);
  Button* b = nullptr;
  Button* claw = nullptr;
  Button* fire = nullptr;
  Button* jump = nullptr;
  Button* fly = nullptr;
  t.ClawAttackButton = ActionButton(group, "TutorialClawButton", hud::kClaw, hudpics::kClaw, &t.ClawButonCircleImage, &b);
  claw = b;
  ui::OnPress(b, &t, &GameTutorial::OnClawAttackButtonPress);
  OnPressHud(b, &GameUIManager::ClawAttack);
  t.FireButton = ActionButton(group, "TutorialFireButton", hud::kFire, hudpics::kFire, &t.FireButtonCircle, &b);
  fire = b;
  OnPressHud(b, &GameUIManager::FireAttack);
  t.JumpButton = ActionButton(group, "TutorialJumpButton", hud::kJump, hudpics::kJump, &t.JumpButtonCircleImage, &b);
  jump = b;
  ui::OnPress(b, &t, &GameTutorial::OnJumpButtonPress);
  OnPressHud(b, &GameUIManager::Jump);
  t.FlyButton = ActionButton(group, "TutorialFlyButton", hud::kFly, hudpics::kFly, &t.FlyButtonCircle, &b);
  fly = b;
  ui::OnPress(b, &t, &GameTutorial::ONFlyButtonClick);
  b->onClick.AddListener([] {  // a winged creature takes off and lands as the HUD's fly button makes it
    if (GameUIManager* hud = GameUIManager::Instance.get())
      if (hud->FlyButton) hud->FlyButton->onClick.Invoke();
  });
  t.EatButton = ActionButton(group, "TutorialEatButton", hud::kEat, hudpics::kEat, nullptr, &b);
  // The lessons' buttons answer the same keys as the HUD's.
  canvas->AddComponent<HudKeys>()->BindActions(claw, fire, jump, fly, b, nullptr);
  ui::OnPress(b, &t, &GameTutorial::EatButtonFun);
  OnPressHud(b, &GameUIManager::EatButton);
  // The jump lesson opens once the meal is over.
  Ref<GameTutorial> ref(&t);
  b->onClick.AddListener([ref] {
    if (GameTutorial* tutorial = ref.get())
      tutorial->Invoke("JumpButtonActive", [ref] {
        if (ref) ref->JumpButtonActive();
      }, tutorial->timings.jumpLessonAfterEating);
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
  UseEffect(*fireworks, effect::kFireworks);
  win->SetActive(false);
  t.WinParticals = win;
}

}  // namespace

void BuildTutorialLevel(GameObject& level, const LevelData& d, const LevelScene& scene) {
  const LevelGround ground{scene.heights};
  auto* tutorial = level.AddComponent<GameTutorial>();
  tutorial->timings = GameTimings().tutorial;
  tutorial->TutorialSpawnPoint = MakeSpawnPoint(level, d.spawn, ground);
  tutorial->ObjectiveTextString = d.ObjectiveText;
  RegisterFrontEndPictures();
  hudpics::RegisterHudPictures();
  Canvas* canvas = ui::MakeCanvas("TutorialCanvas", 1);
  canvas->compactHeight = hud::kCompactHeight;
  canvas->compactBoost = hud::kCompactBoost;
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
