#pragma once
// The game clock, read by behaviours. The live engine owns it and writes it once per frame and
// per fixed step; with no engine running the clock reads as stopped at zero.

#include <cstdint>

namespace wr {

struct TimeState {
  double deltaTime = 0;          // scaled seconds of this frame (0.02 inside a fixed step)
  double unscaledDeltaTime = 0;  // real seconds of this frame, clamped
  double time = 0;               // scaled seconds since the engine started
  double unscaledTime = 0;       // sum of clamped real frame times
  double realtime = 0;           // sum of unclamped real frame times
  double timeScale = 1;          // 1 in play, 0 while paused
  double fixedAccumulator = 0;   // scaled seconds not yet consumed by fixed steps
  std::int64_t frameCount = 0;   // frames begun
  bool inFixedStep = false;      // true while FixedUpdate and physics run
};

class Time {
 public:
  static constexpr double kFixedDeltaTime = 0.02;   // seconds of scaled time per physics step
  static constexpr double kMaxFrameTime = 1.0 / 3;  // longer real frames are clamped to this

  static float deltaTime() { return static_cast<float>(S().deltaTime); }         // scaled, 0.02 in fixed steps
  static float unscaledDeltaTime() { return static_cast<float>(S().unscaledDeltaTime); }
  static float fixedDeltaTime() { return static_cast<float>(kFixedDeltaTime); }
  static float time() { return static_cast<float>(S().time); }                   // scaled seconds since start
  static float unscaledTime() { return static_cast<float>(S().unscaledTime); }
  static float realtimeSinceStartup() { return static_cast<float>(S().realtime); }
  static float timeScale() { return static_cast<float>(S().timeScale); }
  static void SetTimeScale(float scale);  // ignored while no engine runs
  static std::int64_t frameCount() { return S().frameCount; }
  static bool inFixedStep() { return S().inFixedStep; }

  // Full-precision readings for the scheduler and the console.
  static double timeExact() { return S().time; }
  static double realtimeExact() { return S().realtime; }

 private:
  static const TimeState& S();  // the live engine's clock, or a stopped one
};

}  // namespace wr
