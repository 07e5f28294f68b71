// particles.json of any bytes: read, or refused with a message naming the file on one line; every
// effect it accepts emits something, within the limits the emitter and the renderer rely on.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "content/ParticleData.hpp"

namespace {

bool Finite(float f) { return std::isfinite(f); }

bool Sound(const wr::ParticlePreset& p) {
  for (float f : {p.rate, p.burstInterval, p.lifeMin, p.lifeMax, p.speedMin, p.speedMax, p.spread, p.gravity, p.drag,
                  p.sizeStart, p.sizeEnd, p.duration})
    if (!Finite(f)) return false;
  return (p.rate > 0 || p.burst > 0) && p.burstInterval > 0 && p.lifeMin > 0 && p.lifeMin <= p.lifeMax &&
         p.speedMin <= p.speedMax && p.spread < 1.5708f && p.maxParticles > 0 && p.maxParticles <= 10000;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  const wr::ParticlesLoad load = wr::ParseParticles(doc);
  if (!load.error.empty()) {
    if (load.error.rfind("particles.json: ", 0) != 0 || load.error.find('\n') != std::string::npos) __builtin_trap();
    return 0;
  }
  for (const auto& [name, preset] : load.data.effects)
    if (name.empty() || !Sound(preset)) __builtin_trap();
  return 0;
}
