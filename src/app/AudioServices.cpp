#include "app/Services.hpp"

#include <memory>

#include "app/ConsoleWords.hpp"
#include "app/Game.hpp"
#include "audio/AudioManager.hpp"
#include "platform/Reflection.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"

namespace wr {

using namespace consolewords;

namespace {

Fault Registry(AudioManager*& out) {
  return Require(AudioManager::instance.get(), out,
                 "sound: there is no sound registry (AudioManager) yet; it is made by the splash scene (start)");
}

}  // namespace

void InstallAudioServices(Game& game) {
  AudioSource::Describe();
  const auto choice = game.options().headless ? AudioSystem::BackendChoice::Null : AudioSystem::BackendChoice::Device;
  game.AddSystem(std::make_unique<AudioSystem>(AudioSystem::MakeBackend(choice)));
}

void AddAudioConsole(ScenarioConsole& console) {
  // sound NAME: true while the registry's first entry of that name plays.
  console.AddExpression("sound", 1, [](const std::vector<Word>& a, Value& out) -> Fault {
    AudioManager* registry;
    if (Fault f = Registry(registry)) return f;
    const Sound* s = registry->FindSound(a[0].text);
    if (!s) return {"sound: the registry has no sound named '" + a[0].text + "'"};
    out = s->isPlaying();
    return {};
  });
  // mixer PARAMETER: an exposed mixer parameter ("Master", "Music", "SFX"), in dB.
  console.AddExpression("mixer", 1, [](const std::vector<Word>& a, Value& out) -> Fault {
    float db = 0.0f;
    if (!AudioMixer::Main().GetFloat(a[0].text, db))
      return {"mixer: no parameter named '" + a[0].text + "' (Master, Music or SFX)"};
    out = FloatValue(db);
    return {};
  });
  // sound play NAME | sound stop NAME: what the game's own calls do, unknown names included.
  console.AddCommand("sound", [](const std::vector<Word>& a) -> Fault {
    if (a.size() != 2 || (a[0].text != "play" && a[0].text != "stop")) return {"usage: sound play NAME | sound stop NAME"};
    AudioManager* registry;
    if (Fault f = Registry(registry)) return f;
    if (a[0].text == "play") {
      registry->PlaySound(a[1].text);
    } else {
      registry->StopSound(a[1].text);
    }
    return {};
  });
}

}  // namespace wr
