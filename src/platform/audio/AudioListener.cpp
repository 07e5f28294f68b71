#include "platform/audio/AudioListener.hpp"

#include <algorithm>
#include <vector>

namespace wr {

namespace {
std::vector<AudioListener*>& ActiveListeners() {
  static std::vector<AudioListener*> list;  // in activation order
  return list;
}
void Remove(AudioListener* l) {
  auto& list = ActiveListeners();
  list.erase(std::remove(list.begin(), list.end(), l), list.end());
}
}  // namespace

AudioListener::~AudioListener() { Remove(this); }

AudioListener* AudioListener::Active() {
  const auto& list = ActiveListeners();
  return list.empty() ? nullptr : list.front();
}

void AudioListener::HandleActivate() {
  Remove(this);
  ActiveListeners().push_back(this);
}

void AudioListener::HandleDeactivate() { Remove(this); }

}  // namespace wr
