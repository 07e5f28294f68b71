#pragma once
// The countdown of the gameplay scene. Its state is class-wide so the level flow, the objectives,
// the tutorial and the result sequences can set, start, stop and read it without a reference.
// A running count that reaches 1 s ends the play: a career level fails, free mode ends.

#include <string>

#include "platform/Behaviour.hpp"

namespace wr {

class Text;

class TimeManager : public Behaviour {
 public:
  static inline float TotalTime = 0;       // seconds left; set before the count starts; 0 at time-out
  static inline bool IstimeStart = false;  // the count is running
  static inline float RemainingTime = 0;   // seconds after the latest counting frame

  Ref<Text> TimerText;  // shows the count as "mm : ss"

  // "0" before minutes up to 9, at least two minute digits, " : ", two second digits.
  static std::string ConvertTime(float t);

  static void Describe();
  void Start() override;
  void Update() override;
};

}  // namespace wr
