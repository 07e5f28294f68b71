#pragma once
// The hand-built gameplay scene of level_fixture.hpp, plus what the objectives and the tutorial
// reach on the HUD (fade image, start objective panel, task text, kill text, attack buttons, fly
// button), a sound registry on the null audio backend that writes down every play and stop,
// and a creature carrying the trigger check, so volumes are entered the way the creature does.

#include <memory>
#include <string>

#include "audio/AudioFixture.hpp"
#include "audio/AudioManager.hpp"
#include "creature/TriggerCheck.hpp"
#include "level/level_fixture.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Minimap.hpp"
#include "wildlife/LionesFollow.hpp"

namespace wr::test {

class ObjectivesScene : public LevelScene {
 protected:
  ObjectivesScene() {
    auto backend = std::make_unique<NullAudioBackend>();
    null = backend.get();
    audio = std::make_unique<AudioSystem>(std::move(backend));
    engine.AddSystem(audio.get());
  }

  // The scene of level_fixture.hpp for `mode` and `level`, with the extra HUD parts, the sound
  // registry and the creature's trigger check. Nothing runs until the first frame.
  void BuildObjectives(int mode, int level) {
    Build(mode, level);
    BuildScope scope;
    GameObject* root = &hud->gameObject();
    hud->FadeImage = MakeHidden(root, "FadeImage")->AddComponent<Image>();
    hud->StartObjectivePanel = MakeHidden(root, "StartObjectivePanel");
    hud->StartObjectiveText = MakeText(hud->StartObjectivePanel.get(), "StartObjectiveText");
    hud->TaskdetailsText = MakeText(root, "TaskdetailsText");
    hud->killTextContainer = MakeHidden(root, "killTextContainer");
    hud->KillText = MakeText(hud->killTextContainer.get(), "KillText");
    hud->AttackButtons = GameObject::Create("AttackButtons", root);
    hud->FlyButton = GameObject::Create("FlyButton", root)->AddComponent<Button>();
    hud->FlyUp = "fly_up";
    hud->FlyDown = "fly_down";
    BuildSounds();
    GameObject* creature = GameObject::Create("Creature");
    check = creature->AddComponent<TriggerCheck>();
  }

  void BuildSounds() {
    auto* registry = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    // Each sound has a clip of its own name, so the backend's record tells them apart; the
    // typing sound is long enough to be still going when it is stopped.
    for (const char* name : {"CheckPoint", "ButtonClick", "WinLevel", "FireWorks", "TypeSound"}) {
      Sound s;
      s.name = name;
      s.clip = ToneClip(name, std::string(name) == "TypeSound" ? 30.0 : 0.3);
      registry->sounds.push_back(std::move(s));
    }
  }

  int Plays(const char* sound) const { return null->Count(AudioEvent::Kind::Play, sound); }
  int Stops(const char* sound) const { return null->Count(AudioEvent::Kind::Stop, sound); }

  // A trigger volume tagged `tag` under `parent`, with a minimap icon as the level's places have.
  GameObject* Volume(GameObject* parent, const std::string& tag, bool active) {
    GameObject* o = GameObject::Create(tag + "Volume", parent);
    o->tag = tag;
    o->AddComponent<BoxCollider>()->SetTrigger(true);
    o->AddComponent<MinimapIcon>();
    o->SetActive(active);
    return o;
  }
  // The creature walks into `volume`: what its trigger check does on a trigger enter.
  void Enter(GameObject* volume) { check->OnTriggerEnter(*volume->GetComponent<BoxCollider>()); }
  bool IconRemoved(GameObject* volume) const { return volume->GetComponent<MinimapIcon>()->removed(); }

  // Runs frame by frame until `done` holds or `limit` seconds pass; the seconds it took.
  template <class Pred>
  double RunUntil(Pred done, double limit) {
    const double start = Time::timeExact();
    while (!done() && Time::timeExact() - start < limit) engine.Frame(1.0 / 60);
    return Time::timeExact() - start;
  }

  std::unique_ptr<AudioSystem> audio;  // removed before the engine: sources then fall silent
  NullAudioBackend* null = nullptr;    // owned by `audio`
  TriggerCheck* check = nullptr;       // on the stand-in creature
};

}  // namespace wr::test
