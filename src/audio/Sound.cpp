#include "audio/Sound.hpp"

namespace wr {

void Sound::SetSource(AudioSource* s) {
  source = s;
  if (!s) return;
  s->clip = clip;
  s->outputAudioMixerGroup = mixer;
  s->loop = loop;
}

void Sound::Play() {
  // Before the registry has made the sources there is nothing to play; quiet, like a missing name.
  if (!source) return;
  source->volume = volume;
  source->pitch = pitch;
  source->Play();
}

void Sound::Stop() {
  if (source) source->Stop();
}

}  // namespace wr
