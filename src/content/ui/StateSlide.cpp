/*
 * Drives a panel's anchored position from its animator's current state: Awake records the laid-out
 * place and moves the panel out of view, then Update steps amount_ toward 0 or 1 and places the
 * panel from its eased value.
 */
#include "content/ui/StateSlide.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/Time.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/ui/RectTransform.hpp"

namespace wr {

void StateSlide::Describe() {
  WR_CLASS(StateSlide)
      .WR_FIELD(shownState)
      .WR_FIELD(seconds);
}

void StateSlide::Awake() {
  animator_ = gameObject().GetComponent<Animator>();
  rect_ = gameObject().GetComponent<RectTransform>();
  if (rect_) {
    shownPosition_ = rect_->anchoredPosition;
    rect_->anchoredPosition = shownPosition_ + hiddenOffset;
  }
}

void StateSlide::Update() {
  if (!animator_ || !rect_) return;
  const float target = animator_->currentStateName() == shownState ? 1.0f : 0.0f;
  // Real time: the task panel is read while the game is paused too.
  const float step = seconds > 0.0f ? Time::unscaledDeltaTime() / seconds : 1.0f;
  // Clamping at the target stops overshoot, and a state change in mid-slide reverses from the
  // present amount: with seconds 0.3, a 0.03 s frame moves it by 0.1.
  amount_ = target > amount_ ? std::min(target, amount_ + step) : std::max(target, amount_ - step);
  // Smoothstep, slow at both ends: 0.25 becomes 0.156 and 0.5 stays 0.5.
  const float eased = amount_ * amount_ * (3.0f - 2.0f * amount_);
  rect_->anchoredPosition = shownPosition_ + hiddenOffset * (1.0f - eased);
}

}  // namespace wr
