/*
 * Takes a snapshot of the game for one tick of the bot, reading the live singletons and the active
 * scene into a BotView. Look runs the steps in an order that matters: the creature comes first
 * because SeeWorld measures animals, huts and water from its position, and the HUD comes before
 * the level number because free mode decides that number. Each step skips what is absent and
 * leaves those fields at their defaults. Objects are handed over by address, so the view describes
 * the moment it was taken. NearestPointOf and MiddleOf also give the bot's steering its goals.
 */
#include "bot/BotView.hpp"

#include <algorithm>
#include <limits>

#include "creature/BlendTreeController.hpp"
#include "creature/CreatureLocomotion.hpp"
#include "content/levels/LevelRefusal.hpp"
#include "frontend/MainMenu.hpp"
#include "level/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "level/Hut.hpp"
#include "level/LevelObjectivesChecker.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Minimap.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Text.hpp"
#include "wildlife/EnemyAI.hpp"
#include "wildlife/LionesFollow.hpp"
#include "wildlife/Tarv_Health.hpp"

namespace wr {

namespace {

bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
template <class T>
bool Shown(const Ref<T>& r) {
  return r && r->gameObject().activeInHierarchy();
}

float ViewDistance(glm::vec3 a, glm::vec3 b) {
  a.y = b.y = 0;
  return glm::distance(a, b);
}

// Tests one point half a metre above the given position. A depth of zero or less means behind the
// camera. Only the screen's edges are checked, so an animal hidden by a hill still counts as on
// screen.
bool OnScreen(const glm::vec3& p) {
  const Camera* cam = Camera::main();
  if (!cam) return false;
  const glm::vec3 s = cam->WorldToScreenPoint(p + glm::vec3(0, 0.5f, 0));
  return s.z > 0 && s.x >= 0 && s.y >= 0 && s.x <= static_cast<float>(Screen::width()) &&
         s.y <= static_cast<float>(Screen::height());
}

// Metres from the creature's origin to the far end of a hit box along its heading.
float ReachOf(const Ref<GameObject>& box, float fallback) {
  if (!box) return fallback;
  const auto* shape = box->GetComponent<BoxCollider>();
  if (!shape) return fallback;
  // Offset, centre and half the length add up: a box 1 m ahead with its centre at 0.5 and a length
  // of 2 reaches 2.5 m.
  return box->transform().localPosition().z + shape->center().z + shape->size().z * 0.5f;
}

// Just inside the water's near edge: a water hole can lie deep in a steep hollow, and a
// creature that wades to its middle may not climb out again.
glm::vec3 DrinkingSpot(const Bounds& water, const glm::vec3& from) {
  constexpr float kInside = 1.5f;  // metres past the edge, enough to stand in the volume
  const glm::vec3 centre = water.center();
  // When the creature already stands within the water's footprint, the clamp keeps its own x and
  // z, and the spot is measured inward from there.
  glm::vec3 edge = glm::clamp(from, water.min, water.max);
  edge.y = water.max.y;  // the surface
  glm::vec3 in = centre - edge;
  in.y = 0;
  const float depth = glm::length(in);
  // For a pool from x -5 to 5 and a creature at x 20 on the same z, the edge is 5 and the spot
  // 3.5. With the centre 1.5 m away or less the centre is taken, which also keeps a zero depth out
  // of the division.
  if (depth > kInside) edge += in / depth * kInside;
  else edge = centre;
  return edge;
}

void SeeSelf(SeenCreature& s) {
  BlendTreeController* c = BlendTreeController::Instance.get();
  // Without an active creature, present is not set, and Decide waits on that flag outside the
  // tutorial.
  if (!c || !c->gameObject().activeInHierarchy()) return;
  GameObject& o = c->gameObject();
  s.present = true;
  s.object = &o;
  s.position = o.transform().position();
  glm::vec3 f = o.transform().forward();
  f.y = 0;
  // A creature facing straight up or down has no horizontal heading to normalise, so the default
  // one stays.
  if (glm::length(f) > 1e-4f) s.forward = glm::normalize(f);
  if (const auto* h = o.GetComponent<Tarv_Health>()) {
    s.health = h->HitPoints;
    s.maxHealth = h->MaxHitPoints;
  }
  s.stamina = c->Stamina;
  s.maxStamina = c->MaxStamina;
  s.canRun = c->CanRun;
  s.busy = c->ClawAttacked || c->FireAttacked;
  s.dead = c->_isDead;
  s.clawReach = ReachOf(c->EnemyDamageBox, 2.0f);
  s.fireReach = ReachOf(c->EnemyFireDamageBox, 6.0f);
  if (const auto* loco = o.GetComponent<CreatureLocomotion>()) {
    s.flying = loco->levitating();
    s.canFly = loco->settings.flight.canFly || c->IsFlying;
    s.runSpeed = loco->settings.runSpeed;
  }
}

void SeeWorld(BotView& v, const Scene& scene, bool onScreenOnly) {
  const Minimap* map = GameManager::instance ? GameManager::instance->MiniMap.get() : nullptr;
  // A hidden or missing minimap gives radius 0, so its icons reveal nothing at a distance.
  const float mapRadius = map && map->gameObject().activeInHierarchy() ? map->worldRadius : 0.0f;
  for (const auto& root : scene.roots()) {
    if (!root->activeInHierarchy()) continue;
    for (EnemyAI* a : root->GetComponentsInChildren<EnemyAI>()) {
      SeenAnimal seen;
      seen.object = &a->gameObject();
      seen.position = seen.object->transform().position();
      seen.kind = a->EnemyNameString;
      seen.wild = a->WildAnimal;
      const auto* h = seen.object->GetComponent<Tarv_Health>();
      seen.health = h ? h->HitPoints : 0;
      // An animal without a health component gets health 0 and so counts as dead.
      seen.dead = (h && h->isdead) || seen.health <= 0;
      // Kept apart from dead because the bot treats the two differently: a dead animal may be
      // eaten, a pacified one is neither a threat nor prey.
      seen.pacified = a->Dead && !seen.dead;
      seen.distance = ViewDistance(seen.position, v.self.position);
      seen.catchable = seen.object->CompareTag("Rabbit") || seen.object->CompareTag("Chicken");
      // What the camera shows, and the icons the minimap shows round the creature.
      seen.visible = !onScreenOnly || OnScreen(seen.position) || (a->_icon && seen.distance <= mapRadius);
      // Animals out of sight are listed too, with visible false; the flag is passed on to the
      // choice of prey, while the check for nearby threats goes by distance alone.
      v.animals.push_back(seen);
    }
    for (Hut* hut : root->GetComponentsInChildren<Hut>()) {
      const auto* h = hut->gameObject().GetComponent<Tarv_Health>();
      if (!h || h->isdead) continue;
      v.huts.push_back({&hut->gameObject(), NearestPointOf(hut->gameObject(), v.self.position), h->HitPoints});
    }
    for (Collider* c : root->GetComponentsInChildren<Collider>())
      if (c->isTrigger() && c->gameObject().CompareTag("Water")) v.water.push_back(DrinkingSpot(c->worldBounds(), v.self.position));
  }
}

void SeeTasks(BotView& v) {
  LevelObjectivesChecker* t = LevelObjectivesChecker::Instance.get();
  if (!t || !t->gameObject().activeInHierarchy()) return;
  v.hasTracker = true;
  v.killsNeeded = t->EnemiesToKill;
  v.kills = GameManager::EnemyKilled;
  // The wanted kind is dropped once Obj0 is set, but killsFirst depends on the name alone, so
  // unfinished kills still come before any place in DecideTasks.
  if (!t->EnemyNameTokill.empty() && !t->Obj0) v.wantedKind = t->EnemyNameTokill;
  v.killsFirst = !t->EnemyNameTokill.empty();
  if (Shown(t->FirstTrigger.get()) && !t->Obj1) v.firstPlace = t->FirstTrigger.get();
  if (Shown(t->SecondTrigger.get()) && !t->Obj2) v.home = t->SecondTrigger.get();
  if (t->brigdestage && !t->bridgedestroyed) v.bridge = t->brigdestage.get();
  v.bridgeBurning = Shown(t->bigfire.get());
  // If both are following, the later entry, CuB, becomes the companion. One whose LionesFollow is
  // disabled is passed over.
  for (GameObject* c : {t->Mate.get(), t->CuB.get()}) {
    if (!c) continue;
    if (auto* f = c->GetComponent<LionesFollow>(); f && f->enabled() && c->activeInHierarchy()) {
      v.companion = c;
      v.companionRange = f->FollowRange;
    }
  }
  v.companionHome = t->MateIsHome;
  // True even while the partner is not following yet; it widens the range at which wild animals
  // count as threats.
  v.partnerLevel = t->haspartner && (t->Mate || t->CuB);
  v.homeReached = t->Obj2;
}

void SeeHud(BotView& v) {
  if (GameUIManager* hud = GameUIManager::Instance.get()) {
    v.controlsOn = Shown(hud->JoyStick.get());
    v.levelComplete = Shown(hud->LevelCompletePanel.get());
    v.levelFailed = Shown(hud->LevelFailedPanel.get());
    v.freeModeOver = Shown(hud->FreeModeCompletePanel.get());
    if (v.levelFailed && hud->FailTxt) v.failText = hud->FailTxt->text();
    if (v.freeModeOver && hud->LevelCompleteText) v.failText = hud->LevelCompleteText->text();
    if (hud->FlyButton) v.fly = &hud->FlyButton->gameObject();
    // The button is looked up only while its panel is shown, since Decide presses panelOk before
    // anything else outside the tutorial.
    if (Shown(hud->FreeModeObjectivePanel.get())) v.panelOk = hud->FreeModeObjectivePanel->FindDescendant("OkButton");
  }
  if (GameManager* gm = GameManager::instance.get()) {
    // These are taken whether shown or not; BotHands::CanPress decides at the moment of use.
    v.claw = gm->AttackButton.get();
    v.fire = gm->FireButton.get();
    v.jump = gm->JumpButton.get();
    v.eat = gm->EatButton.get();
    v.drink = gm->DrinkButton.get();
    v.freeMode = Shown(gm->FreeMode.get());
  }
}

}  // namespace

glm::vec3 NearestPointOf(const GameObject& o, const glm::vec3& from) {
  bool any = false;
  glm::vec3 best = o.transform().position();
  float bestD = std::numeric_limits<float>::max();
  for (Collider* c : o.GetComponentsInChildren<Collider>()) {
    // Triggers on child objects are skipped, but one on the object itself counts.
    if (c->isTrigger() && &c->gameObject() != &o) continue;
    const Bounds b = c->worldBounds();
    // Clamping to the world box gives the closest point of that box, which can lie off a rotated
    // or rounded shape, or equal the starting point when that is inside. With no collider left to
    // use, the object's own position is returned.
    const glm::vec3 p = glm::clamp(from, b.min, b.max);
    const float d = ViewDistance(p, from);
    if (!any || d < bestD) {
      any = true;
      bestD = d;
      best = p;
    }
  }
  return best;
}

glm::vec3 MiddleOf(const GameObject& o) {
  // The object's own collider wins over a child's, and the transform is the last resort.
  if (const auto* c = o.GetComponent<Collider>()) return c->worldBounds().center();
  if (const auto* c = o.GetComponentInChildren<Collider>()) return c->worldBounds().center();
  return o.transform().position();
}

BotView Look(bool onScreenOnly) {
  BotView v;
  v.time = Time::timeExact();
  SeeSelf(v.self);
  SeeHud(v);
  SeeTasks(v);
  // Free mode reports level 0, so a leftover menu number cannot pass for the tutorial's level 1.
  v.level = v.freeMode ? 0 : MainMenu::levelNumber;
  if (Scene* scene = Engine::Get().scenes().activeScene()) {
    SeeWorld(v, *scene, onScreenOnly);
    for (const auto& root : scene->roots())
      if (root->activeInHierarchy() && root->GetComponentInChildren<LevelRefusal>()) v.refused = true;
  }
  return v;
}

}  // namespace wr
