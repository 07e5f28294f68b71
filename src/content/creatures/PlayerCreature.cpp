#include "content/creatures/PlayerCreature.hpp"

#include <algorithm>
#include <vector>

#include "content/GameEffects.hpp"
#include "content/creatures/CreatureData.hpp"
#include "content/creatures/TargetRingBuilder.hpp"
#include "content/models/CreatureModel.hpp"
#include "creature/BlendTreeController.hpp"
#include "creature/CreatureLocomotion.hpp"
#include "creature/FootstepDust.hpp"
#include "creature/TriggerCheck.hpp"
#include "creature/WingsSound.hpp"
#include "level/CameraFraming.hpp"
#include "level/GameUIManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/ui/Button.hpp"
#include "wildlife/Tarv_Bullet.hpp"
#include "wildlife/Tarv_Health.hpp"

namespace wr {

namespace {

constexpr float kFlameLength = 6.0f;  // metres of the fire breath's hit box

// Where a bone sits in model space at rest (the rig's rest rotations are identity).
glm::vec3 RestPosition(const Skeleton& skeleton, int bone) {
  glm::vec3 p{0.0f};
  for (int b = bone; b >= 0 && b < static_cast<int>(skeleton.bones.size()); b = skeleton.bones[b].parent)
    p += skeleton.bones[static_cast<std::size_t>(b)].restPosition;
  return p;
}

glm::vec3 MouthPosition(const CreatureModel& model) {
  const int bone = model.rig.jaw >= 0 ? model.rig.jaw : model.rig.head;
  if (bone >= 0) return RestPosition(model.skeleton, bone);
  return {0, model.shoulderHeight, model.bodyLength * 0.5f};
}

GameObject* Hidden(GameObject* o) {
  o->SetActive(false);
  return o;
}

// Sparks with a little dust where a claw lands; the strike moves the effect to the hit. It
// hangs from the creature, not from the claw's box, whose closing would cut the sparks short.
void AddClawHitEffect(GameObject& creature, GameObject& claw, float withers) {
  GameObject* hit = GameObject::Create("ClawHit", &creature);
  auto* sparks = hit->AddComponent<ParticleSystem>();
  UseEffect(*sparks, effect::kClawSpark);
  sparks->playOnAwake = false;
  sparks->sizeScale = std::clamp(withers, 0.5f, 2.0f);
  GameObject* dust = GameObject::Create("Dust", hit);
  auto* puff = dust->AddComponent<ParticleSystem>();
  UseEffect(*puff, effect::kHitPuff);
  puff->playOnAwake = false;
  puff->sizeScale = 0.6f * std::clamp(withers, 0.5f, 2.0f);
  puff->emissionScale = 0.6f;
  claw.GetComponent<Tarv_Bullet>()->_particle = sparks;
}

// Dust from the hind feet at a run, sized to the creature: a stride is a little under two
// withers heights, so a cub puffs often and small and a buffalo seldom and big.
void AddRunDust(GameObject& creature, const CreatureModel& model, CreatureLocomotion& locomotion) {
  GameObject* puffs = GameObject::Create("RunDust", &creature);
  auto* dust = puffs->AddComponent<ParticleSystem>();
  UseEffect(*dust, effect::kRunDust);
  dust->playOnAwake = false;
  dust->sizeScale = std::clamp(model.shoulderHeight, 0.3f, 2.5f);
  auto* steps = creature.AddComponent<FootstepDust>();
  steps->locomotion = &locomotion;
  steps->dust = dust;
  steps->stride = 1.7f * model.shoulderHeight;
  steps->foot = {model.bodyWidth * 0.35f, 0.05f, -model.bodyLength * 0.4f};
}

// A strike volume ahead of the body. It rides on a kinematic body of its own, so what it
// touches is reported to the strike alone and never to the creature's trigger check (a breath
// of fire reaching the cave must not count as walking in).
GameObject* HitBox(GameObject& creature, const char* name, glm::vec3 centre, glm::vec3 size) {
  GameObject* box = GameObject::Create(name, &creature);
  box->transform().SetLocalPosition(centre);
  auto* body = box->AddComponent<Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  auto* shape = box->AddComponent<BoxCollider>();
  shape->SetSize(size);
  shape->SetTrigger(true);
  box->AddComponent<Tarv_Bullet>();
  return Hidden(box);
}

float FrontOfBody(const GameObject& creature) {
  if (const auto* capsule = creature.GetComponent<CapsuleCollider>())
    return capsule->direction() == 2 ? capsule->height() * 0.5f : capsule->radius();
  return 1.0f;
}

// The HUD's fly button flies a winged creature; the attack buttons that take-off hid come back
// on touchdown, since nothing else would show them again. The climb and descend buttons are
// only of use in the air, so they show while the creature flies; a creature that cannot fly has
// neither them nor the fly button.
void WireFlight(CreatureLocomotion& locomotion, bool flies) {
  GameUIManager* hud = GameUIManager::Instance.get();
  if (!hud) return;
  std::vector<Ref<GameObject>> airButtons;
  if (GameObject* abilities = hud->AbilityButtons.get())
    for (const char* name : {"FlyUpButton", "FlyDownButton"})
      if (GameObject* button = abilities->FindChild(name)) {
        button->SetActive(false);
        airButtons.emplace_back(button);
      }
  if (!flies) {
    // Nothing to take off with: the button would only promise flight.
    if (hud->FlyButton) hud->FlyButton->gameObject().SetActive(false);
    return;
  }
  Ref<CreatureLocomotion> ref(&locomotion);
  if (hud->FlyButton)
    hud->FlyButton->onClick.AddListener([ref] {
      if (CreatureLocomotion* l = ref.get()) l->FlyButton();
    });
  Ref<GameUIManager> ui(hud);
  locomotion.OnFlightChanged.Add([ui, airButtons](bool flying) {
    for (const Ref<GameObject>& button : airButtons)
      if (button) button->SetActive(flying);
    if (!flying && ui && ui->AttackButtons) ui->AttackButtons->SetActive(true);
  });
}

// The parts of the head and the strikes that the controller is handed.
struct StrikeParts {
  AudioSource* voice = nullptr;  // the roar's source, on the creature
  glm::vec3 mouth{0.0f};         // model-space mouth, metres
  GameObject* jaw = nullptr;     // where a caught animal is carried
  GameObject* fire = nullptr;    // the breath's particles, hidden until it breathes
  GameObject* claw = nullptr;    // the claw's hit box
  GameObject* flame = nullptr;   // the breath's hit box
  float clawFar = 0.0f;          // metres from the body's centre to the claw box's far edge
  float flameFar = 0.0f;         // likewise for the flame
};

StrikeParts AddMouthAndStrikes(GameObject& o, GameObject* posture, const CreatureSettings& s, const CreatureModel& model) {
  StrikeParts p;
  p.voice = o.AddComponent<AudioSource>();
  p.voice->spatialBlend = 1.0f;
  p.mouth = MouthPosition(model);
  p.jaw = GameObject::Create("Jaw", posture ? posture : &o);
  p.jaw->transform().SetLocalPosition(p.mouth);
  p.fire = Hidden(GameObject::Create("FireBreath", posture ? posture : &o));
  p.fire->transform().SetLocalPosition(p.mouth);
  auto* breath = p.fire->AddComponent<ParticleSystem>();
  UseEffect(*breath, effect::kFireBreath);
  breath->playOnAwake = false;
  // The claw sweeps from just ahead of the chest to the kind's reach (never less than 1.2 m
  // deep); the flame is a 6 m tongue. The aim and the target ring use the same far edges.
  const float front = FrontOfBody(o) + 0.1f;
  const float clawDepth = std::max(1.2f, s.clawReach - front);
  p.clawFar = front + clawDepth;
  p.flameFar = front + kFlameLength;
  p.claw = HitBox(o, "EnemyDamageBox", {0, model.shoulderHeight * 0.6f, front + clawDepth * 0.5f},
                  {std::max(1.0f, model.bodyWidth * 2.5f), model.shoulderHeight * 1.2f, clawDepth});
  p.flame = HitBox(o, "EnemyFireDamageBox", {0, model.shoulderHeight * 0.7f, front + kFlameLength * 0.5f},
                   {1.8f, 1.8f, kFlameLength});
  AddClawHitEffect(o, *p.claw, model.shoulderHeight);
  return p;
}

BlendTreeController* AddController(GameObject& o, const CreatureSettings& s, const CreatureModel& model,
                                   const StrikeParts& p, bool flies) {
  auto* controller = o.AddComponent<BlendTreeController>();
  controller->animator = o.GetComponent<Animator>();
  controller->LionDamage = s.damage;
  controller->MaxStamina = s.maxStamina;
  controller->SReduceSpeed = s.staminaUse;
  controller->JumpForce = s.jumpForce;
  controller->EatHeal = s.eatHeal;
  controller->IsFlying = flies;
  controller->IsGrounded = true;
  controller->EnemyDamageBox = p.claw;
  controller->EnemyFireDamageBox = p.flame;
  controller->FireParticle = p.fire;
  controller->RoarSound = ClipLibrary::Find(s.roarClip);
  controller->_source = p.voice;
  controller->LionJaw = p.jaw;
  controller->withersHeight = model.shoulderHeight;
  controller->RunKeys = s.runKeys;
  controller->ClawReach = p.clawFar;
  controller->FireReach = p.flameFar;
  controller->AimCone = s.aimCone;
  controller->AimTurnRate = s.aimTurnRate;
  if (s.camera.given) {
    auto* framing = o.AddComponent<CameraFraming>();
    framing->distance = s.camera.distance;
    framing->aimHeight = s.camera.aimHeight;
    framing->minDistance = s.camera.minDistance;
    framing->maxDistance = s.camera.maxDistance;
  }
  return controller;
}

void AddLocomotion(GameObject& o, GameObject* posture, const CreatureSettings& s, const CreatureModel& model, bool flies) {
  auto* locomotion = o.AddComponent<CreatureLocomotion>();
  locomotion->settings = s.locomotion;
  locomotion->settings.flight.canFly = flies;
  locomotion->withersHeight = model.shoulderHeight;
  locomotion->posture = posture;
  WireFlight(*locomotion, flies);
  AddRunDust(o, model, *locomotion);
}

void AddHealth(GameObject& o, const CreatureSettings& s, BlendTreeController& controller) {
  auto* health = o.AddComponent<Tarv_Health>();
  health->MaxHitPoints = s.health;
  health->HitPoints = s.health;
  health->_isPlayer = true;
  Ref<BlendTreeController> owner(&controller);
  health->OnDeath.Add([owner](Tarv_Health&) {
    if (BlendTreeController* c = owner.get()) c->OnDeath();
  });
}

// The drinking ripple and the winged kinds' clip sounds share a voice of their own, so a wing
// beat never cuts the roar short.
void AddWingsVoice(GameObject& o, const CreatureSettings& s, const glm::vec3& mouth, const BlendTreeController& controller) {
  GameObject* wingsVoice = GameObject::Create("WingsVoice", &o);
  auto* wingsSource = wingsVoice->AddComponent<AudioSource>();
  wingsSource->spatialBlend = 1.0f;
  wingsSource->clip = ClipLibrary::Find(s.wingClip);
  GameObject* ripple = Hidden(GameObject::Create("WaterRipple", &o));
  ripple->transform().SetLocalPosition({mouth.x, 0.05f, mouth.z});
  UseEffect(*ripple->AddComponent<ParticleSystem>(), effect::kWaterRipple);
  auto* wings = o.AddComponent<WingsSound>();
  wings->WingsSource = wingsSource;
  wings->FootClip = ClipLibrary::Find(s.footClip);
  wings->WaterDrink = ClipLibrary::Find(s.drinkClip);
  wings->RoarClip = controller.RoarSound;
  wings->WaterRipple = ripple;
}

}  // namespace

// The parts go on in this order because the order of the hooks follows it.
void EquipPlayerCreature(GameObject& o, const std::string& kind, const CreatureModel& model) {
  const CreatureSettings& s = CreatureSettingsOf(kind);
  GameObject* posture = o.FindChild("Model");
  if (auto* body = o.GetComponent<Rigidbody>()) body->mass = s.mass;
  // Parts the controller reaches for: made before it, so its creation finds them.
  const StrikeParts parts = AddMouthAndStrikes(o, posture, s, model);
  const bool flies = s.locomotion.flight.canFly || model.winged;
  BlendTreeController* controller = AddController(o, s, model, parts, flies);
  AddLocomotion(o, posture, s, model, flies);
  AddHealth(o, s, *controller);
  o.AddComponent<TriggerCheck>();
  MakeTargetRing(o);
  AddWingsVoice(o, s, parts.mouth, *controller);
}

}  // namespace wr
