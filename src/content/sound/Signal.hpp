#pragma once
// Buffers the recipes render into, and the operations that assemble them: placing one sound
// inside another, panning into stereo, folding a loop's overhang back onto its start, and bringing
// a finished sound to its target level.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace wr::synth {

// A mono signal at a known rate.
struct Mono {
  Mono(int sampleRate, float seconds);
  int rate;                  // Hz
  std::vector<float> data;   // samples

  std::size_t size() const { return data.size(); }
  float seconds() const { return static_cast<float>(data.size()) / static_cast<float>(rate); }
  float Time(std::size_t i) const { return static_cast<float>(i) / static_cast<float>(rate); }
  // Adds `src` × gain starting at `atSeconds`; whatever falls past the end is dropped.
  void Add(const Mono& src, float atSeconds, float gain = 1.0f);
  void Scale(float gain);
};

// A stereo signal as two mono halves, interleaved only when it becomes a clip.
struct Stereo {
  Stereo(int sampleRate, float seconds) : left(sampleRate, seconds), right(sampleRate, seconds) {}
  Mono left;
  Mono right;

  int rate() const { return left.rate; }
  // Adds a mono sound panned by constant power; pan -1 is hard left, +1 hard right.
  void Add(const Mono& src, float atSeconds, float gain = 1.0f, float pan = 0.0f);
};

// Folds everything after `loopSeconds` back onto the start and cuts there, so the sound played
// round and round is what it would be if the notes and echoes from the end rang on into the next
// pass. Tails must be shorter than the loop.
void FoldLoop(Mono& m, std::size_t loopFrames);
void FoldLoop(Stereo& s, std::size_t loopFrames);

// Short fades at the very edges so a one-shot starts and stops on zero without a tick.
void FadeEdges(Mono& m, float inSeconds, float outSeconds);

// Removes a constant offset (a one-shot's mean), which would waste headroom and thump on start.
void RemoveDc(Mono& m);

// Finished clips, scaled so the loudest sample sits at `peakDb` decibels below full scale.
std::shared_ptr<AudioClip> ToClip(std::string_view name, Mono m, float peakDb = -1.0f);
std::shared_ptr<AudioClip> ToClip(std::string_view name, Stereo s, float peakDb = -1.0f);

// Gentle saturation for a sound that should feel pushed (a roar, a grunt); keeps -1..1.
float SoftClip(float x);

}  // namespace wr::synth
