/*
 * Builds the objects a level places: trigger volumes, animals, companions, coins, cages, doors,
 * pools, huts, the den's mouth and the objective markers. Each maker creates its object under the
 * given parent or canvas, fits its components and returns it; those that stand in the world take
 * their height from LevelGround. The player's creature is not at hand here, so companions and
 * markers leave a callback in the PlayerLink that receives it. Callbacks hold a Ref and test it
 * before use, because the component may be gone when they run.
 */
#include "content/levels/LevelProps.hpp"

#include <algorithm>
#include <map>

#include "content/GameEffects.hpp"
#include "content/animals/AnimalData.hpp"
#include "content/animals/AnimalTemplates.hpp"
#include "content/levels/PlayerLink.hpp"
#include "content/models/ModelLibrary.hpp"
#include "content/ui/UiKit.hpp"
#include "creature/Doors.hpp"
#include "creature/HealthBar.hpp"
#include "creature/coin.hpp"
#include "level/Hut.hpp"
#include "platform/Engine.hpp"
#include "platform/HeightField.hpp"
#include "platform/Transform.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Minimap.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Water.hpp"
#include "platform/render/WorldSpaceCanvas.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "wildlife/EnemyAI.hpp"
#include "wildlife/LionesFollow.hpp"
#include "wildlife/Tarv_Health.hpp"
#include "wildlife/WayPoint.hpp"
#include "content/ui/HudMotion.hpp"
#include "content/ui/HudPictures.hpp"

namespace wr {

namespace {

// Props of one kind share a mesh for as long as the engine runs.
struct PropMeshes {
  // Prop kinds and names such as "level_door" share this one map, so a new mesh name must not
  // equal a prop kind.
  std::map<std::string, MeshPtr> byKey;  // by prop kind or mesh name
};

// Calls `make` only for the first request of a key. Later requests get that same mesh even if
// their `make` differs, so each shape needs its own key.
MeshPtr SharedMesh(const std::string& key, const std::function<MeshData()>& make) {
  auto& cache = Engine::Get().Service<PropMeshes>().byKey;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  return cache[key] = MakeMesh(make(), key);
}

// A kind without a model becomes a plain box of size 1, so a missing model still shows; the box is
// kept under the kind's key like a real one.
MeshPtr PropMesh(const std::string& kind) {
  return SharedMesh(kind, [&] {
    const PropModel* model = ModelLibrary::Prop(kind);
    return model ? model->mesh : BoxMeshData({1, 1, 1}, {0.6f, 0.5f, 0.4f, 1});
  });
}

GameObject* Placed(GameObject* parent, const std::string& name, glm::vec3 at, float yaw) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetPosition(at);
  o->transform().SetEulerAngles({0, yaw, 0});
  return o;
}

// A solid prop whose box fits its model.
GameObject* SolidProp(GameObject* parent, const std::string& name, const std::string& kind, glm::vec3 at, float yaw) {
  GameObject* o = Placed(parent, name, at, yaw);
  o->AddComponent<MeshRenderer>()->mesh = PropMesh(kind);
  auto* box = o->AddComponent<BoxCollider>();
  // Without a model the collider keeps its default size and centre.
  if (const PropModel* model = ModelLibrary::Prop(kind)) {
    box->SetSize(model->size);
    box->SetCenter(model->centre);
  }
  return o;
}

// The effect starts inactive, so nothing shows until some other code activates the object.
// `looping` can only switch looping on; false leaves whatever the named effect has set.
GameObject* Effect(GameObject* parent, const std::string& name, std::string_view effectName, glm::vec3 local,
                   bool looping) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPosition(local);
  auto* particles = o->AddComponent<ParticleSystem>();
  UseEffect(*particles, effectName);
  if (looping) particles->loop = true;
  o->SetActive(false);
  return o;
}

}  // namespace

// `up` is added to the ground's height at that point: ground at 12 and up of 0.05 give y of 12.05.
glm::vec3 LevelGround::At(float x, float z, float up) const { return {x, heights.SampleHeight(x, z) + up, z}; }

GameObject* MakeTriggerVolume(GameObject* parent, const std::string& name, const std::string& tag,
                              const LevelPlace& place, const LevelGround& ground, Color color, bool hidden,
                              float height) {
  GameObject* volume = Placed(parent, name, ground.At(place), 0);
  volume->tag = tag;
  auto* box = volume->AddComponent<BoxCollider>();
  box->SetTrigger(true);
  // The volume is a square box and not a circle: a radius of 6 gives sides of 12, so its corners
  // lie about 8.5 from the centre.
  box->SetSize({place.radius * 2, height, place.radius * 2});
  // Puts the bottom 1 below the ground point whatever the height, so that a dip in the ground does
  // not leave a gap: a height of 6 is centred at 2 and reaches from -1 to 5.
  box->SetCenter({0, height / 2 - 1, 0});
  auto* icon = volume->AddComponent<MinimapIcon>();
  icon->kind = MinimapIconKind::Objective;
  icon->color = color;
  // A tall thin beacon that shows from afar where the volume stands.
  GameObject* beacon = GameObject::Create("Beacon", volume);
  beacon->transform().SetLocalPosition({0, 4, 0});
  auto* mesh = beacon->AddComponent<MeshRenderer>();
  mesh->mesh = SharedMesh("level_beacon", [] { return BoxMeshData({0.5f, 8, 0.5f}, {1, 1, 1, 0.7f}); });
  // The mesh is shared by all beacons, so the colour of this one has to come from its material.
  mesh->SetMaterial(MakeMaterial("beacon", color, Shading::Unlit));
  if (hidden) volume->SetActive(false);
  return volume;
}

GameObject* MakeLevelAnimal(GameObject* parent, const LevelAnimal& animal, const LevelGround& ground,
                            const std::string& name) {
  const AnimalKind* found = GameAnimals().Find(animal.animal);
  if (!found) return nullptr;  // the level file's check names every animal
  // Works on a copy, because the overrides belong to this one animal and the kind is shared by the
  // whole game.
  AnimalKind kind = *found;
  // Tests whether the file gave a value, not the value itself, so "wild": false does tame a wild
  // kind. The lines below work the same way.
  if (animal.wild) kind.wild = *animal.wild;
  if (animal.runSpeed) kind.runSpeed = *animal.runSpeed;
  if (animal.walkSpeed) kind.walkSpeed = *animal.walkSpeed;
  if (animal.followRange) kind.followRange = *animal.followRange;
  if (animal.attackRange) kind.attackRange = *animal.attackRange;
  if (animal.stopDistance) kind.stopDistance = *animal.stopDistance;
  if (animal.health) kind.health = *animal.health;
  // A damage of 0 stays 0 only for a tame animal; the next step raises it to 5 for a wild one.
  if (animal.damage) kind.damage = *animal.damage;
  // A tame kind made wild still needs a strike of some force, and the reverse never strikes.
  if (kind.wild && kind.damage == 0) kind.damage = 5;
  GameObject* o = MakeAnimal(kind, ground.At(animal.at), QuatFromEuler({0, animal.at.yaw, 0}), parent);
  if (o) o->name = name;
  return o;
}

GameObject* MakeLevelCompanion(GameObject* parent, const LevelCompanion& companion, const LevelGround& ground,
                               const std::string& name, PlayerLink& link) {
  const CompanionKind* kind = GameAnimals().FindCompanion(companion.companion);
  if (!kind) return nullptr;
  GameObject* o = MakeCompanion(*kind, ground.At(companion.at), QuatFromEuler({0, companion.at.yaw, 0}), parent);
  if (!o) return nullptr;
  o->name = name;
  // Relies on MakeCompanion giving the object a LionesFollow, which is used right away.
  auto* follow = o->GetComponent<LionesFollow>();
  follow->SetEnabled(false);  // it waits where it is until the level lets it follow
  Ref<LionesFollow> ref = follow;
  // Sets the player only when none is set, so one assigned earlier is kept.
  link.Add([ref](GameObject& creature) {
    if (ref && !ref->ThePlayer) ref->ThePlayer = &creature;
  });
  return o;
}

// The place's height lifts the coin above the ground, 1 m when the file gives none. Its collider
// is a trigger, so the coin does not block the creature.
GameObject* MakeLevelCoin(GameObject* parent, const LevelPlace& place, const LevelGround& ground, int index) {
  GameObject* o = Placed(parent, "Coin" + std::to_string(index), ground.At(place, place.height), place.yaw);
  o->AddComponent<MeshRenderer>()->mesh = PropMesh("coin");
  auto* sphere = o->AddComponent<SphereCollider>();
  sphere->SetTrigger(true);
  sphere->SetRadius(1.2f);
  auto* pickup = o->AddComponent<coin>();
  pickup->particles.push_back(Effect(o, "Sparkle", effect::kCoinSparkle, {0, 0, 0}, false));
  pickup->particles.push_back(Effect(o, "Burst", effect::kHitPuff, {0, 0, 0}, false));
  return o;
}

// Burst must stay the first child: create any further child after it, or a knock would show the
// wrong object.
GameObject* MakeLevelCage(GameObject* parent, const LevelPlace& place, const LevelGround& ground, int index) {
  GameObject* o = SolidProp(parent, "Cage" + std::to_string(index), "cage", ground.At(place), place.yaw);
  o->tag = "cage";
  // The first child is what a knock shows: the cage bursting open.
  Effect(o, "Burst", effect::kHitPuff, {0, 0.8f, 0}, false);
  // The body lets physics move the cage when it is struck; a collider alone would stay put.
  auto* body = o->AddComponent<Rigidbody>();
  body->mass = 10;
  return o;
}

GameObject* MakeLevelDoor(GameObject* parent, const LevelPlace& place, const LevelGround& ground, int index) {
  GameObject* o = Placed(parent, "Door" + std::to_string(index), ground.At(place), place.yaw);
  auto* panel = o->AddComponent<MeshRenderer>();
  panel->mesh = SharedMesh("level_door", [] { return BoxMeshData({2.2f, 3, 0.25f}, {0.45f, 0.3f, 0.16f, 1}); });
  o->AddComponent<Animator>("door");
  auto* volume = o->AddComponent<BoxCollider>();
  volume->SetTrigger(true);
  volume->SetSize({3, 3, 3});
  // The 3 m cube stands on the ground, from 0 to 3, and reaches 1.5 m to either side of the door's
  // middle, well past the panel's 0.25 m thickness.
  volume->SetCenter({0, 1.5f, 0});
  o->AddComponent<Doors>();
  return o;
}

GameObject* MakeLevelPool(GameObject* parent, const LevelPool& pool, const LevelGround& ground, int index) {
  // The ground is sampled at the pool's centre only and the surface is flat, so a pool belongs on
  // level ground. The 0.05 lifts the water just clear of the ground there.
  GameObject* o = Placed(parent, "Pool" + std::to_string(index), ground.At(pool.x, pool.z, 0.05f), 0);
  o->tag = "Water";
  auto* water = o->AddComponent<Water>();
  water->size = {pool.width, pool.length};
  water->depthForDeep = 1.0f;
  auto* volume = o->AddComponent<BoxCollider>();
  volume->SetTrigger(true);
  volume->SetSize({pool.width, 2.5f, pool.length});
  // Relative to the surface the volume reaches from 0.75 below to 1.75 above, so a creature
  // standing at the pool is inside it.
  volume->SetCenter({0, 0.5f, 0});
  return o;
}

GameObject* MakeLevelHut(GameObject* parent, const LevelHut& hut, const LevelGround& ground, int index) {
  GameObject* o = SolidProp(parent, "Hut" + std::to_string(index), "hut", ground.At(hut.at), hut.at.yaw);
  o->tag = "Enemy";  // what the player's strikes damage
  auto* icon = o->AddComponent<MinimapIcon>();
  icon->kind = MinimapIconKind::Objective;
  icon->color = ui::kRed;
  const PropModel* model = ModelLibrary::Prop("hut");
  // Flames and health bar are placed from the model's height. With the fallback of 4 the flames
  // sit at 2 and the bar at 5.
  const float top = model ? model->size.y : 4.0f;
  auto* health = o->AddComponent<Tarv_Health>();
  // Both values are set so that the hut starts at full health; setting only one would leave the
  // other at the component's default.
  health->MaxHitPoints = hut.health;
  health->HitPoints = hut.health;
  auto* role = o->AddComponent<Hut>();
  role->FireParticles = Effect(o, "FireParticles", effect::kFlames, {0, top * 0.5f, 0}, true);

  // The icon over the hut: a health bar the player can watch go down.
  GameObject* panel = GameObject::Create("CanvasIcon", o);
  panel->transform().SetLocalPosition({0, top + 1.0f, 0});
  panel->AddComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
  panel->AddComponent<RectTransform>()->sizeDelta = {200, 40};
  // Turns canvas units into metres: the 200 by 40 panel is 2 m by 0.4 m in the world, and the bar
  // inside it 1.8 m by 0.24 m.
  panel->AddComponent<WorldSpaceCanvas>()->metresPerUnit = 0.01f;
  Image* fill = ui::Bar(panel, "HealthBar", {0.5f, 0.5f}, {180, 24}, {0, 0}, ui::kRed);
  auto* bar = panel->AddComponent<HealthBar>();
  bar->healthBar = fill;
  role->CanvasIcon = panel;
  Ref<HealthBar> barRef = bar;
  // Each hit passes the hut's health on to the bar, so nothing has to poll it.
  health->OnDamageTaken.Add([barRef](Tarv_Health& h) {
    if (barRef) barRef->UpdateHealthBar(h);
  });
  // The hut's end goes through here: its health reports the death and the Hut component acts on
  // it.
  Ref<Hut> self = role;
  health->OnDeath.Add([self](Tarv_Health&) {
    if (self) self->onHealthFinish();
  });
  return o;
}

// The offset runs along +z, past the volume's edge: a place at z 100 with radius 6 puts the mouth
// at 108. The ground is sampled at that shifted point, not at the den's centre.
GameObject* MakeDenMouth(GameObject* parent, const LevelPlace& place, const LevelGround& ground) {
  // The mouth stands behind the den's volume, facing the way in.
  GameObject* o = SolidProp(parent, "DenMouth", "cave", ground.At(place.x, place.z + place.radius + 2), 180);
  o->transform().SetLocalScale(glm::vec3(1.2f));
  return o;
}

GameObject* MakeObjectiveMarker(GameObject* canvas, const std::string& name, GameObject* target, Camera* camera,
                                PlayerLink& link, Color color, float hideRange, float offsetUp) {
  RectTransform* root = ui::Stretched(canvas, name);
  GameObject* marker = &root->gameObject();
  auto* group = marker->AddComponent<CanvasGroup>();
  // Starts invisible; the WayPoint gets this group below. Raycasts are off so that a marker over
  // the HUD does not swallow presses meant for the controls.
  group->alpha = 0;
  group->blocksRaycasts = false;
  // A round beacon that beats, so the eye finds it at the screen's edge too.
  Image* icon = ui::Box(marker, "Icon", {0, 0}, {56, 56}, {0, 0}, {color.r, color.g, color.b, 0.9f});
  icon->picture = hudpics::kBeacon;
  icon->raycastTarget = false;
  icon->gameObject().AddComponent<Pulse>()->amplitude = 0.18f;
  // The arrow turns about the beacon's centre, so it sits on the side the target lies.
  RectTransform* arrow = ui::Element(&icon->gameObject(), "Arrow", {0.5f, 0.5f}, {40, 40}, {0, 0});
  // The tip sits 48 from the centre it turns about. The beacon's half width is 28 and the tip's is
  // 20, so the tip just meets the beacon's edge and circles it as the arrow turns.
  Image* tip = ui::Box(&arrow->gameObject(), "Tip", {0.5f, 0.5f}, {40, 40}, {48, 0}, Color::White());
  tip->picture = hudpics::kArrow;
  tip->raycastTarget = false;
  // The distance text has a parent of its own, so it can be hidden without hiding the beacon or
  // the arrow.
  GameObject* onScreen = &ui::Element(&icon->gameObject(), "HideOnClamp", {0.5f, 0}, {160, 40}, {0, -22})->gameObject();
  Text* distance = ui::Label(onScreen, "Distance", "", {0.5f, 0.5f}, {160, 40}, {0, 0}, 28, TextAnchor::MiddleCenter, true);

  // Needs the elements above to exist first, as it is handed each of them. `target` and `camera`
  // are stored as given; only the player comes later.
  auto* way = marker->AddComponent<WayPoint>();
  way->Hide_Range = hideRange;
  way->UIWayPoint = icon;
  way->DistanceTxt = distance;
  way->cam = camera;
  way->target = target;
  way->Arrow = &arrow->gameObject();
  way->HideOnClamp = onScreen;
  way->Group = group;
  way->offset = {0, offsetUp, 0};
  Ref<WayPoint> ref = way;
  // The WayPoint listens to its own event, so raising onClamp leads to Clamping.
  way->onClamp.Add([ref] {
    if (ref) ref->Clamping();
  });
  // Unlike a companion's callback, this one replaces the player each time it runs, so the marker
  // follows the latest creature.
  link.Add([ref](GameObject& creature) {
    if (ref) ref->Player = &creature;
  });
  return marker;
}

}  // namespace wr
