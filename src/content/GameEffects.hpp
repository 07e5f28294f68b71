#pragma once
// The particle effects the game plays, by their names in data/particles.json. Builders give an
// emitter its effect through UseEffect with one of these names; the start-up check refuses a
// particles.json that lacks any of them, so a scene never meets a missing effect.

#include <span>
#include <string>
#include <string_view>

namespace wr {

class ParticleSystem;
struct ParticleTable;

namespace effect {
inline constexpr std::string_view kFireBreath = "fireBreath";    // a dragon's breath of fire
inline constexpr std::string_view kFlames = "flames";            // a burning hut or bridge
inline constexpr std::string_view kFireworks = "fireworks";      // a won level
inline constexpr std::string_view kCoinSparkle = "coinSparkle";  // a coin picked up
inline constexpr std::string_view kHitPuff = "hitPuff";          // dust of a blow or a pickup
inline constexpr std::string_view kWaterRipple = "waterRipple";  // rings where a creature drinks
inline constexpr std::string_view kClawSpark = "clawSpark";      // a claw that lands
inline constexpr std::string_view kRunDust = "runDust";          // a running foot
}  // namespace effect

// Every name above.
std::span<const std::string_view> EffectsTheGamePlays();

// True when `table` holds every effect the game plays; otherwise false with the first missing
// one in `error` ("particles.json: effects: no effect \"runDust\", which the game plays").
bool CheckGameEffects(const ParticleTable& table, std::string& error);

// Gives `system` the game's effect `name` from data/particles.json. A name the file lacks stops
// the game naming it, as any data fault does (the start-up check reports it first).
void UseEffect(ParticleSystem& system, std::string_view name);

}  // namespace wr
