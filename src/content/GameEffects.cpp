/*
 * Ties the effect names used in code to the presets in particles.json. One list drives the
 * start-up check, and UseEffect looks a preset up again when an emitter needs it.
 */
#include "content/GameEffects.hpp"

#include "content/DataFiles.hpp"
#include "content/ParticleData.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace wr {

namespace {

// CheckGameEffects looks for these names only, so a new name in the `effect` namespace must be
// added here too.
constexpr std::string_view kGameEffects[] = {effect::kFireBreath,  effect::kFlames,  effect::kFireworks,
                                             effect::kCoinSparkle, effect::kHitPuff, effect::kWaterRipple,
                                             effect::kClawSpark,   effect::kRunDust};

std::string MissingEffect(std::string_view name) {
  return "particles.json: effects: no effect \"" + std::string(name) + "\", which the game plays";
}

}  // namespace

std::span<const std::string_view> EffectsTheGamePlays() { return kGameEffects; }

bool CheckGameEffects(const ParticleTable& table, std::string& error) {
  for (std::string_view name : kGameEffects)
    if (!table.Find(name)) return error = MissingEffect(name), false;
  return true;
}

void UseEffect(ParticleSystem& system, std::string_view name) {
  const ParticlePreset* preset = GameParticles().Find(name);
  // StopOnDataFault does not return, so `preset` is never null below.
  if (!preset) StopOnDataFault(MissingEffect(name));
  system.SetPreset(name, *preset);
}

}  // namespace wr
