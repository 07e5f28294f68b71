/*
 * Owns the backend and the list of sources that have voices. Each frame it places the listener,
 * syncs the sources, advances the backend and then drops the sources that ended. A source's
 * trackSlot_ is its index in the list, and Track and Untrack must keep the two in step.
 */
#include "platform/audio/AudioSystem.hpp"

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "platform/audio/OpenAlAudioBackend.hpp"

namespace wr {

namespace {
AudioSystem* g_current = nullptr;  // the installed system
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  // Guarantees a backend, so backend() can dereference without a check.
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
  g_current = this;
}

AudioSystem::~AudioSystem() {
  // Sources can outlive the system. With slot -1 their destructors leave the voices and the list
  // alone.
  for (AudioSource* s : sounding_) {
    s->ForgetVoices();
    s->trackSlot_ = -1;
  }
  sounding_.clear();
  // A system created later may already be current and must stay so.
  if (g_current == this) g_current = nullptr;
}

AudioSystem* AudioSystem::Current() { return g_current; }

std::unique_ptr<AudioBackend> AudioSystem::MakeBackend(BackendChoice choice) {
  if (choice == BackendChoice::Null) return std::make_unique<NullAudioBackend>();
  std::string error;
  if (auto device = OpenAlAudioBackend::Open(error)) {
    Log::Write("Audio: playing through " + device->deviceName());
    return device;
  }
  Log::Write("Audio: " + error + "; the game runs silent");
  return std::make_unique<NullAudioBackend>();
}

void AudioSystem::PostUpdate() {
  ListenerState ears;
  if (AudioListener* l = AudioListener::Active()) {
    const Transform& t = l->transform();
    ears = {t.position(), t.forward(), t.up()};
  }
  backend_->SetListener(ears);
  for (AudioSource* s : sounding_) s->Sync(*backend_);
  // Unscaled time keeps sound at real speed when game time is slowed. It runs after Sync, so this
  // step uses the current pitch, and before the sweep, which looks for voices that just ended.
  backend_->Advance(paused_ ? 0.0 : Time::unscaledDeltaTime());
  // Drop the sources that fell silent; walk backwards since Untrack swaps the last one in.
  for (std::size_t i = sounding_.size(); i-- > 0;) {
    AudioSource* s = sounding_[i];
    if (!s->Sounding(*backend_)) {
      s->ForgetVoices();
      Untrack(*s);
    }
  }
}

void AudioSystem::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  backend_->SetPaused(paused);
}

void AudioSystem::Track(AudioSource& source) {
  if (source.trackSlot_ >= 0) return;
  source.trackSlot_ = static_cast<int>(sounding_.size());
  sounding_.push_back(&source);
}

void AudioSystem::Untrack(AudioSource& source) {
  const int slot = source.trackSlot_;
  // Makes a second Untrack harmless: slot -1 returns here.
  if (slot < 0 || static_cast<std::size_t>(slot) >= sounding_.size() || sounding_[static_cast<std::size_t>(slot)] != &source) return;
  AudioSource* last = sounding_.back();
  // Removing A from [A, B, C] leaves [C, B] with C's slot set to 0. If the source is itself last,
  // it is briefly given its own slot again, so -1 must be written at the end.
  sounding_[static_cast<std::size_t>(slot)] = last;
  last->trackSlot_ = slot;
  sounding_.pop_back();
  source.trackSlot_ = -1;
}

}  // namespace wr
