#pragma once
// The game's particle effects, from data/particles.json: one entry per effect under "effects",
// keyed by the name game code plays it by, each field a value of the engine's ParticlePreset.
// A field left out keeps the preset's default; a field the reader does not know, a value out of
// its range or an effect that would emit nothing is refused, naming the file, the effect and the
// field, so a misspelt name cannot quietly fall back to a default.

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/render/ParticlePreset.hpp"

namespace wr {

struct ParticleTable {
  std::map<std::string, ParticlePreset, std::less<>> effects;  // by the effect's name

  const ParticlePreset* Find(std::string_view name) const {
    const auto it = effects.find(name);
    return it == effects.end() ? nullptr : &it->second;
  }
};

struct ParticlesLoad {
  ParticleTable data;  // valid when `error` is empty
  std::string error;   // the first fault: "particles.json: effects.hitPuff.rate: expected ..."
};

ParticlesLoad ParseParticles(const nlohmann::json& doc);
// Reads and checks data/particles.json.
ParticlesLoad LoadParticles();
// The effects the game runs with, read once and kept; a missing or refused file stops the game
// naming the fault, as every other data file does.
const ParticleTable& GameParticles();

}  // namespace wr
