// The HUD's panels in the menus' look: rounded shadowed cards with an emblem, an outlined
// title, shadowed buttons with icons, the reward counting up beside a coin, and the golden
// advert offer under the result panels.

#include <string>
#include <tuple>

#include "ads/RewardedAdManager.hpp"
#include "content/AudioContent.hpp"
#include "content/ads/AdsContent.hpp"
#include "content/frontend/FrontEndPictures.hpp"
#include "content/frontend/MenuWidgets.hpp"
#include "content/gameplay/GameplayHudParts.hpp"
#include "content/ui/HudKit.hpp"
#include "content/ui/HudMotion.hpp"
#include "content/ui/HudPictures.hpp"
#include "content/ui/StateSlide.hpp"
#include "frontend/StarsAnim.hpp"
#include "level/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

namespace {

using ui::Hidden;
using namespace hud;

constexpr glm::vec2 kResultSize{900, 620};
constexpr glm::vec2 kResultAt{0, 60};
constexpr glm::vec2 kLeaveSize{250, 100};

// A card with an emblem over its top edge and an outlined title under it.
GameObject* Card(GameObject* hudRoot, const std::string& name, const std::string& title, const std::string& emblem,
                 glm::vec2 size, glm::vec2 at = {0, 0}) {
  GameObject* card = &ui::CardPanel(hudRoot, name, size, at)->gameObject();
  if (!emblem.empty()) {
    ui::Box(card, "EmblemBack", kTop, {150, 150}, {0, 20}, ui::kCardColor)->picture = pictures::kRound;
    fe::Picture(card, "Emblem", emblem, kTop, {112, 112}, {0, 1});
  }
  Text* t = fe::Title(card, "Title", title, kTop, {size.x - 80, 90}, {0, emblem.empty() ? -30.0f : -100.0f}, 58);
  t->horizontalOverflow = HorizontalWrap::Wrap;
  return Hidden(card);
}

// Home and Restart (and Next) side by side along a card's bottom edge.
void LeaveButtons(GameObject* panel, GameUIManager& ui, bool withNext, GameObject** next = nullptr) {
  const float step = kLeaveSize.x + 30;
  const float left = withNext ? -step : -step * 0.5f;
  OnHudPress(ui::PanelButton(panel, "HomeButton", "HOME", hudpics::kHome, kBottom, kLeaveSize, {left, 50}),
             &ui, &GameUIManager::HomeButton);
  OnHudPress(ui::PanelButton(panel, "RestartButton", "RETRY", hudpics::kRestart, kBottom, kLeaveSize,
                             {left + step, 50}, ui::kBlue),
             &ui, &GameUIManager::RestartButton);
  if (withNext) {
    Button* b = ui::PanelButton(panel, "NextButton", "NEXT", hudpics::kNext, kBottom, kLeaveSize, {left + 2 * step, 50},
                                ui::kGreen);
    OnHudPress(b, &ui, &GameUIManager::NextButton);
    *next = &b->gameObject();
  }
}

// The HUD objects that would be pressed through a panel, taken away while it is up.
void ClearsScreen(GameObject* panel, GameObject* hudRoot) {
  auto* hide = panel->AddComponent<HideWhileShown>();
  for (const char* name :
       {"PauseButton", "TaskButton", "EatButton", "DrinkButton", "TimerBack", "TimerIcon", "TimerText"})
    if (GameObject* o = hudRoot->FindChild(name)) hide->targets.emplace_back(o);
}

void BuildPause(GameObject* hudRoot, GameUIManager& ui) {
  GameObject* pause = Card(hudRoot, "PausePanel", "PAUSED", hudpics::kPause, {760, 560});
  OnHudPress(ui::PanelButton(pause, "ResumeButton", "RESUME", hudpics::kPlay, kCentre, {400, 120}, {0, 10},
                             ui::kGreen),
             &ui, &GameUIManager::ResumeButton);
  LeaveButtons(pause, ui, false);
  ui.PausePanel = pause;
}

// Three stars under the title that pop in one by one, each with its chime, when the panel opens.
// They stand clear of the title's letters, with the reward line a little lower to make room.
void StarRow(GameObject* panel) {
  GameObject* row = &ui::Element(panel, "StarRow", kTop, {300, 64}, {0, -172})->gameObject();
  auto* anim = row->AddComponent<StarsAnim>();
  for (int i = 0; i < 3; ++i) {
    Image* star = fe::Picture(row, "Star" + std::to_string(i + 1), pictures::kStar, kCentre, {56, 56},
                              {-80.0f + 80.0f * static_cast<float>(i), i == 1 ? 4.0f : 0.0f});
    AudioSource* sound = AddEffectSource(star->gameObject(), "StarChime", 0.8f, false);
    sound->pitch = 1.0f + 0.12f * static_cast<float>(i);
    anim->Stars.push_back(sound);
  }
}

void BuildResults(GameObject* hudRoot, GameUIManager& ui) {
  GameObject* complete = Card(hudRoot, "LevelCompletePanel", "LEVEL COMPLETE", hudpics::kTrophy, kResultSize, kResultAt);
  StarRow(complete);
  ui.TotalRewardText = ui::RewardCounter(complete, {0, 0});
  GameObject* next = nullptr;
  LeaveButtons(complete, ui, true, &next);
  ui.NextLevelButton = next;
  ui.LevelCompletePanel = complete;

  GameObject* failed = Card(hudRoot, "LevelFailedPanel", "", hudpics::kSkull, kResultSize, kResultAt);
  ui.FailTxt = failed->FindChild("Title")->GetComponent<Text>();
  ui.LevelFailRewardText = ui::RewardCounter(failed, {0, 20});
  LeaveButtons(failed, ui, false);
  ui.LevelFailedPanel = failed;

  GameObject* freeEnd = Card(hudRoot, "FreeModeCompletePanel", "", hudpics::kTrophy, kResultSize, kResultAt);
  ui.LevelCompleteText = freeEnd->FindChild("Title")->GetComponent<Text>();
  ui.FreeMTotalReward = ui::RewardCounter(freeEnd, {0, 20});
  LeaveButtons(freeEnd, ui, false);
  ui.FreeModeCompletePanel = freeEnd;
  for (GameObject* panel : {complete, failed, freeEnd}) ClearsScreen(panel, hudRoot);

  // The multiplier offers sit under whichever result panel is up: a golden button apart from
  // the panel's own. Each asks the scene's rewarded advert for its reward number: 1 doubles
  // the level reward, 2 triples it.
  auto* rewarded = BuildRewardedAds(hudRoot)->GetComponent<RewardedAdManager>();
  const float below = kResultAt.y - kResultSize.y * 0.5f - 75;
  for (const auto& [name, caption, rewardNum] : {std::tuple{"Reward2xButton", "×2 COINS", 1},
                                                 std::tuple{"Reward3xButton", "×3 COINS", 2}}) {
    Button* offer = ui::PanelButton(hudRoot, name, caption, pictures::kVideo, kCentre, {440, 110}, {0, below},
                                    ui::kOfferGold);
    offer->gameObject().AddComponent<Pulse>()->amplitude = 0.05f;
    Ref<RewardedAdManager> loader(rewarded);
    offer->onClick.AddListener([loader, num = rewardNum] {
      if (loader) loader->ShowRewardedAd(num);
    });
    ui.RewardBtns.push_back(Hidden(&offer->gameObject()));
  }
}

void BuildObjectives(GameObject* hudRoot, GameUIManager& ui, GameManager& flow) {
  // A little below the middle, so its emblem keeps clear of the countdown stepped down under a
  // top banner on a short screen.
  GameObject* freeStart = Card(hudRoot, "FreeModeObjectivePanel", "FREE MODE", hudpics::kScroll, {900, 500}, {0, -50});
  ui::Label(freeStart, "Objective", "Roam, hunt and survive for twenty minutes.", kCentre, {760, 150}, {0, -10}, 42,
            TextAnchor::MiddleCenter);
  Button* ok = ui::PanelButton(freeStart, "OkButton", "OK", hudpics::kPlay, kBottom, {260, 100}, {0, 50}, ui::kGreen);
  OnHudPress(ok, &flow, &GameManager::OnfreeModeStartOkButton);
  Ref<GameObject> panelRef(freeStart);
  ok->onClick.AddListener([panelRef] {
    if (panelRef) panelRef->SetActive(false);
  });
  ui.FreeModeObjectivePanel = freeStart;

  // Shown over the opening flight: low on the screen, so the flight stays in view.
  GameObject* objective = Card(hudRoot, "StartObjectivePanel", "OBJECTIVE", "", {1100, 300}, {0, -300});
  ui.StartObjectiveText = ui::Label(objective, "StartObjectiveText", "", kCentre, {1000, 150}, {0, -50}, 40,
                                    TextAnchor::MiddleCenter);
  ui.StartObjectivePanel = objective;

  Image* task = ui::CardPanel(hudRoot, "TaskDetailPanel", {600, 200}, {0, 0});
  task->gameObject().GetComponent<RectTransform>()->Place(kTopRight, {600, 200}, {-40, -170});
  ui.TaskDetailPanel = task->gameObject().AddComponent<Animator>("task_panel");
  // Out past the right edge until a task button opens it for a few seconds.
  task->gameObject().AddComponent<StateSlide>()->hiddenOffset = {900, 0};
  fe::Picture(&task->gameObject(), "Icon", hudpics::kScroll, kLeft, {96, 96}, {30, 0});
  ui.TaskdetailsText = ui::Label(&task->gameObject(), "TaskdetailsText", "", kCentre, {440, 170}, {55, 0}, 36,
                                 TextAnchor::MiddleCenter);
}

}  // namespace

void BuildHudPanels(GameObject* hudRoot, GameUIManager& ui, GameManager& flow) {
  BuildObjectives(hudRoot, ui, flow);
  BuildPause(hudRoot, ui);
  BuildResults(hudRoot, ui);
}

}  // namespace wr
