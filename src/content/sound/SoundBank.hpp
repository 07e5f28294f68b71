#pragma once
// Every sound the game can make, by name. The audio registry and the creatures ask here for their
// clips; nothing is loaded from disk. Rendering is deterministic: the same name gives the same
// samples on every run. Clips come out deferred: their length is known at once and their samples
// are made the first time a device needs them, so a headless run never renders at all.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace wr {

struct SoundInfo {
  std::string_view name;  // the name the game plays it by
  bool loops;             // meant to repeat until stopped; its end joins its start without a seam
  bool music;             // belongs on the Music mixer group rather than SFX
  float seconds;          // length of the clip
  int channels;           // 1 mono, 2 stereo
};

class SoundBank {
 public:
  static constexpr int kSampleRate = 44100;  // Hz of every clip

  // All sounds the bank can make: the registry's named sounds first, the menu's star chime, then
  // the creatures' own sounds, then the animals' cries.
  static std::span<const SoundInfo> All();
  static const SoundInfo* Find(std::string_view name);  // nullptr for an unknown name

  // Renders a fresh clip now, or nullptr for an unknown name.
  static std::shared_ptr<AudioClip> Render(std::string_view name);

  // The bank the whole game shares. Main thread only.
  static SoundBank& Shared();

  // The clip for `name` (deferred; made once and shared afterwards); nullptr for an unknown name.
  ClipRef Make(std::string_view name);

  // Every clip of the bank, in the order of All(). Main thread only.
  std::vector<ClipRef> MakeAll();
  // Renders the clips not rendered yet, spread over `threads` workers (0: one per core, at most 4). Each
  // sound is independent, so the result does not depend on the order or the threads. Safe from
  // any thread (a loading worker), even while the main thread plays some of the same clips.
  static void Prepare(std::vector<ClipRef> clips, unsigned threads = 0);
  void PrepareAll(unsigned threads = 0) { Prepare(MakeAll(), threads); }

  std::size_t madeCount() const { return made_.size(); }

 private:
  std::map<std::string, ClipRef, std::less<>> made_;  // clips handed out, by name
};

}  // namespace wr
