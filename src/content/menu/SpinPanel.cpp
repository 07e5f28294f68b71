// The spin panel: the prize wheel of drawn segments with their labels and pictures, the pegs
// and the ticking pointer (2D triggers), the free, advert and paid spin buttons, the countdown
// to the next free spin, the prize panel and the not-enough-coins message.
//
// The returned root stays active and carries the SpinManager, so the free-spin timer (and the
// menu's spin-entry text the menu hands it) follows the clock while the panel itself is closed;
// OpenSpinPanel and CloseSpinPanel show and hide the panel inside it.

#include <cmath>
#include <numbers>

#include "content/EconomyData.hpp"
#include "content/menu/MenuPanels.hpp"
#include "content/menu/PanelKit.hpp"
#include "content/ui/UiKit.hpp"
#include "economy/SpinManager.hpp"
#include "economy/SpinWheel.hpp"
#include "economy/SpinWheelArrow.hpp"
#include "platform/Engine.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/physics2d/Physics2DWorld.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

namespace {

using namespace econ;

constexpr float kWheelSize = 600;  // canvas units across the segments

// A point `radius` from the wheel's centre, `degrees` clockwise from the top.
glm::vec2 OnWheel(float radius, float degrees) {
  const float a = degrees * std::numbers::pi_v<float> / 180.0f;
  return {radius * std::sin(a), radius * std::cos(a)};
}

void Turn(GameObject* o, float clockwiseDegrees) { o->transform().SetLocalEulerAngles({0, 0, -clockwiseDegrees}); }

SpinWheel* BuildWheel(GameObject* area, const SpinData& data) {
  Image* rim = ui::Box(area, "Rim", kCentre, glm::vec2(kWheelSize + 50), {0, 0}, ui::kGold);
  rim->picture = "econ_disc";
  rim->raycastTarget = false;
  const int count = static_cast<int>(data.prizes.size());
  Image* face = ui::Box(area, "Wheel", kCentre, glm::vec2(kWheelSize), {0, 0}, Color::White());
  face->picture = WheelPicture(count);
  face->raycastTarget = false;
  GameObject* wheel = &face->gameObject();
  auto* spin = wheel->AddComponent<SpinWheel>();
  spin->paidSpinCost = data.paidSpinCost;
  spin->prize = data.prizes;
  spin->animationCurves = data.curves;
  const float per = count > 0 ? static_cast<float>(360 / count) : 0.0f;
  for (int i = 0; i < count; ++i) {
    GameObject* seg = &ui::Element(wheel, "Segment" + std::to_string(i), kCentre, {170, 230},
                                   OnWheel(kWheelSize * 0.33f, i * per))->gameObject();
    Turn(seg, i * per);
    // The picture near the rim, the label inward of it in a box narrow enough for the wedge at
    // that radius: longer prizes wrap to two short lines instead of running into their neighbours.
    auto* picture = ui::Box(seg, "Picture", kCentre, {72, 72}, {0, 64}, Color::White());
    picture->raycastTarget = false;
    spin->_rewardSprites.push_back(picture);
    Text* label = ui::Label(seg, "Label", "", kCentre, {104, 72}, {0, -20}, 24, TextAnchor::MiddleCenter, true);
    spin->_rewardTexts.push_back(label);
    // The pegs sit on the lines between segments; the pointer ticks on each.
    Image* peg = ui::Box(wheel, "Peg" + std::to_string(i), kCentre, {22, 22},
                         OnWheel(kWheelSize * 0.5f - 14, (i + 0.5f) * per), {1.0f, 0.95f, 0.8f, 1.0f});
    peg->picture = "econ_disc";
    peg->raycastTarget = false;
    peg->gameObject().tag = "SpinSound";
    auto* pegShape = peg->gameObject().AddComponent<Collider2D>();
    pegShape->radius = 11;
    pegShape->isTrigger = true;
  }
  Image* hub = ui::Box(area, "Hub", kCentre, {110, 110}, {0, 0}, ui::kGold);
  hub->picture = "econ_disc";
  hub->raycastTarget = false;

  Image* pointer = ui::Box(area, "Pointer", kCentre, {72, 96}, {0, kWheelSize * 0.5f + 12}, Color::White());
  pointer->picture = "econ_pointer";
  pointer->raycastTarget = false;
  pointer->gameObject().AddComponent<SpinWheelArrow>();
  auto* tip = pointer->gameObject().AddComponent<Collider2D>();
  tip->shape = Shape2D::Box;
  tip->size = {24, 40};
  tip->offset = {0, -30};
  tip->isTrigger = true;
  return spin;
}

void BuildPrizePopups(GameObject* panel, SpinWheel& wheel) {
  GameObject* prize = Popup(panel, "rewardPanel", {700, 520});
  GameObject* box = PopupBox(prize);
  ui::Label(box, "Title", "YOU WON", kTop, {640, 90}, {0, -70}, 56, TextAnchor::MiddleCenter, true);
  auto* picture = ui::Box(box, "rewardPanelsprite", kCentre, {160, 160}, {0, 40}, Color::White());
  picture->raycastTarget = false;
  wheel.rewardPanelsprite = picture;
  // The prize's name has a band of its own between the picture and the button.
  wheel.rewardPaneltext = ui::Label(box, "rewardPaneltext", "", kCentre, {640, 70}, {0, -85}, 46,
                                    TextAnchor::MiddleCenter, true);
  wheel.rewardPaneltext->color = ui::kGold;
  CloseButton(box, "CloseButton", "COLLECT", kBottom, {260, 90}, {0, 40}, prize);
  wheel.rewardPanel = prize;

  GameObject* poor = Popup(panel, "notEnoughCoins", {700, 360});
  GameObject* pbox = PopupBox(poor);
  ui::Label(pbox, "Title", "NOT ENOUGH COINS", kTop, {640, 90}, {0, -70}, 50, TextAnchor::MiddleCenter, true);
  ui::Label(pbox, "Message", "A spin costs 100 coins.", kCentre, {600, 60}, {0, 0}, 30, TextAnchor::MiddleCenter);
  CloseButton(pbox, "CloseButton", "OK", kBottom, {220, 90}, {0, 60}, poor);
  wheel.notEnoughCoins = poor;
}

void BuildSpinButtons(GameObject* panel, SpinManager& spin) {
  GameObject* side = &ui::Element(panel, "SpinButtons", kRight, {620, 700}, {-100, -40})->gameObject();
  ui::Label(side, "TimerCaption", "NEXT FREE SPIN", kTop, {600, 50}, {0, -40}, 32, TextAnchor::MiddleCenter);
  spin.timeText = ui::Label(side, "timeText", "", kTop, {600, 80}, {0, -100}, 54, TextAnchor::MiddleCenter, true);
  Button* free = ui::MakeButton(side, "FreeSpinBtn", "FREE SPIN", kCentre, {440, 130}, {0, 0}, ui::kGreen);
  OnPress(free, &spin, &SpinManager::UseFreeSpin);
  spin.FreeSpinBtn = &free->gameObject();
  Button* paid = ui::MakeButton(side, "SpinBtn", "", kCentre, {440, 130}, {0, 60});
  ui::Label(&paid->gameObject(), "Caption", "SPIN", kCentre, {160, 130}, {-110, 0}, 44, TextAnchor::MiddleCenter, true);
  PictureBox(&paid->gameObject(), "Coin", "spin_coins", kCentre, {60, 60}, {10, 0});
  ui::Label(&paid->gameObject(), "Price", std::to_string(GameEconomy().spin.paidSpinCost), kCentre, {140, 130}, {110, 0},
            44, TextAnchor::MiddleCenter, true);
  OnPress(paid, &spin, &SpinManager::UsePaidSpin);
  spin.SpinBtn = ui::Hidden(&paid->gameObject());
  Button* ad = ui::MakeButton(side, "AdSpinBtn", "WATCH AD TO SPIN", kCentre, {560, 130}, {0, -110}, ui::kBlue);
  OnPressShowRewardedAd(ad, 4);
  spin.AdSpinBtn = ui::Hidden(&ad->gameObject());
}

}  // namespace

GameObject* BuildSpinPanel(GameObject* canvas) {
  RegisterEconomyPictures();
  Physics2DWorld::Install();  // the pointer's triggers
  const SpinData& data = GameEconomy().spin;
  BuildScope scope;
  GameObject* root = &ui::Stretched(canvas, "SpinPanel")->gameObject();
  auto* spin = root->AddComponent<SpinManager>();
  spin->TimeToOpen = static_cast<float>(data.freeSpinHours * 3600.0 * 1000.0);
  GameObject* panel = ui::Hidden(&ui::FullPanel(root, "Panel", {0.08f, 0.06f, 0.04f, 0.94f})->gameObject());
  spin->_spinPanel = panel;
  ui::Label(panel, "Title", "SPIN THE WHEEL", kTop, {1000, 100}, {0, -80}, 64, TextAnchor::MiddleCenter, true);
  GameObject* area = &ui::Element(panel, "WheelArea", kCentre, glm::vec2(kWheelSize + 60), {-330, -70})->gameObject();
  spin->_spinWheel = BuildWheel(area, data);
  BuildSpinButtons(panel, *spin);
  Button* close = ui::MakeButton(panel, "CloseSpinPanel", "BACK", kTopLeft, {200, 90}, {130, -70}, ui::kButtonDark);
  OnPress(close, spin, &SpinManager::CloseSpinPanel);
  BuildPrizePopups(panel, *spin->_spinWheel);
  return root;
}

}  // namespace wr
