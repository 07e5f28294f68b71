#include "content/gameplay/GameplayScene.hpp"

#include <memory>
#include <string>
#include <utility>

#include "ads/BannerInset.hpp"
#include "audio/AudioManager.hpp"
#include "content/AudioContent.hpp"
#include "content/EconomyData.hpp"
#include "content/TimingsData.hpp"
#include "content/animals/AnimalData.hpp"
#include "content/animals/AnimalTemplates.hpp"
#include "content/gameplay/CreatureFactory.hpp"
#include "content/gameplay/GameplayHud.hpp"
#include "content/gameplay/GameplayWorld.hpp"
#include "content/gameplay/WorldData.hpp"
#include "content/levels/LevelBuilder.hpp"
#include "content/levels/LevelCatalog.hpp"
#include "content/models/ModelLibrary.hpp"
#include "content/models/PropModels.hpp"
#include "content/sound/SoundBank.hpp"
#include "creature/RotateCam.hpp"
#include "level/MyWeapon.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "economy/CurrencyManager.hpp"
#include "level/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "level/manager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/nav/NavSceneBake.hpp"
#include "platform/SceneManager.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Minimap.hpp"

namespace wr {

namespace {

constexpr const char* kPlayerKinds[] = {"lion", "lioness", "dragon"};
// Room in the crowd beyond the placed animals, for the player's creature and the odd animal
// added later; the crowd grows for any more, so room it never uses costs nothing each step.
constexpr int kFreePlayAnimalRoom = 32;

GameObject* SpawnPoint(GameObject* parent, const std::string& name, const HeightField& ground, float x, float z,
                       float yaw) {
  GameObject* point = GameObject::Create(name, parent);
  point->transform().SetPosition({x, ground.SampleHeight(x, z) + 0.5f, z});
  point->transform().SetEulerAngles({0, yaw, 0});
  return point;
}

// The twenty career levels from their files (levels without a file stay empty and locked),
// then the free-mode content.
void BuildLevels(GameManager& flow, GameObject* root, const HeightField& ground) {
  Camera* camera = flow.MainCamera ? flow.MainCamera->GetComponent<Camera>() : nullptr;
  const LevelScene scene{ground, GameWorld(), camera};
  for (int n = 1; n <= kCareerLevelCount; ++n) {
    GameObject* level = GameObject::Create("Level" + std::to_string(n), root);
    level->SetActive(false);
    BuildCareerLevel(*level, n, scene);
    flow.Levels.push_back(level);
  }
  GameObject* freeMode = GameObject::Create("FreeMode", root);
  freeMode->SetActive(false);
  flow.FreeMode = freeMode;
  FillFreeMode(*freeMode, ground);
  flow.SpawnPointFreeMode = SpawnPoint(root, "SpawnPointFreeMode", ground, -20, -30, 30);
}

// The free-flight camera's test projectile: a thrown stone.
GameObject* MakeTestProjectile(const glm::vec3& position, const glm::quat& rotation) {
  static const MeshPtr stone = [] {
    const PropModel* rock = ModelLibrary::Prop("rock");
    return rock ? MakeMesh(rock->mesh, "test_projectile") : nullptr;
  }();
  GameObject* shot = GameObject::Create("MyWeapon");
  shot->transform().SetPositionAndRotation(position, rotation);
  shot->AddComponent<MeshRenderer>()->mesh = stone;
  shot->AddComponent<MyWeapon>();
  return shot;
}

void BuildCamera(GameManager& flow, GameObject* root) {
  // The camera rig is a scene root of its own: the spawner moves it by its body.
  GameObject* parent = GameObject::Create("MainCamParent");
  parent->SetActive(false);
  auto* body = parent->AddComponent<Rigidbody>();
  body->useGravity = false;
  body->constraints = RigidbodyConstraints::FreezeRotation;
  auto* bubble = parent->AddComponent<SphereCollider>();
  bubble->SetRadius(0.5f);
  bubble->SetTrigger(true);
  parent->AddComponent<AudioSource>()->outputAudioMixerGroup = &AudioMixer::Main().sfx();  // the wind of free flight
  flow.MainCamParent = parent;
  GameObject* cam = GameObject::Create("MainCamera", parent);
  cam->tag = "MainCamera";
  // The spawner makes the creature at its own place, so the camera starts at the parent's.
  cam->AddComponent<Camera>()->fieldOfView = 60.0f;
  flow.MainCamera = cam;
  auto* spawner = cam->AddComponent<manager>();
  spawner->walkableLayer = kWalkableLayer;
  spawner->treeLayer = kTreeLayer;
  spawner->Wind = SoundBank::Shared().Make("Wind");
  spawner->MyWeapon = MakeTestProjectile;
  for (const char* kind : kPlayerKinds)
    spawner->CollectionList.push_back([kind](const glm::vec3& p, const glm::quat& r) { return MakePlayerCreature(kind, p, r); });

  GameObject* win = GameObject::Create("WinParticals", root);
  win->SetActive(false);
  flow.WinParticals = win;
  GameObject* map = GameObject::Create("MiniMap", root);
  flow.MiniMap = map->AddComponent<Minimap>();
}

// The end-of-play view: a rig that the result sequences place 10 m above the creature, with the
// orbiting camera as its first child, set back from the rig so it looks down at the creature
// while it circles it, and the orbit's centre (the creature's place) as the second.
constexpr float kOrbitBack = 16.0f;       // metres from the creature, on the rig's level
constexpr float kOrbitSpeedMod = 0.75f;   // 15 degrees a second: slow enough to take in the scene

void BuildOrbitCamera(GameUIManager& hud, GameObject* root) {
  BuildScope scope;
  GameObject* rig = GameObject::Create("AnimatedCamera", root);
  rig->SetActive(false);
  GameObject* eye = GameObject::Create("OrbitCamera", rig);
  eye->transform().SetLocalPosition({0, 0, -kOrbitBack});
  GameObject* centre = GameObject::Create("OrbitCentre", rig);
  centre->transform().SetLocalPosition({0, -10, 0});
  auto* camera = eye->AddComponent<Camera>();
  camera->fieldOfView = 60.0f;
  camera->depth = 1.0f;  // wins over the play camera should that one still be on
  auto* orbit = eye->AddComponent<RotateCam>();
  orbit->target = centre;
  orbit->speedMod = kOrbitSpeedMod;
  orbit->SetEnabled(false);
  hud.AnimatedCamera = rig;
}

// A direct start (no splash before it) still has the run's wallet and sound registry.
void BuildRunServices() {
  if (!CurrencyManager::instance) BuildWallet();
  if (!AudioManager::instance) BuildAudioManager(GameSoundTable());
}

}  // namespace

const char* const* PlayerCreatureKinds(int* count) {
  *count = static_cast<int>(std::size(kPlayerKinds));
  return kPlayerKinds;
}

void BuildGameplayScene(SceneBuild& build) {
  auto heights = std::make_shared<HeightField>();
  build.Background([heights](std::atomic<float>& progress) {
    *heights = MakeWorldHeights(GameWorld());
    progress = 1.0f;
  });
  build.Step([heights] { BuildGameplayWorld(GameWorld(), heights); }, 2.0f);
  build.Step([heights] {
    GameObject* root = GameObject::Create("Gameplay");
    auto* flow = root->AddComponent<GameManager>();
    flow->timings = GameTimings().play;
    BuildCamera(*flow, root);
    BuildLevels(*flow, root, *heights);
    HudSettings hud;
    hud.fixedReward = GameEconomy().fixedReward;
    hud.timings = GameTimings().play;
    if (GameUIManager* ui = BuildGameplayHud(*flow, hud)) {
      DressCutSceneHud(*ui);
      BuildOrbitCamera(*ui, root);
      ui->gameObject().AddComponent<BannerInset>()->map = flow->MiniMap;
    }
    BuildRunServices();
  });
  NavSceneBakeOptions nav;
  const AnimalsData& animals = GameAnimals();
  nav.world.maxAgents = static_cast<int>(animals.freeMode.size() + animals.companions.size()) + kFreePlayAnimalRoom;
  AddNavMeshBake(build, 4.0f, std::move(nav));
}

void RegisterGameplayScene(SceneManager& scenes) {
  MyWeapon::Describe();
  RegisterLevelContentTypes();
  scenes.Register(kGameplaySceneIndex, "Gameplay", BuildGameplayScene);
}

}  // namespace wr
