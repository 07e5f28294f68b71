/*
 * Answers what level or value a shape has at a given time, for note envelopes, pitch glides and
 * drawn control curves. No call changes any state, so times may be asked for in any order. The
 * note envelope uses one helper both while the key is held and to find the level its release
 * starts from.
 */
#include "content/sound/Envelopes.hpp"

#include <algorithm>
#include <cmath>

#include "content/sound/Oscillators.hpp"

namespace wr::synth {

namespace {

float LevelWhileHeld(const Adsr& e, float t) {
  // With a zero attack or decay the matching test fails, so neither division can be by zero.
  if (t < e.attack) return t / e.attack;
  const float d = t - e.attack;
  if (d < e.decay) return 1.0f - (1.0f - e.sustain) * (d / e.decay);
  return e.sustain;
}

}  // namespace

float Adsr::At(float t, float gate) const {
  if (t < 0.0f) return 0.0f;
  if (t < gate) return LevelWhileHeld(*this, t);
  // The release starts from the level reached, not from sustain. With a 0.01 attack and a gate of
  // 0.005 it fades from 0.5, which avoids a jump.
  const float held = LevelWhileHeld(*this, gate);
  const float r = t - gate;
  if (r >= release) return 0.0f;
  return held * (1.0f - r / release);
}

float Percussive(float t, float attack, float tau) {
  if (t < 0.0f) return 0.0f;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

float Glide(float t, float from, float to, float seconds) {
  if (t <= 0.0f) return from;
  if (t >= seconds) return to;
  // Equal times give equal ratios: 200 to 800 Hz passes 400 halfway. Both ends must be above zero.
  return from * std::pow(to / from, t / seconds);
}

float Curve::At(float t) const {
  if (points_.empty()) return 0.0f;
  if (t <= points_.front().first) return points_.front().second;
  if (t >= points_.back().first) return points_.back().second;
  // Finds the first point later than `t`. The end checks above guarantee that it exists and has a
  // predecessor. Two points at the same time make a step, and the later one wins.
  const auto next = std::upper_bound(points_.begin(), points_.end(), t,
                                     [](float v, const std::pair<float, float>& p) { return v < p.first; });
  const auto prev = next - 1;
  const float span = next->first - prev->first;
  const float x = span > 0.0f ? (t - prev->first) / span : 1.0f;
  return prev->second + (next->second - prev->second) * x;
}

Curve Curve::Scaled(float factor) const {
  Curve out = *this;
  for (auto& p : out.points_) p.second *= factor;
  return out;
}

float Hump(float x) {
  if (x <= 0.0f || x >= 1.0f) return 0.0f;
  // The quarter-cycle shift turns the sine into a cosine, so the hump is 0 at both ends and 1 at
  // 0.5.
  return 0.5f - 0.5f * SinCycles(x + 0.25f);
}

}  // namespace wr::synth
