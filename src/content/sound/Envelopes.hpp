#pragma once
// Shapes over time: how loud a note is, how its pitch moves, how a filter opens. Every shape is a
// pure function of time so a note can be rendered from any start and gives the same samples.

#include <initializer_list>
#include <utility>
#include <vector>

namespace wr::synth {

// Attack, decay, sustain, release. `gate` is how long the key is held, in seconds.
struct Adsr {
  float attack = 0.01f;   // seconds from 0 to 1
  float decay = 0.1f;     // seconds from 1 down to sustain
  float sustain = 0.7f;   // level held while the gate is open, 0..1
  float release = 0.2f;   // seconds from the level at gate-off down to 0

  float At(float t, float gate) const;
  float Length(float gate) const { return gate + release; }  // seconds until silent
};

// A rise in `attack` seconds, then an exponential fall with time constant `tau` seconds.
float Percussive(float t, float attack, float tau);

// Exponential pitch glide from `from` to `to` Hz over `seconds`, holding `to` afterwards.
float Glide(float t, float from, float to, float seconds);

// A piecewise-linear curve through (time, value) points; held flat beyond its ends. Control curves
// of cries (pitch, loudness, formants) are written as these so they read like a drawing.
class Curve {
 public:
  Curve() = default;
  Curve(std::initializer_list<std::pair<float, float>> points) : points_(points) {}
  explicit Curve(float constant) : points_{{0.0f, constant}} {}
  float At(float t) const;
  Curve Scaled(float factor) const;  // every value × factor

 private:
  std::vector<std::pair<float, float>> points_;  // (seconds, value), time ascending
};

// Smooth 0..1 hump over 0..1 (a raised cosine), used for swells and fades.
float Hump(float x);

}  // namespace wr::synth
