// The creature-selection panel and its stand: the roster's models on a lit turntable at the
// origin (a scene root of its own, shown with the panel), and over it the name, the four
// statistic bars, the badges, the unlock offers and the browsing buttons. The middle and left
// of the screen stay clear so the turning model is seen.

#include <algorithm>
#include <memory>

#include "content/EconomyData.hpp"
#include "content/creatures/CreatureData.hpp"
#include "content/gameplay/CreatureFactory.hpp"
#include "content/menu/MenuPanels.hpp"
#include "content/menu/PanelKit.hpp"
#include "content/models/MeshBuilder.hpp"
#include "content/models/ModelLibrary.hpp"
#include "content/ui/UiKit.hpp"
#include "creature/PlayerStatus.hpp"
#include "economy/PlayerSelManager.hpp"
#include "economy/StandTurntable.hpp"
#include "frontend/MainMenu.hpp"
#include "platform/Engine.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

namespace {

using namespace econ;

// Calls a menu operation on the live menu (built after the panels).
void OnPressMenu(Button* button, void (MainMenu::*op)()) {
  button->onClick.AddListener([op] {
    // Looked up at each press, because no menu exists yet while the panel is being built; without
    // a live menu the press does nothing.
    if (MainMenu* m = MainMenu::instance.get()) (m->*op)();
  });
}

MeshPtr StandMesh() {
  MeshData data;
  MeshBuilder b(data);
  // The colour applies to the shapes added after it, so each SetColor must come before its
  // cylinder: first the brown base, then the gold top.
  b.SetColor(glm::vec4(0.42f, 0.3f, 0.2f, 1));
  b.Cylinder({0, 0, 0}, {0, 0.12f, 0}, 1.6f, 1.5f, 40);
  b.SetColor(glm::vec4(0.85f, 0.65f, 0.25f, 1));
  b.Cylinder({0, 0.12f, 0}, {0, 0.16f, 0}, 1.5f, 1.42f, 40);
  return MakeMesh(std::move(data), "selection_stand");
}

// A creature model posed by its animator, with its status and roar; hidden until shown.
GameObject* StandModel(GameObject* parent, const RosterCreature& c, const CreatureSettings& s) {
  const CreatureModel* model = ModelLibrary::Creature(c.kind);
  // Two levels: the outer object carries the animator, the roar and later the status, and is what
  // gets shown or hidden. The inner "Model" takes the lift and the scale, so fitting a creature to
  // the stand leaves the outer object's transform alone.
  GameObject* o = ui::Hidden(GameObject::Create(c.kind, parent));
  GameObject* look = GameObject::Create("Model", o);
  // 0.16 is the height of the top face in StandMesh; change one with the other or the creatures
  // float or sink.
  look->transform().SetLocalPosition({0, 0.16f + model->groundOffset, 0});
  // Big creatures are shown smaller so each fills the stand alike.
  const float fit = std::clamp(2.2f / std::max(model->size.z, model->size.y), 0.35f, 1.6f);
  // The scale comes from the larger of length and height; width is not considered. A creature 4.4
  // long gets 0.5. One of 1.0 would get 2.2 but is held at 1.6, and one of 11 would get 0.2 but is
  // raised to 0.35.
  look->transform().SetLocalScale(glm::vec3(fit));
  auto* skin = look->AddComponent<SkinnedMeshRenderer>();
  skin->mesh = MakeMesh(model->mesh, c.kind);
  skin->SetSkeleton(std::make_shared<const Skeleton>(model->skeleton));
  o->AddComponent<Animator>(c.kind);
  // The driver is given a pointer to the library's model, so that model must stay alive as long as
  // this object.
  o->AddComponent<CreaturePoseDriver>()->model = model;
  auto* roar = o->AddComponent<AudioSource>();
  roar->clip = ClipLibrary::Find(s.roarClip);
  return o;
}

// One row of the statistics card. There is a single set of rows for the whole roster, and every
// creature's status points at the same ones.
struct StatRow {
  Text* value;
  Slider* bar;
};

// The name is a stem for three elements: "WalkSpeed" gives "WalkSpeedLabel", the value text
// "WalkSpeed" and "WalkSpeedSlider". The value text starts empty. The bar hangs 46 units below the
// row's y, so rows need more than that between them; the callers use 90.
StatRow Stat(GameObject* card, const std::string& name, const std::string& caption, float y) {
  ui::Label(card, name + "Label", caption, kTopLeft, {300, 40}, {40, y}, 28, TextAnchor::MiddleLeft);
  Text* value = ui::Label(card, name, "", kTopRight, {200, 40}, {-40, y}, 30, TextAnchor::MiddleRight, true);
  Slider* bar = ui::ProgressSlider(card, name + "Slider", kTop, {480, 18}, {0, y - 46});
  return {value, bar};
}

void BuildStand(GameObject* panel, PlayerSelManager& sel, const std::vector<RosterCreature>& roster) {
  // Created without a parent, which makes it a scene root outside the canvas; it starts hidden
  // like the panel.
  GameObject* stand = ui::Hidden(GameObject::Create("SelectionStand"));
  GameObject* turntable = GameObject::Create("Turntable", stand);
  auto* disc = turntable->AddComponent<MeshRenderer>();
  disc->mesh = StandMesh();
  // A child of the turntable, as the models are, so it keeps its place among them when the table
  // turns.
  GameObject* pos = GameObject::Create("LionPos", turntable);
  pos->transform().SetLocalPosition({0, 0, 0});
  pos->transform().SetLocalEulerAngles({0, 30, 0});  // three-quarter view toward the camera
  sel.LionPos = pos;
  // Hangs from the stand and not from the turntable, so the light stays still while the creature
  // turns under it.
  GameObject* key = GameObject::Create("StandLight", stand);
  key->transform().SetEulerAngles({50, 200, 0});
  auto* light = key->AddComponent<Light>();
  light->intensity = 1.3f;
  light->color = {1.0f, 0.93f, 0.8f, 1.0f};
  // Sits on the panel because the stand is outside the panel's tree; this component is the link
  // that lets the two be shown together.
  auto* turner = panel->AddComponent<StandTurntable>();
  turner->stand = stand;
  turner->turntable = turntable;
  // Filled in roster order, so _Player[i] is the model of roster[i]. BuildStats relies on this
  // when it attaches the statuses by index.
  for (const RosterCreature& c : roster) sel._Player.push_back(StandModel(turntable, c, CreatureSettingsOf(c.kind)));
}

// Goes through the roster twice: first to find the best value of each statistic, then to give
// every model a status whose bars are measured against those values. The second pass can't be
// merged into the first, since the best values are known only at its end.
void BuildStats(GameObject* panel, PlayerSelManager& sel, const std::vector<RosterCreature>& roster) {
  GameObject* card = &ui::Box(panel, "StatsCard", kRight, {560, 560}, {-40, 110}, ui::kPanel)->gameObject();
  sel.DinoNameTxt = ui::Label(card, "DinoNameTxt", "", kTop, {520, 80}, {0, -30}, 56, TextAnchor::MiddleCenter, true);
  sel.PlayerOwnedImg = ui::Hidden(&ui::Box(card, "PlayerOwnedImg", kTop, {200, 48}, {0, -115}, ui::kGreen)->gameObject());
  ui::Label(sel.PlayerOwnedImg.get(), "Caption", "OWNED", kCentre, {200, 48}, {0, 0}, 30, TextAnchor::MiddleCenter, true);
  // Takes the same spot as the owned badge above. Both start hidden, and showing one calls for
  // hiding the other.
  sel.PlayerLockedImage = ui::Hidden(&ui::Box(card, "PlayerLockedImage", kTop, {240, 48}, {0, -115}, ui::kRed)->gameObject());
  PictureBox(sel.PlayerLockedImage.get(), "Lock", "econ_lock", {0, 0.5f}, {40, 40}, {14, 0});
  ui::Label(sel.PlayerLockedImage.get(), "Caption", "LOCKED", kCentre, {180, 48}, {22, 0}, 30, TextAnchor::MiddleCenter, true);

  const StatRow walk = Stat(card, "WalkSpeed", "WALK SPEED", -190);
  const StatRow run = Stat(card, "RunningSpeed", "RUN SPEED", -280);
  const StatRow jump = Stat(card, "JumpForce", "JUMP FORCE", -370);
  const StatRow health = Stat(card, "Health", "HEALTH", -460);
  float maxWalk = 0, maxRun = 0, maxJump = 0, maxHealth = 0;
  for (const RosterCreature& c : roster) {
    const CreatureSettings& s = CreatureSettingsOf(c.kind);
    maxWalk = std::max(maxWalk, s.locomotion.walkSpeed);
    maxRun = std::max(maxRun, s.locomotion.runSpeed);
    maxJump = std::max(maxJump, s.jumpForce);
    maxHealth = std::max(maxHealth, s.health);
  }
  // Turns a statistic into its share of the roster's best: 6 against a best of 8 fills 0.75 of the
  // bar, and the best creature fills it whole. If the best is 0 the share is 0, which avoids
  // dividing by zero.
  const auto share = [](float v, float max) { return max > 0 ? v / max : 0.0f; };
  for (std::size_t i = 0; i < roster.size(); ++i) {
    const RosterCreature& c = roster[i];
    const CreatureSettings& s = CreatureSettingsOf(c.kind);
    // Needs BuildStand to have run, since it reaches into _Player with the roster's index.
    auto* st = sel._Player[i]->AddComponent<PlayerStatus>();
    st->DinoName = c.name;
    st->CurrentUnlockState = c.unlock;
    st->AdsToWatch = c.adsToWatch;
    st->UnlockAtLevel = c.unlockAtLevel;
    st->PlayerSelManager = &sel;
    // These texts and bars are shared by all the statuses, so they can show only one creature's
    // figures at a time.
    st->WalkSpeed = walk.value;
    st->RunningSpeed = run.value;
    st->JumpForce = jump.value;
    st->Health = health.value;
    st->WalkSpeedSlider = walk.bar;
    st->RunningSlider = run.bar;
    st->JumpSlider = jump.bar;
    st->HealthSlider = health.bar;
    st->WalkSpeedNum = s.locomotion.walkSpeed;
    st->RunningSpeedNum = s.locomotion.runSpeed;
    st->JumpForceNum = s.jumpForce;
    st->HealthNum = s.health;
    // Despite their names, the four Max fields receive this creature's own share of the best, not
    // the roster's maximum. The Num fields above hold the raw figures.
    st->MaxWalkspeedSliderValue = share(s.locomotion.walkSpeed, maxWalk);
    st->MaxRunningSliderValue = share(s.locomotion.runSpeed, maxRun);
    st->MaxJumpSliderValue = share(s.jumpForce, maxJump);
    st->MaxHealthSliderValue = share(s.health, maxHealth);
    // Added once per creature in the same loop, which keeps PlayerPrice in step with _Player.
    sel.PlayerPrice.push_back(c.price);
  }
}

// Builds every offer hidden and hands each to the manager, which decides what to reveal for the
// creature on the stand. Select, buy and the level message lie over nearly the same spot and would
// cover one another if shown together; the advert button sits lower.
void BuildOffers(GameObject* panel, PlayerSelManager& sel) {
  GameObject* offers = &ui::Element(panel, "Offers", {1, 0}, {560, 310}, {-40, 50})->gameObject();
  Button* select = ui::MakeButton(offers, "SelectButton", "SELECT", kTop, {420, 110}, {0, -70}, ui::kGreen);
  // Select goes to the main menu, while buying below goes to the selection manager.
  OnPressMenu(select, &MainMenu::nextButton);
  sel.SelectButton = ui::Hidden(&select->gameObject());

  // The button's own caption stays empty because the word, the coin and the price are separate
  // children, set side by side.
  Button* buy = ui::MakeButton(offers, "BuyButton", "", kTop, {420, 100}, {0, -60});
  ui::Label(&buy->gameObject(), "Caption", "BUY", kCentre, {140, 100}, {-120, 0}, 40, TextAnchor::MiddleCenter, true);
  PictureBox(&buy->gameObject(), "Coin", "spin_coins", kCentre, {54, 54}, {-20, 0});
  sel.PriceText = ui::Label(&buy->gameObject(), "PriceText", "", kCentre, {170, 100}, {95, 0}, 38,
                            TextAnchor::MiddleCenter, true);
  OnPress(buy, &sel, &PlayerSelManager::Buy);
  sel.BuyButton = ui::Hidden(&buy->gameObject());

  Button* ad = ui::MakeButton(offers, "UnlockWithAdBtn", "", kTop, {420, 120}, {0, -190}, ui::kBlue);
  ui::Label(&ad->gameObject(), "Caption", "WATCH AD", kTop, {400, 50}, {0, -10}, 34, TextAnchor::MiddleCenter, true);
  sel.AdsProgressBar = ui::Bar(&ad->gameObject(), "AdsProgressBar", kBottom, {260, 22}, {-50, 24}, ui::kGold);
  // The count, the slash and the total are three texts, so the manager can change either number
  // alone. The count is aligned right and the total left, which keeps both close to the slash
  // whatever their digits.
  sel.AdsWatchedTxt = ui::Label(&ad->gameObject(), "AdsWatchedTxt", "0", kBottom, {50, 40}, {110, 15}, 28,
                                TextAnchor::MiddleRight, true);
  ui::Label(&ad->gameObject(), "Slash", "/", kBottom, {20, 40}, {145, 15}, 28, TextAnchor::MiddleCenter, true);
  sel.TotalAdsToWatchTxt = ui::Label(&ad->gameObject(), "TotalAdsToWatchTxt", "0", kBottom, {50, 40}, {180, 15},
                                     28, TextAnchor::MiddleLeft, true);
  OnPressShowUnlockAd(ad, &sel);
  sel.UnlockWithAdBtn = ui::Hidden(&ad->gameObject());

  GameObject* level = &ui::Box(offers, "UnlockWithLevelMsg", kTop, {480, 120}, {0, -80}, ui::kButtonDark)->gameObject();
  Text* caption = ui::Label(level, "Caption", "COMPLETE LEVEL", kCentre, {340, 60}, {-50, 16}, 32,
                            TextAnchor::MiddleCenter, true);
  // Lets the caption run past its 340-unit box on one line; wrapped, it would spread towards the
  // hint underneath.
  caption->horizontalOverflow = HorizontalWrap::Overflow;
  sel.UnlockLevelNumTxt = ui::Label(level, "UnlockLevelNumTxt", "", kCentre, {90, 60}, {170, 16}, 44,
                                    TextAnchor::MiddleCenter, true);
  sel.UnlockLevelNumTxt->color = ui::kGold;
  ui::Label(level, "Hint", "TO UNLOCK", kCentre, {400, 40}, {0, -32}, 26, TextAnchor::MiddleCenter);
  sel.UnlockWithLevelMsg = ui::Hidden(level);
}

void BuildBrowsing(GameObject* panel, PlayerSelManager& sel) {
  ui::Label(panel, "Title", "CHOOSE YOUR CREATURE", kTopLeft, {900, 90}, {380, -40}, 54, TextAnchor::MiddleLeft, true);
  Button* prev = ui::MakeButton(panel, "PreviousButton", "", kLeft, {130, 130}, {120, -40});
  ui::Label(&prev->gameObject(), "Caption", "<", kCentre, {130, 130}, {0, 0}, 80, TextAnchor::MiddleCenter, true);
  OnPress(prev, &sel, &PlayerSelManager::PreviousPlayer);
  sel.PreviousButton = prev;
  // Anchored to the centre and not to the right edge, where the statistics card stands, so the two
  // arrows flank the turning model.
  Button* next = ui::MakeButton(panel, "NextButton", "", kCentre, {130, 130}, {260, -40});
  ui::Label(&next->gameObject(), "Caption", ">", kCentre, {130, 130}, {0, 0}, 80, TextAnchor::MiddleCenter, true);
  OnPress(next, &sel, &PlayerSelManager::nextPlayer);
  sel.NextButton = next;
  Button* back = ui::MakeButton(panel, "BackButton", "BACK", kTopLeft, {200, 90}, {130, -70}, ui::kButtonDark);
  OnPressMenu(back, &MainMenu::BackButton);
}

void BuildPurchasePopups(GameObject* panel, PlayerSelManager& sel) {
  GameObject* warning = Popup(panel, "buyWarning", {720, 400});
  GameObject* wbox = PopupBox(warning);
  ui::Label(wbox, "Title", "NOT ENOUGH COINS", kTop, {680, 90}, {0, -70}, 50, TextAnchor::MiddleCenter, true);
  ui::Label(wbox, "Message", "Play levels, spin the wheel or claim your daily reward to earn more.", kCentre,
            {620, 100}, {0, 25}, 28, TextAnchor::MiddleCenter);
  // Hides the whole layer and not just the box, so the dimming goes with it.
  CloseButton(wbox, "CloseButton", "OK", kBottom, {220, 90}, {0, 50}, warning);
  sel.buyWarning = warning;

  GameObject* confirm = Popup(panel, "ConformPanel", {720, 380});
  GameObject* cbox = PopupBox(confirm);
  ui::Label(cbox, "Title", "UNLOCK THIS CREATURE?", kTop, {680, 90}, {0, -70}, 46, TextAnchor::MiddleCenter, true);
  sel.PrizeToUnlockTxt = ui::Label(cbox, "PrizeToUnlockTxt", "", kCentre, {600, 70}, {0, 10}, 44,
                                   TextAnchor::MiddleCenter, true);
  sel.PrizeToUnlockTxt->color = ui::kGold;
  Button* yes = ui::MakeButton(cbox, "BuyConform", "BUY", kBottom, {220, 90}, {-130, 70}, ui::kGreen);
  // Unlike NO, this button gets no closing listener here; it only calls BuyConform.
  OnPress(yes, &sel, &PlayerSelManager::BuyConform);
  CloseButton(cbox, "CloseButton", "NO", kBottom, {220, 90}, {130, 70}, confirm);
  sel.ConformPanel = confirm;
}

}  // namespace

GameObject* BuildCreatureSelectionPanel(GameObject* canvas) {
  // Comes before any building, since the boxes refer to their pictures by name, such as
  // "econ_lock" and "spin_coins".
  RegisterEconomyPictures();
  const std::vector<RosterCreature>& roster = GameEconomy().roster;
  BuildScope scope;
  // A clear layer: the 3D stand shows through, and presses stop here.
  GameObject* panel = &ui::FullPanel(canvas, "PlayerSelectionPanel", Color::Clear())->gameObject();
  ui::Hidden(panel);
  auto* sel = panel->AddComponent<PlayerSelManager>();
  // Must come before BuildStats, which attaches a status to each model this call puts in _Player.
  // Every step writes its elements into the manager's fields, so the manager has to be on the
  // panel already.
  BuildStand(panel, *sel, roster);
  BuildStats(panel, *sel, roster);
  BuildOffers(panel, *sel);
  BuildBrowsing(panel, *sel);
  // Comes last, which makes the pop-ups later siblings of the cards and buttons they have to
  // cover.
  BuildPurchasePopups(panel, *sel);
  return panel;
}

}  // namespace wr
