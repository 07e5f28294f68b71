#pragma once
// An easing curve: key frames with a value and in/out slopes, evaluated by cubic Hermite
// interpolation between neighbouring keys and held flat outside the first and last key.
// Used where a value follows a designed shape over normalised time (the prize wheel's spin).
//
// Data form, for curves kept in data files: {"keys": [{"time": 0, "value": 0, "inTangent": 0,
// "outTangent": 0}, ...]} (tangents optional, 0 when absent), or a preset name:
// "EaseInOut" or "Linear".

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace wr {

struct Keyframe {
  float time = 0.0f;        // where the key sits
  float value = 0.0f;       // the curve's value there
  float inTangent = 0.0f;   // slope arriving at the key (value per unit of time)
  float outTangent = 0.0f;  // slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted by time on the way in

  // Flat slopes at both ends: slow start, slow finish.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // A straight line between the two keys.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // The curve's value at `time`; 0 for a curve without keys.
  float Evaluate(float time) const;

  void AddKey(Keyframe key);
  const std::vector<Keyframe>& keys() const { return keys_; }

  // Reads the data form above; on a fault returns false with "<field>: expected ..." in `error`.
  static bool FromJson(const nlohmann::json& value, const std::string& field, AnimationCurve& out, std::string& error);

 private:
  std::vector<Keyframe> keys_;  // ascending time
};

}  // namespace wr
