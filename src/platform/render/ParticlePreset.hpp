#pragma once
// The look and motion of one particle effect, as a plain value. The engine knows no effect of
// its own: the game reads its effects from data and hands each emitter the preset it plays.

#include "platform/ui/UiTypes.hpp"

namespace wr {

enum class EmitShape {
  Cone,    // along the object's +Z, spreading by `spread`
  Sphere,  // every direction
  Ring,    // outwards in the object's XZ plane
};

// The defaults emit nothing (no rate, no bursts): a preset says what it sends out.
struct ParticlePreset {
  float rate = 0;                    // particles per second while emitting
  int burst = 0;                     // particles at once every `burstInterval` seconds (0 = no bursts)
  float burstInterval = 1;           // seconds
  float lifeMin = 1, lifeMax = 1;    // seconds
  float speedMin = 1, speedMax = 1;  // metres per second at birth
  float spread = 0.3f;               // cone half-angle, radians
  EmitShape shape = EmitShape::Cone;
  float gravity = 0;                       // metres per second squared, downwards (negative rises)
  float drag = 0;                          // fraction of speed lost per second
  float sizeStart = 0.2f, sizeEnd = 0.2f;  // metres across
  Color colorStart, colorEnd;              // over the particle's life
  bool additive = false;                   // adds light (fire, sparks) instead of covering (smoke)
  bool flat = false;                       // lies in the world's XZ plane as a ring (ripples)
  float duration = 1;                      // seconds of one play when it does not loop
  bool loop = false;                       // plays until stopped
  int maxParticles = 256;                  // alive at once; emission waits while the effect is full
};

}  // namespace wr
