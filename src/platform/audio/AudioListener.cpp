/*
 * Keeps the active listeners in a list owned by the engine; when the front one is deactivated or
 * destroyed, the next oldest is heard instead.
 */
#include "platform/audio/AudioListener.hpp"

#include <algorithm>
#include <vector>

#include "platform/Engine.hpp"

namespace wr {

namespace {
struct Listeners {
  std::vector<AudioListener*> active;  // in activation order
};
std::vector<AudioListener*>& ActiveListeners() { return Engine::Get().Service<Listeners>().active; }
void Remove(AudioListener* l) {
  if (Listeners* l2 = Engine::FindService<Listeners>()) std::erase(l2->active, l);
}
}  // namespace

AudioListener::~AudioListener() { Remove(this); }

AudioListener* AudioListener::Active() {
  const Listeners* l = Engine::FindService<Listeners>();
  return !l || l->active.empty() ? nullptr : l->active.front();
}

void AudioListener::HandleActivate() {
  // Removing first keeps a listener listed once: activating A again turns [A, B] into [B, A].
  Remove(this);
  ActiveListeners().push_back(this);
}

void AudioListener::HandleDeactivate() { Remove(this); }

}  // namespace wr
