#pragma once
// Every sound the game can make, by name. The audio registry and the creatures ask here for their
// clips; nothing is loaded from disk. Rendering is deterministic: the same name gives the same
// samples on every run.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/AudioClip.hpp"

namespace wr {

struct SoundInfo {
  std::string_view name;  // the name the game plays it by
  bool loops;             // meant to repeat until stopped; its end joins its start without a seam
  bool music;             // belongs on the Music mixer group rather than SFX
};

class SoundBank {
 public:
  // All sounds the bank can make, registry names first, then creature sounds, then cries.
  static std::span<const SoundInfo> All();
  static const SoundInfo* Find(std::string_view name);  // nullptr for an unknown name

  // Renders a fresh clip, or nullptr for an unknown name.
  static std::shared_ptr<AudioClip> Render(std::string_view name);

  // The clip for `name`, rendered on first use and shared afterwards; nullptr for an unknown name.
  // Not thread-safe: call from the main thread.
  std::shared_ptr<AudioClip> Make(std::string_view name);

  // Renders everything not yet cached, spread over worker threads (each sound is independent,
  // so the result does not depend on the order or the threads). Call before Make from other code.
  void MakeAll(unsigned threads = 0);

  std::size_t cachedCount() const { return cache_.size(); }

 private:
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache_;  // rendered clips by name
};

}  // namespace wr
