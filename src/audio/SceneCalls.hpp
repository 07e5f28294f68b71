#pragma once
// The two quiet calls every role of a play makes: show or hide an optional scene object, and play
// or stop a named sound when the run has its registry. Both do nothing when the other side is
// absent, as the game's failures stay quiet. They sit beside the sound registry, which every game
// folder may include, so the economy and the menus need not reach into level flow for them.

#include <string>

#include "audio/AudioManager.hpp"
#include "platform/GameObject.hpp"

namespace wr {

inline void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

inline void PlayNamedSound(const std::string& name) {
  if (AudioManager::instance) AudioManager::instance->PlaySound(name);
}

inline void StopNamedSound(const std::string& name) {
  if (AudioManager::instance) AudioManager::instance->StopSound(name);
}

}  // namespace wr
