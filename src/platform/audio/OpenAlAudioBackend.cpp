#include "platform/audio/OpenAlAudioBackend.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <unordered_map>

#include "platform/Log.hpp"

namespace wr {

namespace {

// Our world has +X to the right of a listener facing +Z; OpenAL's has it facing -Z. Mirroring Z
// maps one onto the other without swapping left and right.
glm::vec3 ToAl(const glm::vec3& v) { return {v.x, v.y, -v.z}; }

bool AlFailed(const char* what) {
  const ALenum e = alGetError();
  if (e == AL_NO_ERROR) return false;
  char code[16];
  std::snprintf(code, sizeof code, "0x%X", static_cast<unsigned>(e));
  Log::Write(std::string("OpenAL: ") + what + " failed (error " + code + ")");
  return true;
}

}  // namespace

struct OpenAlAudioBackend::Impl {
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;  // the clip it holds; expired once the game let it go
    ALuint name = 0;                      // the OpenAL buffer
    int users = 0;                        // voices that play it now
  };
  struct Voice {
    ClipRef clip;         // kept alive while it plays
    Buffer* buffer = nullptr;
  };

  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::string deviceName;                                   // as the device reports it
  std::array<ALuint, AudioBackend::kMaxVoices> sources{};   // one per voice slot; 0 where none was made
  std::uint32_t sourceCount = 0;                            // sources actually made
  VoiceTable voices;                                        // which slots are live
  std::array<Voice, AudioBackend::kMaxVoices> slots;        // voice state by slot
  std::unordered_map<const AudioClip*, Buffer> buffers;     // uploaded clips

  ~Impl() {
    if (context) {
      for (std::uint32_t i = 0; i < sourceCount; ++i) alSourceStop(sources[i]);
      if (sourceCount) alDeleteSources(static_cast<ALsizei>(sourceCount), sources.data());
      for (auto& [_, b] : buffers) alDeleteBuffers(1, &b.name);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  Buffer* BufferFor(const ClipRef& clip) {
    if (auto it = buffers.find(clip.get()); it != buffers.end()) {
      if (it->second.clip.lock() == clip) return &it->second;
      // A freed clip's address was reused by a new one: the old buffer is stale.
      if (it->second.users == 0) {
        alDeleteBuffers(1, &it->second.name);
        buffers.erase(it);
      } else {
        return nullptr;  // cannot happen while a voice keeps the old clip alive
      }
    }
    Buffer b;
    alGenBuffers(1, &b.name);
    if (AlFailed("making a buffer")) return nullptr;
    const std::vector<std::int16_t> pcm = clip->ToPcm16();
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(b.name, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 clip->sampleRate());
    if (AlFailed("uploading a clip")) {
      alDeleteBuffers(1, &b.name);
      return nullptr;
    }
    b.clip = clip;
    return &buffers.emplace(clip.get(), std::move(b)).first->second;
  }

  void Apply(ALuint src, const VoiceSettings& s) {
    alSourcef(src, AL_GAIN, std::max(0.0f, s.gain));
    alSourcef(src, AL_PITCH, std::max(0.01f, s.pitch));
    alSourcei(src, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    if (s.spatial) {
      const glm::vec3 p = ToAl(s.position);
      alSourcei(src, AL_SOURCE_RELATIVE, AL_FALSE);
      alSource3f(src, AL_POSITION, p.x, p.y, p.z);
      alSourcef(src, AL_REFERENCE_DISTANCE, std::max(0.01f, s.minDistance));
      alSourcef(src, AL_MAX_DISTANCE, std::max(s.minDistance, s.maxDistance));
      alSourcef(src, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
      alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(src, AL_POSITION, 0.0f, 0.0f, 0.0f);
      alSourcef(src, AL_ROLLOFF_FACTOR, 0.0f);
    }
  }

  ALint State(VoiceId v) const {
    if (!voices.Valid(v)) return AL_STOPPED;
    ALint state = AL_STOPPED;
    alGetSourcei(sources[v.slot], AL_SOURCE_STATE, &state);
    return state;
  }

  void Free(VoiceId v) {
    Voice& voice = slots[v.slot];
    alSourcei(sources[v.slot], AL_BUFFER, 0);
    if (voice.buffer) --voice.buffer->users;
    voice = {};
    voices.Release(v);
  }

  void SweepBuffers() {
    for (auto it = buffers.begin(); it != buffers.end();) {
      if (it->second.users == 0 && it->second.clip.expired()) {
        alDeleteBuffers(1, &it->second.name);
        it = buffers.erase(it);
      } else {
        ++it;
      }
    }
  }
};

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->device = alcOpenDevice(nullptr);
  if (!impl->device) {
    error = "no sound device could be opened";
    return nullptr;
  }
  impl->context = alcCreateContext(impl->device, nullptr);
  if (!impl->context || !alcMakeContextCurrent(impl->context)) {
    error = "the sound device refused a context";
    return nullptr;
  }
  if (const ALCchar* n = alcGetString(impl->device, ALC_DEVICE_SPECIFIER)) impl->deviceName = n;
  alGetError();
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  // Make as many sources as the device allows, up to our voice count.
  for (; impl->sourceCount < impl->sources.size(); ++impl->sourceCount) {
    alGenSources(1, &impl->sources[impl->sourceCount]);
    if (alGetError() != AL_NO_ERROR) break;
  }
  if (impl->sourceCount == 0) {
    error = "the sound device offers no sources";
    return nullptr;
  }
  return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(impl)));
}

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenAlAudioBackend::~OpenAlAudioBackend() = default;

VoiceId OpenAlAudioBackend::Start(const ClipRef& clip, const VoiceSettings& settings) {
  if (!clip || clip->empty()) return {};
  VoiceId id = impl_->voices.Acquire();
  if (!id) return {};
  if (id.slot >= impl_->sourceCount) {  // the device gave fewer sources than we have slots
    impl_->voices.Release(id);
    return {};
  }
  Impl::Buffer* buffer = impl_->BufferFor(clip);
  if (!buffer) {
    impl_->voices.Release(id);
    return {};
  }
  const ALuint src = impl_->sources[id.slot];
  alSourceStop(src);
  alSourcei(src, AL_BUFFER, static_cast<ALint>(buffer->name));
  impl_->Apply(src, settings);
  alSourcePlay(src);
  if (AlFailed("starting a voice")) {
    alSourcei(src, AL_BUFFER, 0);
    impl_->voices.Release(id);
    return {};
  }
  ++buffer->users;
  impl_->slots[id.slot] = {clip, buffer};
  return id;
}

void OpenAlAudioBackend::Update(VoiceId voice, const VoiceSettings& settings) {
  if (impl_->voices.Valid(voice)) impl_->Apply(impl_->sources[voice.slot], settings);
}

void OpenAlAudioBackend::Stop(VoiceId voice) {
  if (!impl_->voices.Valid(voice)) return;
  alSourceStop(impl_->sources[voice.slot]);
  impl_->Free(voice);
}

bool OpenAlAudioBackend::IsPlaying(VoiceId voice) const {
  const ALint state = impl_->State(voice);
  return state == AL_PLAYING || state == AL_INITIAL;
}

double OpenAlAudioBackend::Position(VoiceId voice) const {
  if (!IsPlaying(voice)) return 0.0;
  ALfloat seconds = 0.0f;
  alGetSourcef(impl_->sources[voice.slot], AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlAudioBackend::SetPaused(bool paused) {
  if (!impl_->device) return;
  // Pausing the device keeps every source in its playing state, so no voice looks finished.
  using PauseFn = void (*)(ALCdevice*);
  if (alcIsExtensionPresent(impl_->device, "ALC_SOFT_pause_device")) {
    auto fn = reinterpret_cast<PauseFn>(
        alcGetProcAddress(impl_->device, paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
    if (fn) {
      fn(impl_->device);
      return;
    }
  }
  alListenerf(AL_GAIN, paused ? 0.0f : 1.0f);  // without the extension: silent, though it runs on
}

void OpenAlAudioBackend::SetListener(const ListenerState& l) {
  const glm::vec3 p = ToAl(l.position), f = ToAl(l.forward), u = ToAl(l.up);
  const ALfloat orientation[6] = {f.x, f.y, f.z, u.x, u.y, u.z};
  alListener3f(AL_POSITION, p.x, p.y, p.z);
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlAudioBackend::Advance(double) {
  // The device keeps its own time; here we only hand back the voices it has finished.
  for (std::uint32_t i = 0; i < impl_->sourceCount; ++i) {
    const VoiceId id = impl_->voices.At(i);
    if (id && !IsPlaying(id)) impl_->Free(id);
  }
  impl_->SweepBuffers();
  AlFailed("a frame of sound");
}

int OpenAlAudioBackend::activeVoices() const { return impl_->voices.used(); }
const std::string& OpenAlAudioBackend::deviceName() const { return impl_->deviceName; }
int OpenAlAudioBackend::bufferCount() const { return static_cast<int>(impl_->buffers.size()); }

}  // namespace wr
