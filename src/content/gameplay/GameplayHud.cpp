/*
 * Builds the play screen's canvas and fills in the widget pointers that GameUIManager, TimeManager
 * and GameManager use to drive it at run time. BuildGameplayHud creates the canvas and its two
 * managers, then runs the builders in turn, each adding children under the same root and storing
 * them in the managers' fields. Presses travel back through OnHudPress, which calls a method on
 * the manager if it still exists. The order of the builders matters twice: later children lie
 * above earlier ones, and the panel builder looks up some of the earlier buttons by name.
 */
#include "content/gameplay/GameplayHud.hpp"

#include <string>
#include <tuple>

#include "content/AudioContent.hpp"
#include "content/frontend/FrontEndPictures.hpp"
#include "content/frontend/MenuWidgets.hpp"
#include "content/gameplay/GameplayHudParts.hpp"
#include "content/ui/HudKit.hpp"
#include "content/ui/HudMotion.hpp"
#include "content/ui/HudPictures.hpp"
#include "creature/HealthBar.hpp"
#include "level/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "level/HudKeys.hpp"
#include "level/TimeManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/HoldButton.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LookArea.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

namespace {

using ui::Hidden;
using namespace hud;

// Fills fields on two objects: `ui` gets the groups and the fly button, while `flow` gets the
// buttons it times or shows, with their cooldown sweeps. The names given to the widgets count as
// well, since the panel code finds EatButton and DrinkButton by name.
void BuildControls(GameObject* hudRoot, GameUIManager& ui, GameManager& flow) {
  // First child, so every button lies above it; a clear picture is what takes the drag.
  ui::FullPanel(hudRoot, "LookArea", Color::Clear())->gameObject().AddComponent<LookArea>();

  ui.JoyStick = Hidden(ui::RoundJoystick(hudRoot, "JoyStick"));

  // Both groups cover the screen, so every button is placed from the layout table's corner.
  GameObject* abilities = &ui::Stretched(hudRoot, "AbilityButtons")->gameObject();
  ui.AbilityButtons = Hidden(abilities);
  // The attack group sits inside the ability group, so hiding the abilities hides the attacks too,
  // while switching off the attacks alone leaves jump, fly, climb and descend in place.
  GameObject* attacks = &ui::Stretched(abilities, "AttackButtons")->gameObject();
  ui.AttackButtons = attacks;

  Button* attack = ui::RoundButton(attacks, "AttackButton", kClaw, hudpics::kClaw);
  // A press reaches two objects: `flow`, which holds this button and its sweep, and `ui`, which
  // passes on the action itself. Fire and jump are wired the same way.
  OnHudPress(attack, &flow, &GameManager::AttackButtonFalse);
  OnHudPress(attack, &ui, &GameUIManager::ClawAttack);
  flow.AttackButton = &attack->gameObject();
  flow.AttackFillImg = ui::CooldownSweep(&attack->gameObject());

  Button* fire = ui::RoundButton(attacks, "FireButton", kFire, hudpics::kFire);
  OnHudPress(fire, &flow, &GameManager::FireButtonFalse);
  OnHudPress(fire, &ui, &GameUIManager::FireAttack);
  // The breath comes with a roar: the lion's own cry, played from the button.
  Ref<AudioSource> roar(AddEffectSource(fire->gameObject(), "LionRoar", 0.6f, false));
  // The listener holds a Ref, not a bare pointer, so a press after the sound source is gone does
  // nothing.
  fire->onClick.AddListener([roar] {
    if (roar) roar->Play();
  });
  flow.FireButton = &fire->gameObject();
  flow.FireFillImg = ui::CooldownSweep(&fire->gameObject());

  Button* jump = ui::RoundButton(abilities, "JumpButton", kJump, hudpics::kJump);
  OnHudPress(jump, &flow, &GameManager::JumpButtonFalse);
  OnHudPress(jump, &ui, &GameUIManager::Jump);
  flow.JumpButton = &jump->gameObject();
  flow.JumpFillImg = ui::CooldownSweep(&jump->gameObject());

  // Fly has no cooldown sweep and tells only `ui`, which also gets both faces for the button: one
  // for taking off and one for landing.
  Button* fly = ui::RoundButton(abilities, "FlyButton", kFly, hudpics::kFly);
  OnHudPress(fly, &ui, &GameUIManager::AttackButtonsOffOnFly);
  ui.FlyButton = fly;
  ui.FlyUp = hudpics::kFly;
  ui.FlyDown = hudpics::kLand;
  // Climb and descend are held, like keys, while a winged creature flies.
  for (const auto& [name, slot, face, key] : {std::tuple{"FlyUpButton", kClimb, hudpics::kClimb, "Fly Up"},
                                              std::tuple{"FlyDownButton", kDescend, hudpics::kDescend, "Fly Down"}}) {
    Image* image = ui::Box(abilities, name, slot.anchor, glm::vec2(slot.size), {0, 0}, Color::White());
    // Box was given a zero offset just to create the image; the slot from the layout table sets
    // its real place.
    ui::PlaceSlot(*image->gameObject().GetComponent<RectTransform>(), slot);
    image->picture = face;
    image->gameObject().AddComponent<HoldButton>()->key = key;
  }

  // Eat and drink hang from the HUD root, not the ability group, so they can be shown whatever
  // state that group is in. Both start hidden, and `flow` holds them.
  Button* eat = ui::RoundButton(hudRoot, "EatButton", kEat, hudpics::kEat);
  OnHudPress(eat, &ui, &GameUIManager::EatButton);
  eat->gameObject().AddComponent<PopIn>();
  flow.EatButton = Hidden(&eat->gameObject());
  Button* drink = ui::RoundButton(hudRoot, "DrinkButton", kDrink, hudpics::kDrink);
  OnHudPress(drink, &ui, &GameUIManager::DrinkButton);
  drink->gameObject().AddComponent<PopIn>();
  flow.DrinkButton = Hidden(&drink->gameObject());
  // The same actions from the keyboard and a pad, and from clicks while the pointer is locked.
  hudRoot->AddComponent<HudKeys>()->BindActions(attack, fire, jump, fly, eat, drink);
}

// The dark strip behind the top row's text, so it reads against a bright sky.
constexpr Color kStrip{0.05f, 0.03f, 0.01f, 0.6f};

// A pop-up line over a dark capsule, so it reads against a bright sky.
Text* PopupLine(GameObject* container, const std::string& name, glm::vec2 size, int fontSize, Color color) {
  // The capsule is made before the text so that it lies behind it. The text is 40 narrower, which
  // leaves 20 clear at each end: a 300 wide capsule holds lines up to 260 wide before they wrap.
  ui::Capsule(container, "Back", kCentre, size, {0, 0}, {0.05f, 0.03f, 0.01f, 0.55f});
  Text* t = fe::Title(container, name, "", kCentre, size - glm::vec2(40, 0), {0, 0}, fontSize, color);
  t->horizontalOverflow = HorizontalWrap::Wrap;
  return t;
}

// An empty holder that starts hidden. Callers keep it as the thing to switch on and off, so the
// backing, text and pictures put inside it come and go together.
GameObject* Container(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, glm::vec2 at) {
  GameObject* c = &ui::Element(parent, name, anchor, size, at)->gameObject();
  c->AddComponent<PopIn>();
  return Hidden(c);
}

// Builds the two bars, then the pop-up lines, whose texts start empty and are written through the
// `ui` fields.
void BuildStatus(GameObject* hudRoot, GameUIManager& ui) {
  Image* health = ui::IconBar(hudRoot, "PlayerHealthBar", hudpics::kHeart, kBarsAt, kHealthSize,
                              {0.9f, 0.2f, 0.2f, 1});
  // The HealthBar component goes on the parent of the image that IconBar returns, and is pointed
  // at that image as the part to drive.
  auto* healthBar = health->gameObject().parent()->AddComponent<HealthBar>();
  healthBar->healthBar = health;
  healthBar->_isPlayer = true;
  ui.PlayerHealthBar = healthBar;
  // The icon is centred on its bar and may be taller, so the step down adds half the difference to
  // the bar height and gap. With a bar 40 high, a gap of 10 and an icon of 60, stamina would sit
  // 40 + 10 + 10 = 60 lower.
  const glm::vec2 staminaAt = kBarsAt + glm::vec2(0, -(kHealthSize.y + kBarGap + (kBarIcon - kHealthSize.y) * 0.5f));
  ui.StaminaBar = ui::IconBar(hudRoot, "StaminaBar", hudpics::kBolt, staminaAt, kStaminaSize, {1.0f, 0.8f, 0.2f, 1});

  ui.killTextContainer = Container(hudRoot, "KillTextContainer", kTop, kKillTextSize, kKillTextAt);
  ui.KillText = PopupLine(ui.killTextContainer.get(), "KillText", kKillTextSize, 40, ui::kText);
  ui.HealthTextContainer = Container(hudRoot, "HealthTextContainer", kTopLeft, {300, 60}, {100, -190});
  ui.HealthIncreaseText = PopupLine(ui.HealthTextContainer.get(), "HealthIncreaseText", {300, 60}, 32,
                                    {0.5f, 1.0f, 0.5f, 1});
  ui.Cointextcontainer = Container(hudRoot, "Cointextcontainer", kTop, {360, 80}, {0, -260});
  GameObject* coins = ui.Cointextcontainer.get();
  ui.cointext = PopupLine(coins, "cointext", {360, 80}, 42, ui::kGold);
  fe::Picture(coins, "Coin", pictures::kCoin, kLeft, {76, 76}, {-20, 0});
  for (const auto& [x, y] : {std::pair{-150.0f, 36.0f}, std::pair{170.0f, -30.0f}, std::pair{120.0f, 44.0f}}) {
    Image* spark = fe::Picture(coins, "Sparkle", hudpics::kSpark, kCentre, {44, 44}, {x, y});
    auto* pulse = spark->gameObject().AddComponent<Pulse>();
    pulse->amplitude = 0.6f;
    // The sparkle on the left gets a period of 0.45 and the two on the right 0.55, so the sides
    // drift out of step instead of beating together.
    pulse->period = 0.45f + 0.1f * (x > 0 ? 1.0f : 0.0f);
  }
  ui.EatingTxtContainer = Container(hudRoot, "EatingTxtContainer", kCentre, {760, 90}, {0, 220});
  ui.EatingAnimName = PopupLine(ui.EatingTxtContainer.get(), "EatingAnimName", {760, 90}, 44, ui::kText);
}

// The kill task's chip beside the countdown: it comes and goes as a whole, with the count.
void BuildKillTally(GameObject* hudRoot, GameUIManager& ui) {
  GameObject* chip = Container(hudRoot, "KillTally", kTop, kTallySize, kTallyAt);
  ui::Capsule(chip, "Back", kCentre, kTallySize, {0, 0}, kStrip);
  // Offsets run from the chip's centre, so this puts the icon's left side 14 in from the chip's
  // left edge.
  const float iconX = -kTallySize.x * 0.5f + kTallyIcon * 0.5f + 14;
  fe::Picture(chip, "Paw", hudpics::kPaw, kCentre, glm::vec2(kTallyIcon), {iconX, 0});
  // The 40 taken off is 14 before the icon, 6 between icon and text, and 20 left free at the right
  // end. Change one of these and the text's offset below must follow.
  const float textW = kTallySize.x - kTallyIcon - 40;
  ui.KillCountText = fe::Title(chip, "KillCount", "", kCentre, {textW, kTallySize.y}, {iconX + kTallyIcon * 0.5f + 6 + textW * 0.5f, 0}, 44, ui::kText);
  ui.KillCountChip = chip;
}

// TimerBack, TimerIcon, TimerText, PauseButton and TaskButton are looked up by these names when
// the result panels are built; a renamed one would silently stay on screen behind them.
void BuildTop(GameObject* hudRoot, GameUIManager& ui, TimeManager& timer) {
  ui::Capsule(hudRoot, "TimerBack", kTop, kTimerSize, kTimerAt, kStrip);
  fe::Picture(hudRoot, "TimerIcon", hudpics::kClock, kTop, glm::vec2(kTimerIcon), kTimerIconAt);
  // Set 30 to the right of the strip's centre to make room for the clock, with dashes standing in
  // until a time is written.
  timer.TimerText = fe::Title(hudRoot, "TimerText", "--:--", kTop, {200, 84}, kTimerAt + glm::vec2(30, 0), 48, ui::kText);
  BuildKillTally(hudRoot, ui);
  Button* pause = ui::RoundButton(hudRoot, "PauseButton", kPause, hudpics::kPause);
  OnHudPress(pause, &ui, &GameUIManager::PauseButton);
  Button* task = ui::RoundButton(hudRoot, "TaskButton", kTask, hudpics::kTask);
  OnHudPress(task, &ui, &GameUIManager::TaskBtnClick);
}

// Full-screen layers, made last so that they cover the controls and panels, with the loading
// screen on top.
void BuildOverlays(GameObject* hudRoot, GameUIManager& ui) {
  Image* blood = ui::FullPanel(hudRoot, "BloodyImg", Color::White());
  blood->picture = hudpics::kVignette;
  // The picture spans the whole screen, so as a raycast target it would swallow presses meant for
  // the buttons beneath. The fade image needs the same.
  blood->raycastTarget = false;
  blood->gameObject().AddComponent<FadeOut>()->seconds = 0.5f;
  ui.BloodyImg = Hidden(&blood->gameObject());
  // Left active but fully transparent, unlike its neighbours, so a fade needs only a change of
  // colour.
  Image* fade = ui::FullPanel(hudRoot, "FadeImage", {0, 0, 0, 0});
  fade->raycastTarget = false;
  ui.FadeImage = fade;

  Image* loading = ui::FullPanel(hudRoot, "LoadingScreen", Color::White());
  loading->picture = pictures::kLoadingDawn;
  GameObject* screen = &loading->gameObject();
  fe::Title(screen, "Title", "WILDROAR", kCentre, {1200, 200}, {0, 160}, 120);
  ui.LoadingBarFillingImage = ui::ProgressSlider(screen, "LoadingBar", kBottom, {1200, 40}, {0, 200});
  ui.LoadingScreenPercentText = fe::Title(screen, "LoadingPercent", "0%", kBottom, {300, 80}, {0, 260}, 48, ui::kText);
  ui.LoadingScreen = Hidden(screen);
}

}  // namespace

GameUIManager* BuildGameplayHud(GameManager& flow, const HudSettings& settings) {
  // The pictures are registered before any widget refers to them.
  RegisterFrontEndPictures();
  hudpics::RegisterHudPictures();
  Canvas* canvas = ui::MakeCanvas("HUD");
  canvas->compactHeight = hud::kCompactHeight;
  canvas->compactBoost = hud::kCompactBoost;
  GameObject* hudRoot = &canvas->gameObject();
  // Both managers must exist before the builders run, because the builders write straight into
  // their fields.
  auto* ui = hudRoot->AddComponent<GameUIManager>();
  ui->FixedReward = settings.fixedReward;
  ui->timings = settings.timings;
  auto* timer = hudRoot->AddComponent<TimeManager>();
  BuildControls(hudRoot, *ui, flow);
  BuildStatus(hudRoot, *ui);
  BuildTop(hudRoot, *ui, *timer);
  // Must follow BuildControls and BuildTop: the result panels collect the buttons and timer pieces
  // to hide with FindChild, and skip without a word any that do not exist yet.
  BuildHudPanels(hudRoot, *ui, flow);
  BuildOverlays(hudRoot, *ui);
  return ui;
}

}  // namespace wr
