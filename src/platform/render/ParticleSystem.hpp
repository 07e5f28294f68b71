#pragma once
// A particle effect of one of the game's kinds. Play and Stop are game state and behave the
// same with or without a window; the particles themselves are simulated only when the renderer
// draws them (Simulate), with a generator of their own, so a headless run neither pays for
// them nor sees its own random numbers change.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Behaviour.hpp"
#include "platform/ui/UiTypes.hpp"

namespace wr {

enum class ParticleKind { FireBreath, Flames, Fireworks, CoinSparkle, HitPuff, WaterRipple, ClawSpark, RunDust };

enum class EmitShape {
  Cone,    // along the object's +Z, spreading by `spread`
  Sphere,  // every direction
  Ring,    // outwards in the object's XZ plane
};

// The look and motion of a kind; the table lives in ParticlePresets.cpp.
struct ParticlePreset {
  float rate = 0;              // particles per second while emitting
  int burst = 0;               // particles at once every `burstInterval` seconds (0 = no bursts)
  float burstInterval = 1;     // seconds
  float lifeMin = 1, lifeMax = 1;    // seconds
  float speedMin = 1, speedMax = 1;  // metres per second at birth
  float spread = 0.3f;         // cone half-angle, radians
  EmitShape shape = EmitShape::Cone;
  float gravity = 0;           // metres per second squared, downwards (negative rises)
  float drag = 0;              // fraction of speed lost per second
  float sizeStart = 0.2f, sizeEnd = 0.2f;  // metres across
  Color colorStart, colorEnd;  // over the particle's life
  bool additive = false;       // adds light (fire, sparks) instead of covering (smoke)
  bool flat = false;           // lies in the world's XZ plane as a ring (ripples)
  float duration = 1;          // seconds of one play when it does not loop
  bool loop = false;           // plays until stopped
  int maxParticles = 256;
};

const ParticlePreset& PresetOf(ParticleKind kind);

struct Particle {
  glm::vec3 position{0.0f};  // world, metres
  glm::vec3 velocity{0.0f};  // metres per second
  float age = 0;             // seconds since birth
  float life = 1;            // seconds it lives
  float spin = 0;            // a per-particle random in 0..1 the shader uses for variety
};

class ParticleSystem : public Behaviour {
 public:
  // Leaves the live list even when its object is freed without the usual hooks.
  ~ParticleSystem() override;

  ParticleKind kind = ParticleKind::HitPuff;
  bool playOnAwake = true;    // plays whenever the object becomes active
  bool loop = false;          // set from the kind by SetKind; may be changed after
  float duration = 1.0f;      // seconds of a play that does not loop
  float emissionScale = 1.0f; // multiplies the kind's rate and bursts
  float sizeScale = 1.0f;     // multiplies the kind's sizes

  // Chooses the kind and takes its loop flag and duration.
  void SetKind(ParticleKind k);

  void Play();
  // Stops emitting; what is in the air lives out its life.
  void Stop();
  void Clear();  // removes every particle at once
  // Emitting: after Play, until Stop or, for a play that does not loop, until `duration`
  // seconds of game time have passed.
  bool isPlaying() const;

  // One step of the particles, on the game clock; the renderer calls it before drawing.
  void Simulate(float dt);
  const std::vector<Particle>& particles() const { return particles_; }
  const ParticlePreset& preset() const { return PresetOf(kind); }

  static const std::vector<ParticleSystem*>& All();  // of active objects
  static void Describe();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Emit(int count);
  float Random01();

  std::vector<Particle> particles_;  // alive ones
  bool playing_ = false;             // between Play and Stop
  double playStart_ = 0;             // game time of the last Play
  float emitCarry_ = 0;              // fractional particles owed to the rate
  float burstClock_ = 0;             // seconds until the next burst
  std::uint64_t rng_ = 0;            // the effect's own generator (splitmix64 state)
};

}  // namespace wr
