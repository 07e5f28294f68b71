/*
 * Drives small HUD animations from per-frame updates, each behaviour changing the image, text or
 * scale of its own object. BarTrail and CountUp follow another widget and look up their own
 * component on first use. The ones that play on appearing rewind their clock in OnEnable. BarTrail
 * and FadeOut run on game time, while CountUp, Pulse and PopIn use unscaled time and so keep
 * moving when the game is paused.
 */
#include "content/ui/HudMotion.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/Reflection.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

namespace {
void SetScale(GameObject& o, float s) { o.transform().SetLocalScale(glm::vec3(s, s, 1.0f)); }

// The whole string has to be a number: "250" passes, while "", "x2", "2.5" and values too large
// for long long are refused.
bool ParseWhole(const std::string& s, double& out) {
  long long v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return false;
  out = static_cast<double>(v);
  return true;
}
}  // namespace

void BarTrail::Describe() {
  WR_CLASS(BarTrail)
      .WR_FIELD(target)
      .WR_FIELD(hold)
      .WR_FIELD(drainPerSecond);
}

// Runs after the Update calls, so it sees a fill they changed in the same frame.
void BarTrail::LateUpdate() {
  if (!own_) own_ = gameObject().GetComponent<Image>();
  const Image* bar = target.get();
  if (!own_ || !bar) return;
  const float goal = bar->fillAmount(), now = own_->fillAmount();
  if (goal >= now) {
    own_->SetFillAmount(goal);
    held_ = 0;
    return;
  }
  held_ += Time::deltaTime();
  // A drop from 0.9 to 0.6 holds for 0.35 s, then drains in 0.5 s. A second hit meanwhile does not
  // restart the hold.
  if (held_ < hold) return;
  own_->SetFillAmount(std::max(goal, now - drainPerSecond * Time::deltaTime()));
}

void CountUp::Describe() {
  WR_CLASS(CountUp).WR_FIELD(source).WR_FIELD(seconds);
}

void CountUp::OnEnable() {
  shown_ = from_ = to_ = 0;
  t_ = 0;
  // Draws at once, so the last count is not seen for a frame.
  Update();
}

void CountUp::Update() {
  if (!own_) own_ = gameObject().GetComponent<Text>();
  const Text* src = source.get();
  if (!own_ || !src) return;
  double value = 0;
  if (!ParseWhole(src->text(), value)) {
    own_->SetText(src->text());
    return;
  }
  // Continues from the number on screen: a reward doubled from 100 to 200 counts on from 100.
  if (value != to_) {
    from_ = shown_;
    to_ = value;
    t_ = 0;
  }
  t_ += Time::unscaledDeltaTime();
  const float k = seconds > 0 ? std::clamp(t_ / seconds, 0.0f, 1.0f) : 1.0f;
  // Halfway through the time this is 0.875, so a count to 200 shows 175.
  const float eased = 1.0f - (1.0f - k) * (1.0f - k) * (1.0f - k);  // fast, then settling
  shown_ = from_ + (to_ - from_) * eased;
  own_->SetText(std::to_string(static_cast<long long>(std::llround(shown_))));
}

void Pulse::Describe() {
  WR_CLASS(Pulse).WR_FIELD(amplitude).WR_FIELD(period);
}

void Pulse::Update() {
  const float phase = period > 0 ? Time::unscaledTime() / period : 0.0f;
  // The sine is lifted to 0..2 and halved, so the scale runs from 1 to 1 + amplitude and never
  // below 1.
  SetScale(gameObject(), 1.0f + amplitude * 0.5f * (1.0f + std::sin(phase * 6.2831853f)));
}

void PopIn::Describe() { WR_CLASS(PopIn).WR_FIELD(seconds); }

void PopIn::OnEnable() {
  t_ = 0;
  // Matches the curve in Update at k = 0, where 1 - 0.6 gives 0.4, so the first step does not
  // jump.
  SetScale(gameObject(), 0.4f);
}

void PopIn::Update() {
  if (t_ >= seconds) return;
  t_ += Time::unscaledDeltaTime();
  const float k = seconds > 0 ? std::clamp(t_ / seconds, 0.0f, 1.0f) : 1.0f;
  // Overshoots to about 1.15 at two thirds of the way, then settles at 1.
  const float s = 1.0f + 0.6f * std::sin(k * 3.1415926f) * (1.0f - k) - 0.6f * (1.0f - k) * (1.0f - k);
  SetScale(gameObject(), k >= 1.0f ? 1.0f : s);
}

void FadeOut::Describe() {
  WR_CLASS(FadeOut).WR_FIELD(seconds).WR_FIELD(startAlpha);
}

void FadeOut::OnEnable() {
  t_ = 0;
  if (!own_) own_ = gameObject().GetComponent<Image>();
  if (own_) own_->color.a = startAlpha;
}

void FadeOut::Update() {
  if (!own_) return;
  t_ += Time::deltaTime();
  const float k = seconds > 0 ? std::clamp(t_ / seconds, 0.0f, 1.0f) : 1.0f;
  // Squaring k keeps the flash strong at first: at half time three quarters of startAlpha remain.
  own_->color.a = startAlpha * (1.0f - k * k);
}

void HideWhileShown::Describe() { WR_CLASS(HideWhileShown).WR_FIELD(targets); }

void HideWhileShown::OnEnable() {
  for (const Ref<GameObject>& t : targets)
    if (t) t->SetActive(false);
}

}  // namespace wr
