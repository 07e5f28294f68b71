// The daily-reward panel: seven day cards in a row, the claim button or the countdown to the
// next claim, and the reward chest that counts the day's coins into the wallet.

#include "content/EconomyData.hpp"
#include "content/menu/MenuPanels.hpp"
#include "content/menu/PanelKit.hpp"
#include "content/ui/UiKit.hpp"
#include "economy/CurrencyUi.hpp"
#include "economy/DailyReward.hpp"
#include "economy/DailyRewardManager.hpp"
#include "economy/RewardBox.hpp"
#include "frontend/MainMenu.hpp"
#include "platform/Engine.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

namespace {

using namespace econ;

// Builds one day's card and hands its parts to the DailyReward component on it. The day and reward
// texts start empty, and the glow, tick and lock start hidden. The id counts from 0 while the
// object's name counts from 1, so id 0 is "Day1".
DailyReward* Card(GameObject* row, int id, int amount) {
  // 3 is the middle id of seven, which centres the row: id 0 lands at -705, id 3 at 0 and id 6 at
  // 705. Cards 215 wide on a step of 235 leave a gap of 20.
  const float x = (id - 3) * 235.0f;
  Image* face = ui::Box(row, "Day" + std::to_string(id + 1), kCentre, {215, 300}, {x, 0}, ui::kButtonDark);
  GameObject* o = &face->gameObject();
  o->AddComponent<Outline>();
  auto* card = o->AddComponent<DailyReward>();
  card->id = id;
  card->rewardCount = amount;
  // Larger than the 215 by 300 face, so the glow reaches 17.5 past each side and 15 past the top
  // and bottom.
  card->hint = ui::Hidden(PictureBox(o, "hint", "econ_glow", kCentre, {250, 330}, {0, 0}));
  card->dayText = ui::Label(o, "dayText", "", kTop, {200, 50}, {0, -36}, 32, TextAnchor::MiddleCenter, true);
  PictureBox(o, "Coin", "spin_coins", kCentre, {110, 110}, {0, 10});
  card->rewardText = ui::Label(o, "rewardText", "", kBottom, {200, 50}, {0, 44}, 34, TextAnchor::MiddleCenter, true);
  card->rewardText->color = ui::kGold;
  // The tick and the lock below take the same corner and size, so they are meant to be shown one
  // at a time.
  card->tickmark = ui::Hidden(PictureBox(o, "tickmark", "econ_tick", kTopRight, {60, 60}, {18, 18}));
  card->xlock = ui::Hidden(PictureBox(o, "xlock", "econ_lock", kTopRight, {60, 60}, {18, 18}));
  return card;
}

// Builds the reward popup under the daily panel. The RewardBox component sits on the popup's outer
// layer, while the pictures and texts it drives are children of the inner box.
RewardBox* BuildChest(GameObject* panel) {
  GameObject* layer = Popup(panel, "RewardBox", {900, 640});
  GameObject* box = PopupBox(layer);
  auto* chest = layer->AddComponent<RewardBox>();
  ui::Label(box, "Title", "YOUR REWARD", kTop, {800, 90}, {0, -60}, 54, TextAnchor::MiddleCenter, true);
  chest->highlightCash = ui::Hidden(PictureBox(box, "highlightCash", "econ_glow", kCentre, {380, 380}, {0, 90}));
  GameObject* art = PictureBox(box, "Chest", "econ_chest", kCentre, {230, 230}, {0, 90});
  art->AddComponent<Animator>("reward_chest");
  // The three reward pictures share one spot left of the amount and all start hidden, so the one
  // shown tells what the number beside it counts.
  chest->CoinsCard = ui::Hidden(PictureBox(box, "CoinsCard", "spin_coins", kCentre, {100, 100}, {-110, -80}));
  chest->XpCard = ui::Hidden(PictureBox(box, "XpCard", "spin_xp", kCentre, {100, 100}, {-110, -80}));
  chest->CharacterCard = ui::Hidden(PictureBox(box, "CharacterCard", "econ_lock", kCentre, {100, 100}, {-110, -80}));
  chest->cardsFoundText = ui::Label(box, "cardsFoundText", "", kCentre, {300, 100}, {100, -80}, 72,
                                    TextAnchor::MiddleLeft, true);
  chest->cardsFoundText->color = ui::kGold;
  ui::Label(box, "TotalLabel", "TOTAL", kCentre, {140, 50}, {-210, -170}, 28, TextAnchor::MiddleLeft);
  chest->TotalCashText = ui::Label(box, "TotalCashText", "", kCentre, {200, 50}, {-40, -170}, 34,
                                   TextAnchor::MiddleLeft, true);
  // A second total on the same line: the first ends at -40 + 100 = 60 and this one starts at 170 -
  // 100 = 70, so the two can be read side by side.
  chest->TotalCashText2 = ui::Label(box, "TotalCashText2", "", kCentre, {200, 50}, {170, -170}, 34,
                                    TextAnchor::MiddleLeft, true);
  chest->TotalCashText2->color = ui::kGreen;
  Button* ok = ui::MakeButton(box, "OkBtn", "OK", kBottom, {240, 90}, {0, 30}, ui::kGreen);
  OnPress(ok, chest, &RewardBox::OK);
  // Hidden after its press is bound, so the popup cannot be dismissed with it until something
  // shows the button.
  chest->OkBtn = ui::Hidden(&ok->gameObject());
  return chest;
}

}  // namespace

GameObject* BuildDailyRewardPanel(GameObject* canvas) {
  // Comes before the cards and the chest, which name their pictures by string.
  RegisterEconomyPictures();
  BuildScope scope;
  GameObject* panel = &ui::FullPanel(canvas, "DailyRewardPanel", ui::kPanel)->gameObject();
  auto* daily = panel->AddComponent<DailyRewardManager>();
  ui::Label(panel, "Title", "DAILY REWARD", kTop, {1000, 100}, {0, -90}, 64, TextAnchor::MiddleCenter, true);
  ui::Label(panel, "Subtitle", "Come back every day: the rewards grow until day 7.", kTop, {1200, 50}, {0, -160},
            30, TextAnchor::MiddleCenter);
  GameObject* row = &ui::Element(panel, "Cards", kCentre, {1650, 320}, {0, 40})->gameObject();
  const std::vector<int>& amounts = GameEconomy().dailyAmounts;
  // Cards are added in id order, so the position in _dailyRewards equals the card's id. The number
  // of cards follows the economy data; seven span -812.5 to 812.5, just inside the row's width of
  // 1650.
  for (int id = 0; id < static_cast<int>(amounts.size()); ++id) daily->_dailyRewards.push_back(Card(row, id, amounts[id]));

  Button* claim = ui::MakeButton(panel, "ClaimBtn", "CLAIM", kBottom, {360, 120}, {0, 170}, ui::kGreen);
  OnPress(claim, daily, &DailyRewardManager::Claim);
  daily->ClaimBtn = &claim->gameObject();
  // Takes the same place above the bottom edge as the claim button, which starts shown while this
  // starts hidden; the manager holds both so that one can replace the other.
  GameObject* wait = ui::Hidden(&ui::Element(panel, "reaminigTime", kBottom, {700, 120}, {0, 170})->gameObject());
  ui::Label(wait, "Caption", "NEXT REWARD IN", kTop, {700, 44}, {0, 0}, 30, TextAnchor::MiddleCenter);
  daily->TimeRemainingText = ui::Label(wait, "TimeRemainingText", "", kBottom, {700, 70}, {0, 0}, 48,
                                       TextAnchor::MiddleCenter, true);
  daily->reaminigTime = wait;

  Button* back = ui::MakeButton(panel, "DailyRewardBack", "BACK", kTopLeft, {200, 90}, {130, -70}, ui::kButtonDark);
  // Back has two listeners with opposite conditions: this one needs a main menu and lets it do the
  // closing, and the one below acts only when there is none.
  back->onClick.AddListener([] {
    if (MainMenu* m = MainMenu::instance.get()) m->DailyRewardBack();
  });
  // Pressed while the menu is not there (a test of the panel alone), it still closes.
  Ref<GameObject> self(panel);
  // Captures a Ref and tests it at the press instead of keeping the bare panel pointer.
  back->onClick.AddListener([self] {
    if (!MainMenu::instance && self) self->SetActive(false);
  });
  // The chest is a child of the panel, so it is shown only while the panel is.
  daily->_Rewardbox = BuildChest(panel);
  return panel;
}

}  // namespace wr
