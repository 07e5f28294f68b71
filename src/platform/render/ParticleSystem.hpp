#pragma once
// An emitter of particles that plays the preset it is given. Play and Stop are game state and
// behave the same with or without a window; the particles themselves are simulated only when
// the renderer draws them (Simulate), with a generator of their own, so a headless run neither
// pays for them nor sees its own random numbers change.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Behaviour.hpp"
#include "platform/render/ParticlePreset.hpp"

namespace wr {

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

  bool playOnAwake = true;    // plays whenever the object becomes active
  bool loop = false;          // set from the preset by SetPreset; may be changed after
  float duration = 1.0f;      // seconds of a play that does not loop
  float emissionScale = 1.0f; // multiplies the preset's rate and bursts
  float sizeScale = 1.0f;     // multiplies the preset's sizes

  // The game's name of the preset it plays, as SetPreset was given it, for logs and the console.
  // Only SetPreset changes what it emits: writing the name alone changes nothing on screen.
  std::string effect;

  // Plays `preset` from now on under the game's `name` for it, and takes its loop flag and
  // duration.
  void SetPreset(std::string_view name, const ParticlePreset& preset);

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
  const ParticlePreset& preset() const { return preset_; }

  static const std::vector<ParticleSystem*>& All();  // of active objects
  static void Describe();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Emit(int count);
  float Random01();

  ParticlePreset preset_;            // what it emits; the default emits nothing
  std::vector<Particle> particles_;  // alive ones
  bool playing_ = false;             // between Play and Stop
  double playStart_ = 0;             // game time of the last Play
  float emitCarry_ = 0;              // fractional particles owed to the rate
  float burstClock_ = 0;             // seconds until the next burst
  std::uint64_t rng_ = 0;            // the effect's own generator (splitmix64 state)
};

}  // namespace wr
