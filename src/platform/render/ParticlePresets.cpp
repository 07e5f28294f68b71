// The game's particle kinds. Tuned by eye against the low-poly world: fire is short-lived and
// additive, puffs and smoke cover, ripples lie flat on the water.
#include "platform/render/ParticleSystem.hpp"

namespace wr {

namespace {

ParticlePreset FireBreath() {
  ParticlePreset p;
  p.rate = 140;
  p.lifeMin = 0.35f, p.lifeMax = 0.6f;
  p.speedMin = 9, p.speedMax = 13;
  p.spread = 0.16f;
  p.gravity = -2;
  p.drag = 1.2f;
  p.sizeStart = 0.25f, p.sizeEnd = 1.4f;
  p.colorStart = {1.0f, 0.85f, 0.35f, 1.0f};
  p.colorEnd = {0.9f, 0.15f, 0.02f, 0.0f};
  p.additive = true;
  p.loop = true;
  p.maxParticles = 200;
  return p;
}

ParticlePreset Flames() {
  ParticlePreset p;
  p.rate = 45;
  p.lifeMin = 0.6f, p.lifeMax = 1.1f;
  p.speedMin = 0.6f, p.speedMax = 1.4f;
  p.spread = 0.5f;
  p.gravity = -2.5f;
  p.sizeStart = 0.9f, p.sizeEnd = 0.2f;
  p.colorStart = {1.0f, 0.7f, 0.2f, 0.9f};
  p.colorEnd = {0.8f, 0.1f, 0.0f, 0.0f};
  p.additive = true;
  p.loop = true;
  // The cone points along +Z; a hut's flames are placed looking up.
  p.maxParticles = 160;
  return p;
}

ParticlePreset Fireworks() {
  ParticlePreset p;
  p.burst = 70;
  p.burstInterval = 0.9f;
  p.lifeMin = 1.0f, p.lifeMax = 1.6f;
  p.speedMin = 7, p.speedMax = 10;
  p.shape = EmitShape::Sphere;
  p.gravity = 4;
  p.drag = 0.9f;
  p.sizeStart = 0.35f, p.sizeEnd = 0.1f;
  p.colorStart = {1.0f, 0.9f, 0.4f, 1.0f};
  p.colorEnd = {1.0f, 0.2f, 0.5f, 0.0f};
  p.additive = true;
  p.duration = 5.5f;
  p.maxParticles = 600;
  return p;
}

ParticlePreset CoinSparkle() {
  ParticlePreset p;
  p.burst = 24;
  p.burstInterval = 10;
  p.lifeMin = 0.4f, p.lifeMax = 0.8f;
  p.speedMin = 1.5f, p.speedMax = 3;
  p.shape = EmitShape::Sphere;
  p.gravity = 1.5f;
  p.sizeStart = 0.18f, p.sizeEnd = 0.02f;
  p.colorStart = {1.0f, 0.95f, 0.5f, 1.0f};
  p.colorEnd = {1.0f, 0.75f, 0.1f, 0.0f};
  p.additive = true;
  p.duration = 0.8f;
  p.maxParticles = 64;
  return p;
}

ParticlePreset HitPuff() {
  ParticlePreset p;
  p.burst = 14;
  p.burstInterval = 10;
  p.lifeMin = 0.3f, p.lifeMax = 0.55f;
  p.speedMin = 1.5f, p.speedMax = 3.5f;
  p.shape = EmitShape::Sphere;
  p.drag = 3;
  p.sizeStart = 0.3f, p.sizeEnd = 0.8f;
  p.colorStart = {0.85f, 0.8f, 0.72f, 0.8f};
  p.colorEnd = {0.7f, 0.65f, 0.6f, 0.0f};
  p.duration = 0.55f;
  p.maxParticles = 32;
  return p;
}

ParticlePreset WaterRipple() {
  ParticlePreset p;
  p.rate = 2.5f;
  p.lifeMin = 1.4f, p.lifeMax = 1.8f;
  p.speedMin = 0, p.speedMax = 0.05f;
  p.shape = EmitShape::Ring;
  p.sizeStart = 0.2f, p.sizeEnd = 1.8f;
  p.colorStart = {0.9f, 0.95f, 1.0f, 0.7f};
  p.colorEnd = {0.9f, 0.95f, 1.0f, 0.0f};
  p.flat = true;
  p.loop = true;
  p.maxParticles = 16;
  return p;
}

// A claw that lands: a quick spray of bright flecks from the point of the hit, gone before the
// next swing so a flurry of strikes stays readable. They cover rather than add light, so they
// read as warm white on grass and sand alike.
ParticlePreset ClawSpark() {
  ParticlePreset p;
  p.burst = 20;
  p.burstInterval = 10;
  p.lifeMin = 0.2f, p.lifeMax = 0.38f;
  p.speedMin = 3, p.speedMax = 6;
  p.shape = EmitShape::Sphere;
  p.gravity = 8;
  p.drag = 2.5f;
  p.sizeStart = 0.3f, p.sizeEnd = 0.06f;
  p.colorStart = {1.0f, 0.97f, 0.85f, 1.0f};
  p.colorEnd = {1.0f, 0.55f, 0.15f, 0.0f};
  p.duration = 0.38f;
  p.maxParticles = 48;
  return p;
}

// Dust kicked up by a running foot: low, slow and soft, drifting back and fading; its size
// is scaled to the creature by the emitter.
ParticlePreset RunDust() {
  ParticlePreset p;
  p.burst = 6;
  p.burstInterval = 10;
  p.lifeMin = 0.45f, p.lifeMax = 0.8f;
  p.speedMin = 0.4f, p.speedMax = 1.1f;
  p.shape = EmitShape::Ring;
  p.gravity = -0.4f;
  p.drag = 2.5f;
  p.sizeStart = 0.18f, p.sizeEnd = 0.55f;
  p.colorStart = {0.78f, 0.68f, 0.52f, 0.55f};
  p.colorEnd = {0.72f, 0.64f, 0.52f, 0.0f};
  p.duration = 0.1f;
  p.maxParticles = 36;
  return p;
}

}  // namespace

const ParticlePreset& PresetOf(ParticleKind kind) {
  static const ParticlePreset table[] = {FireBreath(), Flames(), Fireworks(), CoinSparkle(), HitPuff(),
                                         WaterRipple(), ClawSpark(),  RunDust()};
  return table[static_cast<int>(kind)];
}

}  // namespace wr
