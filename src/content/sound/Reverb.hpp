#pragma once
// Space around a sound: a feedback echo and a small room/hall made of damped combs and diffusing
// all-passes. Both are linear and time-invariant, which is what lets a loop fold its reverb tail
// back onto its start without a seam.

#include <cstddef>
#include <vector>

#include "content/sound/Signal.hpp"

namespace wr::synth {

// A feedback delay: repeats that fade by `feedback` each time and darken by `damping`.
class Echo {
 public:
  Echo(float sampleRate, float seconds, float feedback, float damping);
  float Process(float x);  // returns the echoes only (no dry signal)

 private:
  std::vector<float> line_;  // the delay memory, one delay long
  std::size_t pos_ = 0;      // write position in line_
  float feedback_;           // share of each repeat fed back, 0..1
  float damping_;            // low-pass share per repeat, 0 (bright) .. 1 (dull)
  float filtered_ = 0.0f;    // low-pass state inside the loop
};

struct RoomShape {
  float size = 0.6f;     // 0 small room .. 1 hall; scales the comb delays
  float decay = 0.8f;    // comb feedback, 0..0.97; longer tails as it nears 1
  float damping = 0.4f;  // 0 bright .. 1 dull
  float wet = 0.25f;     // level of the reverberated signal added to the dry
};

// Mono room.
class Room {
 public:
  Room(float sampleRate, const RoomShape& shape, int spread = 0);  // spread: extra samples per line (stereo decorrelation)
  float Process(float x);  // wet signal only

 private:
  struct Line {
    std::vector<float> buf;  // delay memory
    std::size_t pos = 0;     // write position
    float state = 0.0f;      // damping low-pass state (combs only)
  };
  std::vector<Line> combs_;      // parallel damped feedback combs
  std::vector<Line> allpasses_;  // series diffusers
  float feedback_;               // comb feedback gain
  float damping_;                // comb low-pass share
};

// Adds the room in place. The caller leaves enough silence at the end for the tail.
void AddRoom(Mono& m, const RoomShape& shape);
void AddRoom(Stereo& s, const RoomShape& shape);
void AddEcho(Mono& m, float seconds, float feedback, float damping, float wet);

}  // namespace wr::synth
