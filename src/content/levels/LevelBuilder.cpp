/*
 * Fills a level object from its data file, or with a refusal panel when the file has a fault.
 * BuildCareerLevel loads the file and hands it to the tutorial builder or to BuildObjectiveLevel,
 * which creates the tracker and then the things it watches. LevelObjectivesChecker is the meeting
 * point: the build steps store their triggers, companions, fire and cameras in it, and the marker
 * step reads them back. That makes the order matter, with timings set before the cut scene and
 * markers built after the objectives. DressCutSceneHud separately prepares the HUD's fade and
 * typing panel.
 */
#include "content/levels/LevelBuilder.hpp"

#include <map>
#include <vector>

#include "content/GameEffects.hpp"
#include "content/gameplay/WorldData.hpp"
#include "content/TimingsData.hpp"
#include "content/levels/CutSceneFlight.hpp"
#include "content/levels/LevelProps.hpp"
#include "content/levels/MarkerSwitch.hpp"
#include "content/levels/LevelRefusal.hpp"
#include "content/levels/PlayerLink.hpp"
#include "content/levels/ScreenFade.hpp"
#include "content/models/ModelLibrary.hpp"
#include "content/ui/UiKit.hpp"
#include "level/GameUIManager.hpp"
#include "level/LevelObjectivesChecker.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeightField.hpp"
#include "platform/Log.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "tutorial/TypeWriterEffect.hpp"
#include "wildlife/EnemyAI.hpp"
#include "wildlife/LionesFollow.hpp"
#include "wildlife/Tarv_Health.hpp"

namespace wr {

namespace {

const Color kTaskColor{1.0f, 0.83f, 0.2f, 1};  // first tasks
const Color kHomeColor{0.35f, 0.8f, 0.3f, 1};  // the way home
const Color kPreyColor{0.9f, 0.25f, 0.2f, 1};  // what to kill

// The world's cave: a den volume just in front of its mouth.
LevelPlace CaveDen(const WorldData& world) {
  const float yaw = glm::radians(45.0f);  // the way the world's cave mouth faces
  LevelPlace p;
  // Steps 7 metres out along the facing direction, about 4.95 on each axis at 45 degrees: a cave
  // at (-210, -200) gets its den near (-205, -195). The angle must match the turn BuildLandmarks
  // gives the cave.
  p.x = world.cave.x + 7 * std::sin(yaw);
  p.z = world.cave.y + 7 * std::cos(yaw);
  p.radius = 6;
  return p;
}

// Depth decides which camera shows when several are on. The cut scene's camera uses 2 and the
// bridge's 3, so the bridge shot wins over the cut scene.
GameObject* MakeCameraObject(GameObject* parent, const std::string& name, float depth) {
  GameObject* o = GameObject::Create(name, parent);
  o->tag = "MainCamera";  // the renderer draws the deepest enabled camera so tagged
  auto* cam = o->AddComponent<Camera>();
  cam->fieldOfView = 55.0f;
  cam->depth = depth;
  return o;
}

// The bridge of a bridge level: a volume over the world's bridge deck tagged "bridge", so only
// this level's tracker hears of strikes on it; the fire on it; the camera that shows it burn.
void BuildBridgeStage(GameObject& level, LevelObjectivesChecker& tracker, const LevelScene& scene) {
  const WorldData& w = scene.world;
  // The same point and turn as the world's bridge in BuildLandmarks; if one moves without the
  // other, strikes on the visible bridge miss this volume.
  const glm::vec3 at{w.RiverCentreX(w.bridgeZ), w.WaterLevel() + 1.2f, w.bridgeZ};
  GameObject* stage = GameObject::Create("BridgeStage", &level);
  stage->tag = "bridge";
  stage->transform().SetPosition(at);
  stage->transform().SetEulerAngles({0, 90, 0});
  auto* box = stage->AddComponent<BoxCollider>();
  box->SetTrigger(true);
  const PropModel* model = ModelLibrary::Prop("bridge");
  const glm::vec3 size = model ? model->size : glm::vec3(4, 2, 20);
  // The deck lies low between high banks: the volume reaches up to the banks and over the
  // ends of the bridge, so fire breathed from either bank at its end catches it.
  box->SetSize({size.x + 2, size.y + 14, size.z + 6});
  box->SetCenter({0, size.y * 0.5f + 5, 0});
  tracker.brigdestage = stage;

  GameObject* fire = GameObject::Create("BigFire", &level);
  fire->transform().SetPosition(at + glm::vec3(0, 1.5f, 0));
  auto* flames = fire->AddComponent<ParticleSystem>();
  UseEffect(*flames, effect::kFlames);
  flames->loop = true;
  flames->sizeScale = 2.5f;
  flames->emissionScale = 4.0f;
  // The fire starts switched off. Its active state also carries meaning: BuildMarkers closes the
  // bridge marker as soon as the fire is on.
  fire->SetActive(false);
  tracker.bigfire = fire;

  GameObject* cam = MakeCameraObject(&level, "BridgeCam", 3);
  cam->transform().SetPosition(at + glm::vec3(-22, 10, -18));
  // The direction depends on where the camera stands, so this has to follow SetPosition.
  cam->transform().LookAt(at);
  cam->SetActive(false);
  tracker.bridgecam = cam;
}

// The places the cut scene shows, in the order the level asks for them.
std::vector<glm::vec3> ObjectivePlaces(const LevelData& d, const LevelScene& scene, const LevelGround& ground) {
  std::vector<glm::vec3> places;
  if (d.bridge) places.push_back({scene.world.RiverCentreX(scene.world.bridgeZ), scene.world.WaterLevel() + 1, scene.world.bridgeZ});
  for (const LevelHut& h : d.huts) {
    places.push_back(ground.At(h.at, 2));
    break;  // one shot of the camp is enough
  }
  // Only the first animal of the hunted kind gets a shot, however many there are to kill.
  if (!d.EnemyNameTokill.empty())
    for (const LevelAnimal& a : d.animals)
      if (a.animal == d.EnemyNameTokill) {
        places.push_back(ground.At(a.at, 1));
        break;
      }
  if (d.FirstTrigger) places.push_back(ground.At(*d.FirstTrigger, 2));
  // With the cave flag set, the trigger's own coordinates are ignored, but the trigger must still
  // be present in the data for the home to be shown.
  if (d.SecondTrigger) places.push_back(ground.At(d.secondTriggerIsCave ? CaveDen(scene.world) : *d.SecondTrigger, 2));
  // A level without any of these objectives shows its first animal. With no animals either, the
  // list stays empty and the caller looks at the spawn.
  if (places.empty() && !d.animals.empty()) places.push_back(ground.At(d.animals.front().at, 1));
  return places;
}

void BuildCutScene(GameObject& level, LevelObjectivesChecker& tracker, const LevelData& d, const LevelScene& scene,
                   const LevelGround& ground) {
  GameObject* cams = GameObject::Create("CutSceneCams", &level);
  GameObject* cam = MakeCameraObject(cams, "CutSceneCamera", 2);
  auto* flight = cam->AddComponent<CutSceneFlight>();
  const glm::vec3 spawn = ground.At(d.spawn, 1);
  std::vector<glm::vec3> looks = ObjectivePlaces(d, scene, ground);
  if (!d.cutScene.empty()) {
    for (std::size_t i = 0; i < d.cutScene.size(); ++i) {
      flight->points.push_back(ground.At(d.cutScene[i], d.cutScene[i].height));
      // Authored points are paired with objectives in order, and the last objective is held once
      // they run out: four points and two objectives look at 0, 1, 1, 1. Every point gets a look
      // target, which the flight needs to move at all.
      flight->lookAts.push_back(looks.empty() ? spawn : looks[std::min(i, looks.size() - 1)]);
    }
  } else {
    // From high over the spawn toward each objective, stopping short of it and above it.
    glm::vec3 from = spawn;
    // The opening point is added even when there are no objectives; the flight then holds this
    // single view of the spawn.
    flight->points.push_back(spawn + glm::vec3(0, 30, 0));
    flight->lookAts.push_back(looks.empty() ? spawn : looks.front());
    for (const glm::vec3& place : looks) {
      glm::vec3 back = from - place;
      back.y = 0;
      // The approach is level and comes from the previous stop. From x = 0 to an objective at x =
      // 100, back is -1 along x, so the camera halts at x = 72 and 18 above. Stops within a metre
      // of each other have no usable direction to normalize, so a fixed one is used.
      back = glm::length(back) > 1 ? glm::normalize(back) : glm::vec3(0, 0, -1);
      flight->points.push_back(place + back * 28.0f + glm::vec3(0, 18, 0));
      flight->lookAts.push_back(place);
      from = place;
    }
  }
  // Switched on after the first dark of the cut scene and off at its end.
  flight->duration = tracker.timings.cutScene.CamerasOn();
  // The parent is what gets switched: activating it enables the flight, which starts again from
  // its first point.
  cams->SetActive(false);
  tracker.CutSceneCams = cams;
}

void BuildSecondTrigger(GameObject& level, LevelObjectivesChecker& tracker, const LevelData& d,
                        const LevelScene& scene, const LevelGround& ground) {
  if (!d.SecondTrigger) return;
  LevelPlace den = *d.SecondTrigger;
  // The world already has a cave mouth to mark this home; any other den needs a mouth of its own
  // built at the trigger.
  if (d.secondTriggerIsCave) {
    den = CaveDen(scene.world);
  } else {
    MakeDenMouth(&level, den, ground);
  }
  tracker.SecondTrigger = MakeTriggerVolume(&level, "SecondTrigger", "Home", den, ground, kHomeColor, true);
}

// Every objective the level names gets a marker, shown while that objective is open.
void BuildMarkers(GameObject& level, LevelObjectivesChecker& tracker, const LevelData& d, const LevelScene& scene,
                  PlayerLink& link, GameObject* animals) {
  if (d.markers.empty()) return;
  // BuildObjectiveLevel finds this canvas by the name "Markers" to hide it during the cut scene,
  // so the name must stay the same in both places. A level that lists no markers has no canvas.
  Canvas* canvas = ui::MakeCanvas("Markers", -1);
  canvas->gameObject().SetParent(&level);
  GameObject* markers = &canvas->gameObject();
  auto* shown = level.AddComponent<MarkerSwitch>();
  // The inner lambda copies the reference, since the test goes on running long after this function
  // has returned. A target that is gone counts as closed.
  auto standing = [](const Ref<GameObject>& o) { return [o] { return o && o->activeSelf(); }; };
  auto mark = [&](const std::string& name, const Ref<GameObject>& target, Color color, std::function<bool()> open,
                  float hideRange = 8.0f, float offsetUp = 3.0f) -> GameObject* {
    // Naming a marker for something the level does not have simply gives no marker.
    if (!target) return nullptr;
    GameObject* marker =
        MakeObjectiveMarker(markers, name, target.get(), scene.mainCamera, link, color, hideRange, offsetUp);
    shown->Add(marker, std::move(open));
    return marker;
  };
  if (d.HasMarker("FirstTrigger")) mark("FirstTriggerMarker", tracker.FirstTrigger, kTaskColor, standing(tracker.FirstTrigger));
  if (d.HasMarker("SecondTrigger"))
    mark("SecondTriggerMarker", tracker.SecondTrigger, kHomeColor, standing(tracker.SecondTrigger));
  // The keys are spelt as in the level data, so "CuB" is compared as it stands, while its marker
  // object is named "CubMarker".
  for (const auto& [key, companion] : {std::pair{"Mate", tracker.Mate}, std::pair{"CuB", tracker.CuB}}) {
    if (!d.HasMarker(key) || !companion) continue;
    Ref<LionesFollow> follow = companion->GetComponent<LionesFollow>();
    // Open while the follow component is disabled. A companion without that component never shows
    // its marker.
    mark(std::string(key == std::string("Mate") ? "Mate" : "Cub") + "Marker", companion, kTaskColor,
         [follow] { return follow && !follow->enabled(); });  // until it follows the player
  }
  if (d.HasMarker("huts"))
    for (const auto& child : level.children()) {
      // Searching backwards from position 0 tests the start of the name only. Huts are recognised
      // by that prefix, so a hut object named otherwise would get no marker.
      if (child->name.rfind("Hut", 0) != 0) continue;
      Ref<Tarv_Health> health = child->GetComponent<Tarv_Health>();
      mark(child->name + "Marker", child.get(), kPreyColor, [health] { return health && health->HitPoints > 0; });
    }
  if (d.HasMarker("bridge") && tracker.brigdestage) {
    Ref<LevelObjectivesChecker> self = &tracker;
    // Closed once the bridge is destroyed or while it burns, so the player is not sent back to a
    // bridge already alight. It uses a hide range of 12 instead of the usual 8.
    mark("BridgeMarker", tracker.brigdestage, kTaskColor,
         [self] { return self && !self->bridgedestroyed && !(self->bigfire && self->bigfire->activeSelf()); }, 12.0f);
  }
  if (d.HasMarker("EnemyNameTokill") && animals)
    for (const auto& child : animals->children()) {
      auto* ai = child->GetComponent<EnemyAI>();
      if (!ai || ai->EnemyNameString != d.EnemyNameTokill) continue;
      // The test outlives this loop and perhaps the animal, so it holds a checked reference
      // instead of the raw pointer.
      Ref<EnemyAI> hunted = ai;
      // The animal's death takes its marker away.
      ai->WaypointMarker = mark(child->name + "Marker", child.get(), kPreyColor,
                                [hunted] { return hunted && !hunted->Dead; }, 4.0f, 2.5f);
    }
}

}  // namespace

GameObject* MakeSpawnPoint(GameObject& level, const LevelPlace& at, const LevelGround& ground) {
  GameObject* point = GameObject::Create("SpawnPoint", &level);
  point->transform().SetPosition(ground.At(at, 0.5f));
  point->transform().SetEulerAngles({0, at.yaw, 0});
  return point;
}

GameObject* MakeLevelAnimals(GameObject& level, const std::vector<LevelAnimal>& list, const LevelGround& ground) {
  GameObject* group = GameObject::Create("Animals", &level);
  std::map<std::string, int> made;  // per kind, so each has a path of its own: "Wolf", "Wolf (1)"
  for (const LevelAnimal& a : list) {
    // A new kind starts at 0 in the map, so the list Wolf, Wolf, Deer, Wolf yields "Wolf", "Wolf
    // (1)", "Deer", "Wolf (2)". Reordering the list therefore changes which animal has which name.
    const int n = made[a.animal]++;
    MakeLevelAnimal(group, a, ground, n == 0 ? a.animal : a.animal + " (" + std::to_string(n) + ")");
  }
  return group;
}

void MakePlacedThings(GameObject& level, const LevelData& d, const LevelGround& ground) {
  // The index starts again for each sort of thing, so adding a coin does not renumber the cages,
  // doors or pools.
  int i = 0;
  for (const LevelPlace& c : d.coins) MakeLevelCoin(&level, c, ground, i++);
  i = 0;
  for (const LevelPlace& c : d.cages) MakeLevelCage(&level, c, ground, i++);
  i = 0;
  for (const LevelPlace& c : d.doors) MakeLevelDoor(&level, c, ground, i++);
  i = 0;
  for (const LevelPool& p : d.water) MakeLevelPool(&level, p, ground, i++);
}

void BuildObjectiveLevel(GameObject& level, const LevelData& d, const LevelScene& scene) {
  const LevelGround ground{scene.heights};
  // Made first because the companions and the markers are both handed this link.
  auto* link = level.AddComponent<PlayerLink>();
  auto* tracker = level.AddComponent<LevelObjectivesChecker>();
  tracker->timings = GameTimings().level;
  tracker->LevelSpawnPoint = MakeSpawnPoint(level, d.spawn, ground);
  tracker->ObjectiveText = d.ObjectiveText;
  tracker->EnemiesToKill = d.EnemiesToKill;
  tracker->EnemyNameTokill = d.EnemyNameTokill;
  tracker->LevelTime = d.LevelTime;
  tracker->haspartner = d.haspartner;
  tracker->Friend = d.Friend;

  GameObject* animals = MakeLevelAnimals(level, d.animals, ground);
  // The animals are placed either way, but the tracker is given the group only when the level asks
  // for kills.
  if (d.EnemiesToKill > 0) tracker->Enemies = animals;
  int i = 0;
  for (const LevelHut& h : d.huts) MakeLevelHut(&level, h, ground, i++);
  MakePlacedThings(level, d, ground);

  if (d.FirstTrigger) tracker->FirstTrigger = MakeTriggerVolume(&level, "FirstTrigger", "FirstTrigger", *d.FirstTrigger, ground, kTaskColor, false);
  BuildSecondTrigger(level, *tracker, d, scene, ground);
  if (d.Mate) tracker->Mate = MakeLevelCompanion(&level, *d.Mate, ground, "Mate", *link);
  if (d.CuB) tracker->CuB = MakeLevelCompanion(&level, *d.CuB, ground, "CuB", *link);
  if (d.bridge) BuildBridgeStage(level, *tracker, scene);
  BuildCutScene(level, *tracker, d, scene, ground);
  // Has to come after the triggers, companions and bridge: a tracker field still empty here means
  // its marker is silently left out.
  BuildMarkers(level, *tracker, d, scene, *link, animals);
  // The markers point from the play camera's view: they wait while the cut scene flies.
  if (GameObject* markers = level.FindChild("Markers"))
    tracker->CutSceneCams->FindChild("CutSceneCamera")->GetComponent<CutSceneFlight>()->hideWhileFlying = markers;
}

void BuildRefusedLevel(GameObject& level, const std::string& message) {
  auto* refusal = level.AddComponent<LevelRefusal>();
  refusal->message = message;
  Canvas* canvas = ui::MakeCanvas("RefusedLevelPanel", 50);
  canvas->gameObject().SetParent(&level);
  GameObject* root = &canvas->gameObject();
  ui::FullPanel(root, "Blocker", {0, 0, 0, 0.75f});  // takes every touch meant for the HUD below
  Image* back = ui::Box(root, "Panel", {0.5f, 0.5f}, {1300, 560}, {0, 0}, ui::kPanel);
  GameObject* panel = &back->gameObject();
  ui::Label(panel, "Title", "THIS LEVEL CANNOT BE PLAYED", {0.5f, 1}, {1300, 110}, {0, -70}, 56, TextAnchor::MiddleCenter, true);
  ui::Label(panel, "Message", message, {0.5f, 0.5f}, {1200, 220}, {0, 20}, 34, TextAnchor::MiddleCenter);
  Button* home = ui::MakeButton(panel, "RefusedHomeButton", "HOME", {0.5f, 0}, {260, 100}, {0, 90});
  // The button keeps a reference that is tested on each press, so a press after the component is
  // gone does nothing.
  Ref<LevelRefusal> ref = refusal;
  home->onClick.AddListener([ref] {
    if (ref) ref->HomeButton();
  });
}

std::string BuildCareerLevel(GameObject& level, int number, const LevelScene& scene) {
  // A missing file is refused like a broken one: the player learns the install is damaged
  // instead of waiting in an empty field.
  LevelLoad load = LoadLevelFile(number);
  if (!load.error.empty()) {
    Log::Write(load.error + "; level " + std::to_string(number) + " is refused");
    BuildRefusedLevel(level, load.error);
    return load.error;
  }
  if (load.data.tutorial)
    BuildTutorialLevel(level, load.data, scene);
  else
    BuildObjectiveLevel(level, load.data, scene);
  return {};
}

void DressCutSceneHud(GameUIManager& hud) {
  if (Image* fade = hud.FadeImage.get()) {
    // A fade component is added on each call, so dress a HUD once.
    auto* black = fade->gameObject().AddComponent<ScreenFade>();
    black->image = fade;
    black->seconds = 0.8f;
    // Clear as well as inactive, so switching the image on does not flash its authored colour
    // before the fade begins.
    fade->color = {0, 0, 0, 0};
    fade->gameObject().SetActive(false);  // only a cut scene shows it
  }
  if (GameObject* panel = hud.StartObjectivePanel.get()) {
    auto* typer = panel->GetComponent<TypeWriterEffect>();
    // A panel that already has a typing effect keeps it, since a second one would type into the
    // same panel. The lead-in is set in both cases.
    if (!typer) typer = panel->AddComponent<TypeWriterEffect>();
    typer->leadIn = GameTimings().play.typingLeadIn;
  }
}

void RegisterLevelContentTypes() {
  PlayerLink::Describe();
  CutSceneFlight::Describe();
  ScreenFade::Describe();
  LevelRefusal::Describe();
  MarkerSwitch::Describe();
}

}  // namespace wr
