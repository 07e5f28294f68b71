#pragma once
// Single notes and hits, each rendered into its own buffer so a recipe or a score can place it
// wherever it likes. Durations are seconds, pitches Hz; `seed` picks the noise of the note, so two
// hits of the same drum can differ while every render of the game stays identical.

#include <cstdint>

#include "content/sound/Signal.hpp"

namespace wr::synth {

// Thumb piano: a bright tine with a quick inharmonic shimmer and a soft knock at the attack.
Mono Kalimba(int rate, float hz, float seconds, std::uint32_t seed);
// Plucked string (a delay line fed with noise), warm and short, for melodies over the drums.
Mono Pluck(int rate, float hz, float seconds, float brightness, std::uint32_t seed);
// FM bell: metallic partials that fade faster than the fundamental. Chimes and sparkle.
Mono Bell(int rate, float hz, float seconds, float brightness);
// Wooden bar (marimba/balafon), a round bass or mid voice.
Mono Marimba(int rate, float hz, float seconds);
// Slow-breathing chord pad from detuned saws under a soft low-pass.
Mono PadNote(int rate, float hz, float seconds, float attack, float release, std::uint32_t seed);
// Round plucked bass.
Mono Bass(int rate, float hz, float seconds);
// Brass-like lead whose tone opens with its loudness, for the fanfare.
Mono Brass(int rate, float hz, float seconds);

// Hand drums and small percussion.
Mono DrumBass(int rate, std::uint32_t seed);   // low open stroke of a goblet drum
Mono DrumTone(int rate, float hz, std::uint32_t seed);  // open tone at the rim
Mono DrumSlap(int rate, std::uint32_t seed);   // sharp slap
Mono Shaker(int rate, float seconds, std::uint32_t seed);  // seed-rattle shake
Mono Woodblock(int rate, float hz);            // dry click of wood on wood

}  // namespace wr::synth
