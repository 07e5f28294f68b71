/*
 * Draws one day of the reward calendar. Start writes the texts that do not change; UpdateInfo
 * compares this day's id with the available one and picks one of three looks.
 */
#include "economy/DailyReward.hpp"

#include <string>

#include "audio/SceneCalls.hpp"
#include "platform/Reflection.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

namespace {
constexpr Color kYellow{1.0f, 0.92f, 0.016f, 1.0f};
}  // namespace

void DailyReward::Describe() {
  WR_CLASS(DailyReward)
      .WR_FIELD(rewardText)
      .WR_FIELD(dayText)
      .WR_FIELD(rewardCount)
      .WR_FIELD(id)
      .WR_FIELD(xlock)
      .WR_FIELD(hint)
      .WR_FIELD(tickmark)
      .WR_OP(Available)
      .WR_OP(Claimed)
      .WR_OP(Locked);
}

void DailyReward::Start() {
  if (rewardText) {
    const std::string count = std::to_string(rewardCount);
    rewardText->SetText("+" + count);
  }
  // Ids count from 0, so id 0 reads "DAY 1".
  if (dayText) dayText->SetText("DAY " + std::to_string(id + 1));
}

void DailyReward::UpdateInfo(int availableReward) {
  // Reset first because Claimed and Locked leave the outline alone; an earlier yellow would
  // otherwise remain.
  if (auto* outline = gameObject().GetComponent<Outline>()) {
    outline->effectColor = Color::White();
    outline->effectDistance = {-2, -2};
  }
  // With 2 available, ids 0 and 1 are claimed and 3 onward are locked.
  if (id == availableReward)
    Available();
  else if (id < availableReward)
    Claimed();
  else
    Locked();
}

void DailyReward::Available() {
  if (auto* outline = gameObject().GetComponent<Outline>()) {
    outline->effectColor = kYellow;
    outline->effectDistance = {-3, -3};
  }
  // Each look sets all three marks, so it can follow any other.
  Show(xlock, false);
  Show(hint, true);
  Show(tickmark, false);
}

void DailyReward::Claimed() {
  Show(xlock, false);
  Show(hint, false);
  Show(tickmark, true);
}

void DailyReward::Locked() {
  Show(xlock, true);
  Show(hint, false);
  Show(tickmark, false);
}

}  // namespace wr
