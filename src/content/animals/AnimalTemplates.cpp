#include "content/animals/AnimalTemplates.hpp"

#include <algorithm>
#include <map>
#include <string>

#include "content/AudioContent.hpp"
#include "content/GameEffects.hpp"
#include "content/animals/AnimalData.hpp"
#include "content/gameplay/CreatureFactory.hpp"
#include "content/models/ModelLibrary.hpp"
#include "creature/HealthBar.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeightField.hpp"
#include "platform/nav/NavAgent.hpp"
#include "platform/Transform.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/Minimap.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/WorldSpaceCanvas.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "wildlife/EnemyAI.hpp"
#include "wildlife/LionesFollow.hpp"
#include "wildlife/Tarv_Bullet.hpp"
#include "wildlife/Tarv_Health.hpp"

namespace wr {

namespace {

const Color kWildIcon{0.9f, 0.2f, 0.15f, 1};
const Color kTameIcon{0.35f, 0.85f, 0.35f, 1};

// The navigation agent moves the animal, so its body follows the transform and only pushes.
void MakeBodyKinematic(GameObject& animal) {
  auto* body = animal.GetComponent<Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
}

NavAgent* AddAgent(GameObject& animal, float speed) {
  const auto* capsule = animal.GetComponent<CapsuleCollider>();
  auto* agent = animal.AddComponent<NavAgent>();
  agent->speed = speed;
  agent->radius = std::clamp(capsule->radius(), 0.2f, 1.5f);
  agent->height = std::max(0.5f, capsule->radius() * 2.5f);
  return agent;
}

// A trigger box in front of the body, off except in a strike's window. It reaches from the
// muzzle to `reach` metres from the body's centre: the animal stops to strike as soon as its
// target is that close, so a shorter box would swing at the air.
GameObject* AddStrikeVolume(GameObject& owner, const std::string& tag, float reach) {
  const auto* capsule = owner.GetComponent<CapsuleCollider>();
  const float muzzle = capsule->height() * 0.5f;
  const float depth = std::max(1.2f, reach + 0.4f - muzzle);
  GameObject* strike = GameObject::Create("AttackTrigger", &owner);
  strike->tag = tag;
  strike->transform().SetLocalPosition({0, capsule->radius(), muzzle + depth * 0.5f});
  auto* box = strike->AddComponent<BoxCollider>();
  box->SetTrigger(true);
  box->SetSize(glm::vec3(std::max(0.8f, capsule->radius() * 2.5f), std::max(0.8f, capsule->radius() * 2), depth));
  auto* puff = strike->AddComponent<ParticleSystem>();
  UseEffect(*puff, effect::kHitPuff);
  puff->playOnAwake = false;
  strike->AddComponent<Tarv_Bullet>()->_particle = puff;
  strike->SetActive(false);
  return strike;
}

// The carcass volume: switched on by the health at death, so only a dead animal can be eaten.
GameObject* AddCarcassVolume(GameObject& animal) {
  const auto* capsule = animal.GetComponent<CapsuleCollider>();
  GameObject* food = GameObject::Create("Food", &animal);
  food->tag = "Food";
  food->transform().SetLocalPosition({0, capsule->radius(), 0});
  auto* sphere = food->AddComponent<SphereCollider>();
  sphere->SetTrigger(true);
  sphere->SetRadius(capsule->height() * 0.5f + 0.5f);
  food->SetActive(false);
  return food;
}

// The panel floating over the animal: its name and a health bar that follows its hit points.
GameObject* AddLabelPanel(GameObject& animal, const AnimalKind& kind, Tarv_Health& health, EnemyAI& ai) {
  const CreatureModel* model = ModelLibrary::Creature(kind.model);
  GameObject* panel = GameObject::Create("EnemyCanvas", &animal);
  // The name's capitals sit low in their line, so the panel leaves room above the bar for them
  // (a shorter one drew the name over the bar); it is raised by as much to keep the bar in place.
  panel->transform().SetLocalPosition({0, model->shoulderHeight + 0.8f, 0});
  auto* canvas = panel->AddComponent<Canvas>();
  canvas->renderMode = CanvasRenderMode::WorldSpace;
  panel->AddComponent<RectTransform>()->sizeDelta = {200, 90};
  panel->AddComponent<WorldSpaceCanvas>()->metresPerUnit = 0.01f;  // 2 m across: readable from the follow camera

  GameObject* back = GameObject::Create("Back", panel);
  back->AddComponent<RectTransform>()->Place({0.5f, 0}, {160, 22}, {0, 11});
  auto* backImage = back->AddComponent<Image>();
  backImage->color = {0.1f, 0.1f, 0.1f, 0.8f};
  backImage->raycastTarget = false;
  GameObject* fill = GameObject::Create("Fill", back);
  fill->AddComponent<RectTransform>()->Stretch();
  auto* fillImage = fill->AddComponent<Image>();
  fillImage->color = kind.wild ? Color{0.9f, 0.25f, 0.2f, 1} : Color{0.25f, 0.8f, 0.3f, 1};
  fillImage->fillMethod = FillMethod::Horizontal;
  fillImage->raycastTarget = false;
  auto* bar = panel->AddComponent<HealthBar>();
  bar->healthBar = fillImage;
  Ref<HealthBar> barRef = bar;
  health.OnDamageTaken.Add([barRef](Tarv_Health& h) {
    if (barRef) barRef->UpdateHealthBar(h);
  });

  GameObject* label = GameObject::Create("Name", panel);
  label->AddComponent<RectTransform>()->Place({0.5f, 1}, {200, 40}, {0, -20});
  auto* text = label->AddComponent<Text>();
  text->raycastTarget = false;
  text->fontSize = 30;
  text->alignment = TextAnchor::MiddleCenter;
  ai.EnemyNameText = text;
  ai.EnemyCanvas = panel;
  return panel;
}

}  // namespace

GameObject* MakeAnimal(const AnimalKind& kind, const glm::vec3& position, const glm::quat& rotation, GameObject* parent) {
  GameObject* animal = MakeCreature(kind.model, position, rotation);
  if (!animal) return nullptr;
  if (parent) animal->SetParent(parent);
  animal->name = kind.name;
  animal->tag = kind.tag;
  animal->GetComponent<CreaturePoseDriver>()->restWhenUnseen = true;
  MakeBodyKinematic(*animal);
  // Small prey is caught whole on contact; a second, box-shaped part lets the catch find it.
  if (kind.tag != "Enemy") {
    const auto* capsule = animal->GetComponent<CapsuleCollider>();
    auto* box = animal->AddComponent<BoxCollider>();
    box->SetCenter(capsule->center());
    box->SetSize(glm::vec3(capsule->radius() * 1.6f));
  }
  auto* agent = AddAgent(*animal, kind.walkSpeed);
  AddEffectSource(*animal, kind.cry, kind.cryVolume);
  auto* icon = animal->AddComponent<MinimapIcon>();
  icon->kind = MinimapIconKind::Animal;
  icon->color = kind.wild ? kWildIcon : kTameIcon;

  auto* health = animal->AddComponent<Tarv_Health>();
  health->MaxHitPoints = kind.health;
  health->HitPoints = kind.health;
  health->DeathObject = AddCarcassVolume(*animal);

  auto* ai = animal->AddComponent<EnemyAI>();
  ai->EnemyNameString = kind.name;
  ai->FollowRange = kind.followRange;
  ai->AttackRange = kind.attackRange;
  ai->EnemyRunSpeed = kind.runSpeed;
  ai->EnemyWalkSpeed = kind.walkSpeed;
  ai->WildAnimal = kind.wild;
  ai->StopDistance = kind.stopDistance;
  ai->offsetDist = kind.offsetDist;
  ai->DamageRate = kind.damage;
  ai->_agent = agent;
  ai->_anim = animal->GetComponent<Animator>();
  if (kind.wild) ai->attackTrigger = AddStrikeVolume(*animal, "Enemy", kind.attackRange);
  AddLabelPanel(*animal, kind, *health, *ai);

  Ref<EnemyAI> self = ai;
  health->OnDeath.Add([self](Tarv_Health&) {
    if (self) self->Die();
  });
  return animal;
}

GameObject* MakeCompanion(const CompanionKind& kind, const glm::vec3& position, const glm::quat& rotation,
                          GameObject* parent) {
  GameObject* companion = MakeCreature(kind.model, position, rotation);
  if (!companion) return nullptr;
  if (parent) companion->SetParent(parent);
  companion->name = kind.name;
  MakeBodyKinematic(*companion);
  auto* anim = companion->GetComponent<Animator>();
  anim->SetKind(kind.animator);
  auto* agent = AddAgent(*companion, kind.enemyChaseRunSpeed);
  AddEffectSource(*companion, kind.cry);
  auto* icon = companion->AddComponent<MinimapIcon>();
  icon->kind = MinimapIconKind::Objective;

  auto* follow = companion->AddComponent<LionesFollow>();
  follow->_agent = agent;
  follow->_anim = anim;
  follow->FollowRange = kind.followRange;
  follow->StopDistance = kind.stopDistance;
  follow->offsetDist = kind.offsetDist;
  follow->EnemyFollowRange = kind.enemyFollowRange;
  follow->enemyattackrange = kind.enemyAttackRange;
  follow->EnemyChaseRunSpeed = kind.enemyChaseRunSpeed;
  follow->enemystopdistance = kind.enemyStopDistance;
  follow->enemyoffsetdistance = kind.enemyOffsetDistance;
  follow->attackTrigger = AddStrikeVolume(*companion, "Untagged", kind.enemyAttackRange);
  return companion;
}

void FillFreeMode(GameObject& freeMode, const HeightField& ground, const AnimalsData& animals) {
  std::map<std::string, int> made;  // per kind, so every animal has a path of its own: "Wolf", "Wolf (1)"
  for (const AnimalPlacement& p : animals.freeMode) {
    const AnimalKind* kind = animals.Find(p.animal);
    if (!kind) continue;  // the data file's check names every placement's animal
    const glm::vec3 at{p.x, ground.SampleHeight(p.x, p.z), p.z};
    GameObject* animal = MakeAnimal(*kind, at, QuatFromEuler({0, p.yaw, 0}), &freeMode);
    const int n = made[kind->name]++;
    if (animal && n > 0) animal->name = kind->name + " (" + std::to_string(n) + ")";
  }
}

void FillFreeMode(GameObject& freeMode, const HeightField& ground) { FillFreeMode(freeMode, ground, GameAnimals()); }

}  // namespace wr
