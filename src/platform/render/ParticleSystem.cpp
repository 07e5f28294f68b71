/*
 * Moves an effect's particles on and spawns new ones from its own copy of a preset. Play resets
 * the clocks that Simulate runs on; Simulate ages and moves what is in the air, drops the dead
 * and, while isPlaying holds, calls Emit for the steady rate and for bursts. Enabled effects sit
 * in one shared live list, which All exposes.
 */
#include "platform/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/Time.hpp"
#include "platform/Engine.hpp"
#include "platform/render/ActiveList.hpp"

namespace wr {

namespace {

ActiveList<ParticleSystem>& LiveParticles() { return Engine::Get().Service<ActiveList<ParticleSystem>>(); }

// Each effect seeds its own generator from its creation order, which a repeatable run repeats.
struct EffectSerial {
  std::uint64_t last = 0;  // the serial of the newest effect
};

std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void ParticleSystem::SetPreset(std::string_view name, const ParticlePreset& preset) {
  preset_ = preset;
  effect = name;
  loop = preset.loop;
  duration = preset.duration;
}

void ParticleSystem::Play() {
  // Zero means not yet seeded, so a later Play carries on the same sequence. Serials start at 1
  // and the multiplier is odd, so the seed does not come out as zero.
  if (rng_ == 0) rng_ = ++Engine::Get().Service<EffectSerial>().last * 0x2545F4914F6CDD1Dull;
  playing_ = true;
  playStart_ = Time::timeExact();
  emitCarry_ = 0;
  burstClock_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { particles_.clear(); }

bool ParticleSystem::isPlaying() const {
  return playing_ && (loop || Time::timeExact() - playStart_ < static_cast<double>(duration));
}

// The top 24 bits fit a float exactly, so the result stays below 1 and never rounds up to it.
float ParticleSystem::Random01() { return static_cast<float>(SplitMix(rng_) >> 40) / static_cast<float>(1 << 24); }

void ParticleSystem::Emit(int count) {
  const ParticlePreset& p = preset();
  const Transform& t = transform();
  const glm::vec3 origin = t.position();
  const glm::vec3 fwd = t.forward(), right = t.right(), up = t.up();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < p.maxParticles; ++i) {
    glm::vec3 dir;
    if (p.shape == EmitShape::Cone) {
      // The square root spreads directions evenly over the cone's disc instead of crowding its
      // axis: a draw of 0.25 lands at half the radius. `spread` is the half angle in radians.
      const float a = Random01() * 6.2831853f, r = std::sqrt(Random01()) * std::tan(p.spread);
      dir = glm::normalize(fwd + (right * std::cos(a) + up * std::sin(a)) * r);
    } else if (p.shape == EmitShape::Sphere) {
      const float z = Random01() * 2 - 1, a = Random01() * 6.2831853f, s = std::sqrt(std::max(0.0f, 1 - z * z));
      dir = {s * std::cos(a), z, s * std::sin(a)};
    } else {
      const float a = Random01() * 6.2831853f;
      dir = right * std::cos(a) + fwd * std::sin(a);
    }
    Particle q;
    q.position = origin;
    q.velocity = dir * (p.speedMin + (p.speedMax - p.speedMin) * Random01());
    q.life = p.lifeMin + (p.lifeMax - p.lifeMin) * Random01();
    q.spin = Random01();
    particles_.push_back(q);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  const ParticlePreset& p = preset();
  for (Particle& q : particles_) {
    q.age += dt;
    q.velocity.y -= p.gravity * dt;
    // The floor at zero keeps strong drag from reversing the motion: drag 3 over 0.5 s would give
    // a factor of -0.5.
    q.velocity *= std::max(0.0f, 1.0f - p.drag * dt);
    q.position += q.velocity * dt;
  }
  // The dead go before Emit runs, so their places count as free under maxParticles.
  std::erase_if(particles_, [](const Particle& q) { return q.age >= q.life; });
  if (!isPlaying()) return;
  if (p.rate > 0) {
    emitCarry_ += p.rate * emissionScale * dt;
    const int n = static_cast<int>(emitCarry_);
    // The fraction waits for the next step: 10 per second over 0.25 s owes 2.5, so 2 are emitted
    // now and 3 next time.
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
  }
  if (p.burst > 0) {
    burstClock_ -= dt;
    if (burstClock_ <= 0) {
      Emit(static_cast<int>(std::lround(static_cast<float>(p.burst) * emissionScale)));
      burstClock_ += p.burstInterval;
      // A step longer than the interval fires one burst and drops the missed ones.
      if (burstClock_ <= 0) burstClock_ = p.burstInterval;
    }
  }
}

ParticleSystem::~ParticleSystem() { LiveParticles().Remove(this); }
void ParticleSystem::OnEnable() {
  LiveParticles().Add(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  LiveParticles().Remove(this);
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::OnDestroy() { LiveParticles().Remove(this); }

const std::vector<ParticleSystem*>& ParticleSystem::All() { return LiveParticles().items(); }

void ParticleSystem::Describe() {
  WR_CLASS(ParticleSystem)
      .WR_FIELD(effect)
      .WR_FIELD(loop)
      .WR_FIELD(duration)
      .WR_FIELD(playOnAwake)
      .WR_OP(Play)
      .WR_OP(Stop);
}

}  // namespace wr
