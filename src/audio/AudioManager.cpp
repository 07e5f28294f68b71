#include "audio/AudioManager.hpp"

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"

namespace wr {

void AudioManager::Describe() {
  Reflection::Class<AudioManager>("AudioManager")
      .Field("sounds", &AudioManager::sounds)
      .Static("instance", &AudioManager::instance);
}

void AudioManager::Awake() {
  if (instance && instance.get() != this) {
    duplicate_ = true;
    Destroy(&gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(&gameObject());
}

void AudioManager::Start() {
  if (duplicate_) return;
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    Sound& s = sounds[i];
    GameObject* child = GameObject::Create("Sound_" + std::to_string(i) + "_" + s.name, &gameObject());
    s.SetSource(child->AddComponent<AudioSource>());
  }
}

Sound* AudioManager::FindSound(const std::string& _name) {
  for (Sound& s : sounds)
    if (s.name == _name) return &s;
  return nullptr;
}

void AudioManager::PlaySound(const std::string& _name) {
  if (Sound* s = FindSound(_name)) s->Play();
}

void AudioManager::StopSound(const std::string& _name) {
  if (Sound* s = FindSound(_name)) s->Stop();
}

}  // namespace wr
