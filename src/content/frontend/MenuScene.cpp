// Scene 1: the menu's backdrop and camera, and the canvas with every panel in drawing order.
#include <memory>
#include <string>

#include "ads/BannerInset.hpp"
#include "ads/RewardedAdManager.hpp"
#include "audio/AudioManager.hpp"
#include "content/AudioContent.hpp"
#include "content/EconomyData.hpp"
#include "content/Scatter.hpp"
#include "content/ads/AdsContent.hpp"
#include "content/frontend/FrontEndPictures.hpp"
#include "content/frontend/MenuLayout.hpp"
#include "content/frontend/MenuScene.hpp"
#include "content/frontend/MenuWidgets.hpp"
#include "content/frontend/StoreLinks.hpp"
#include "content/menu/MenuPanels.hpp"
#include "content/gameplay/CreatureFactory.hpp"
#include "content/models/ModelLibrary.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/DailyRewardManager.hpp"
#include "economy/PlayerSelManager.hpp"
#include "economy/SpinManager.hpp"
#include "frontend/AvatarsSel.hpp"
#include "frontend/MainMenu.hpp"
#include "platform/SceneManager.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/InstancedMeshRenderer.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

namespace {

using namespace fe;

constexpr int kFreeCoinsReward = 0;  // the rewarded advert's reward number for the menu's free coins


MeshPtr PropMesh(const std::string& kind) {
  const PropModel* model = ModelLibrary::Prop(kind);
  return MakeMesh(model ? model->mesh : BoxMeshData({1, 1, 1}, {0.6f, 0.5f, 0.4f, 1}), kind);
}

void Prop(GameObject* parent, const std::string& kind, glm::vec3 at, float yaw, float scale) {
  GameObject* o = GameObject::Create(kind, parent);
  o->transform().SetPosition(at);
  o->transform().SetEulerAngles({0, yaw, 0});
  o->transform().SetLocalScale(glm::vec3(scale));
  o->AddComponent<MeshRenderer>()->mesh = PropMesh(kind);
}

// A creature of the backdrop: posed by its animator, no body (it never moves).
void Resident(GameObject* parent, const std::string& kind, glm::vec3 at, float yaw) {
  const CreatureModel* model = ModelLibrary::Creature(kind);
  if (!model) return;
  GameObject* o = GameObject::Create(kind, parent);
  o->transform().SetPosition(at);
  o->transform().SetEulerAngles({0, yaw, 0});
  GameObject* look = GameObject::Create("Model", o);
  look->transform().SetLocalPosition({0, model->groundOffset, 0});
  auto* skin = look->AddComponent<SkinnedMeshRenderer>();
  skin->mesh = MakeMesh(model->mesh, kind);
  skin->SetSkeleton(std::make_shared<const Skeleton>(model->skeleton));
  o->AddComponent<Animator>(kind);
  o->AddComponent<CreaturePoseDriver>()->model = model;
}

// A warm late-afternoon savannah behind the creature stand, which stands at the origin.
void BuildBackdrop() {
  RenderSettings::ResetLook();
  RenderSettings::skyTop = {0.30f, 0.48f, 0.80f, 1};
  RenderSettings::skyHorizon = {0.98f, 0.80f, 0.58f, 1};
  RenderSettings::fogDensity = 0.009f;
  RenderSettings::shadowDistance = 40.0f;
  GameObject* world = GameObject::Create("MenuWorld");
  GameObject* ground = GameObject::Create("Ground", world);
  ground->AddComponent<MeshRenderer>()->mesh = MakeMesh(QuadMeshData({3000, 3000}, {0.86f, 0.66f, 0.32f, 1}), "menu_ground");
  GameObject* sun = GameObject::Create("Sun", world);
  sun->transform().SetEulerAngles({32.0f, 160.0f, 0.0f});
  sun->AddComponent<Light>()->intensity = 1.15f;

  const struct {
    const char* kind;
    glm::vec3 at;
    float yaw, scale;
  } props[] = {{"tree_acacia", {-8, 0, -13}, 20, 1.3f},  {"tree_acacia", {10, 0, -19}, 140, 1.5f},
               {"tree_baobab", {-21, 0, -33}, 60, 1.4f}, {"tree_acacia", {24, 0, -38}, 200, 1.6f},
               {"tree_palm", {-14, 0, -22}, 0, 1.1f},    {"rock", {-5.5f, -0.1f, -7}, 30, 0.6f},
               {"boulder", {6, -0.2f, -10}, 80, 0.7f},    {"rock", {4.2f, -0.1f, -4.5f}, 190, 0.35f},
               {"tree_acacia", {-40, 0, -70}, 90, 2.0f},  {"tree_acacia", {35, 0, -80}, 10, 2.2f}};
  for (const auto& p : props) Prop(world, p.kind, p.at, p.yaw, p.scale);
  // Low far hills along the back, so the ground never meets the sky in a hard line.
  Scatter hills{5};
  for (int i = 0; i < 14; ++i) {
    const float angle = glm::radians(-160.0f + 320.0f * static_cast<float>(i) / 13.0f);
    const float distance = hills.Range(160, 230);
    Prop(world, "boulder", {distance * std::sin(angle), -2, -distance * std::cos(angle)}, hills.Range(0, 360), 1);
    world->children().back()->transform().SetLocalScale({hills.Range(35, 60), hills.Range(5, 10), hills.Range(30, 50)});
  }

  // A pride resting in the shade on either side, clear of the stand at the origin.
  Resident(world, "lion", {4.6f, 0, -6.5f}, -125);
  Resident(world, "lioness", {-5.2f, 0, -9}, 140);
  Resident(world, "cub", {-3.9f, 0, -8.2f}, 100);

  GameObject* grass = GameObject::Create("Grass", world);
  auto* tufts = grass->AddComponent<InstancedMeshRenderer>();
  tufts->mesh = PropMesh("grass_tuft");
  tufts->SetMaterial(MakeMaterial("grass"));
  tufts->castShadows = false;
  Scatter rng{17};
  for (int i = 0; i < 700; ++i) {
    const float x = rng.Range(-25, 25), z = rng.Range(-40, 3);
    if (x * x + z * z < 6.0f) continue;  // keep the stand clear
    tufts->instances.push_back(InstancedMeshRenderer::Placement({x, 0, z}, rng.Range(0, 360), rng.Range(0.7f, 1.3f)));
  }
}

GameObject* BuildCamera() {
  GameObject* cam = GameObject::Create("MainCamera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 1.6f, 5.5f});
  cam->transform().LookAt({0, 0.9f, 0});
  cam->AddComponent<Camera>()->fieldOfView = 50.0f;
  return cam;
}

// A menu loaded without the splash before it (a test, a quick start) still has the run's
// wallet, sound registry and adverts.
void BuildRunServices() {
  if (!CurrencyManager::instance) BuildWallet();
  if (!AudioManager::instance) BuildAudioManager(GameSoundTable());
  BuildAdServices();
}

void WireSpinEntry(GameObject* spinPanel, GameObject* timer, MainMenu& menu) {
  GameObject* entry = timer->parent();
  auto* spin = spinPanel ? spinPanel->GetComponent<SpinManager>() : nullptr;
  if (!spin) return;
  spin->MainTimeTxt = timer->GetComponent<Text>();
  spin->TimeAnimator = timer->AddComponent<Animator>("spin_timer");
  Button* open = entry->GetComponent<Button>();
  OnPress(open, &menu, &MainMenu::ButtonClickSound);
  OnPress(open, spin, &SpinManager::OpenSpinPanel);
}

void WireFreeCoins(GameObject* rewarded, Button* button) {
  auto* ads = rewarded ? rewarded->GetComponent<RewardedAdManager>() : nullptr;
  if (!ads) return;
  Ref<RewardedAdManager> ref(ads);
  button->onClick.AddListener([ref] {
    if (ref) ref->ShowRewardedAd(kFreeCoinsReward);
  });
}

void BuildMenuCanvas(GameObject* camera) {
  GameObject* canvas = &ui::MakeCanvas("MenuCanvas")->gameObject();
  canvas->AddComponent<BannerInset>();  // the top row steps below the banner while one shows
  // The menu is a root of its own made after the canvas, so at the scene's start every panel's
  // own set-up has run before the menu's.
  auto* menu = GameObject::Create("MainMenu")->AddComponent<MainMenu>();
  menu->MainCamera = camera;
  const StoreLinks& store = GameStoreLinks();
  menu->moreGamesAddress = store.moreGames;
  menu->appDetailsAddress = store.appDetails;
  menu->siblingGameAddress = store.siblingGame;
  auto* profile = canvas->AddComponent<AvatarsSel>();
  profile->Avatars = AvatarPictureNames();

  const MainPanelParts main = BuildMainPanel(canvas, *menu, *profile);
  GameObject* selection = BuildCreatureSelectionPanel(canvas);
  menu->PlayerSelectionPanel = selection;
  menu->PlayerManager = selection->GetComponent<PlayerSelManager>();
  BuildModeSelection(canvas, *menu);
  BuildLevelSelection(canvas, *menu);
  WireSpinEntry(BuildSpinPanel(canvas), main.spinTimer, *menu);
  GameObject* daily = BuildDailyRewardPanel(canvas);
  daily->SetActive(true);  // up at the start; the menu hides it when nothing can be claimed
  menu->_dailyRewards = daily->GetComponent<DailyRewardManager>();
  BuildSettingsPanel(canvas, *menu);
  BuildAvatarPanel(canvas, *menu, *profile);
  BuildCoinCounter(canvas);
  BuildNameBox(canvas, *menu, *profile);
  WireFreeCoins(BuildRewardedAds(canvas), main.freeCoins);
  BuildLoadingScreen(canvas, *menu);
}

}  // namespace

void BuildMenuScene(SceneBuild& build) {
  auto camera = std::make_shared<Ref<GameObject>>();
  build.Step([camera] {
    RegisterFrontEndPictures();
    BuildBackdrop();
    *camera = BuildCamera();
  });
  build.Step([camera] {
    BuildRunServices();
    BuildMenuCanvas(camera->get());
  });
}

}  // namespace wr
