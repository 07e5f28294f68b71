/*
 * Builds, samples and parses curves held as a list of keys in ascending time. The constructor
 * sorts and AddKey inserts in place, and Evaluate depends on that order for its binary search. The
 * presets and FromJson go through the same constructor, so their keys may arrive in any order.
 */
#include "platform/anim/AnimationCurve.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <nlohmann/json.hpp>

namespace wr {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // A stable sort keeps keys that share a time in the order given. Between the curve's ends such a
  // pair makes a step: the first is approached from the left, the second holds from that time on.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero below. With flat keys the curve gives valueStart up to that
  // time and valueEnd after it.
  if (timeStart == timeEnd) return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  // The same slope at both ends reduces the cubic to a line: from (0, 0) to (2, 6) the slope is 3
  // and time 1 gives 3.
  return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

void AnimationCurve::AddKey(Keyframe key) {
  // A new key goes after existing ones of the same time, as the constructor's sort would place it.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN lands here too
  if (time >= keys_.back().time) return keys_.back().value;
  // Time now lies strictly between the first and last key, so both `next` and the key before it
  // exist.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  // Hermite basis; the slopes are per unit of time, so they scale by the span.
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

// `out` is assigned only on success; on a fault the caller's curve stays as it was.
bool AnimationCurve::FromJson(const nlohmann::json& v, const std::string& field, AnimationCurve& out,
                              std::string& error) {
  if (v.is_string()) {
    const std::string name = v.get<std::string>();
    if (name == "EaseInOut") out = EaseInOut(0, 0, 1, 1);
    else if (name == "Linear") out = Linear(0, 0, 1, 1);
    else return error = field + ": expected \"EaseInOut\", \"Linear\" or {\"keys\": [...]}", false;
    return true;
  }
  if (!v.is_object() || !v.contains("keys") || !v["keys"].is_array() || v["keys"].empty())
    return error = field + ": expected \"EaseInOut\", \"Linear\" or {\"keys\": [...]} with at least one key", false;
  std::vector<Keyframe> keys;
  for (std::size_t i = 0; i < v["keys"].size(); ++i) {
    const nlohmann::json& k = v["keys"][i];
    // Names the faulty key in messages, such as "spin.keys[2].time: expected a number".
    const std::string at = field + ".keys[" + std::to_string(i) + "]";
    if (!k.is_object()) return error = at + ": expected {\"time\": t, \"value\": v}", false;
    Keyframe key;
    for (auto [name, slot, required] : {std::tuple{"time", &key.time, true}, std::tuple{"value", &key.value, true},
                                        std::tuple{"inTangent", &key.inTangent, false},
                                        std::tuple{"outTangent", &key.outTangent, false}}) {
      if (!k.contains(name)) {
        if (required) return error = at + "." + name + ": expected a number", false;
        continue;
      }
      if (!k[name].is_number() || !std::isfinite(k[name].get<double>()))
        return error = at + "." + name + ": expected a number", false;
      *slot = k[name].get<float>();
    }
    keys.push_back(key);
  }
  out = AnimationCurve(std::move(keys));
  return true;
}

}  // namespace wr
