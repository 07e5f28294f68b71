#include "content/gameplay/CreatureFactory.hpp"

#include <memory>

#include "content/creatures/PlayerCreature.hpp"
#include "content/models/CreaturePoser.hpp"
#include "content/models/ModelLibrary.hpp"
#include "creature/CameraView.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Reflection.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Minimap.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"

namespace wr {

void CreaturePoseDriver::Describe() { WR_CLASS(CreaturePoseDriver).WR_FIELD(restWhenUnseen); }

void CreaturePoseDriver::LateUpdate() {
  if (!model) return;
  if (!animator_) animator_ = gameObject().GetComponent<Animator>();
  // The pose feeds only the skinned mesh: with nothing drawing, there is nothing to pose.
  const bool drawing = RenderSystem::Find() != nullptr;
  bool drawn = drawing;
  if (restWhenUnseen) {
    // The margin takes in the body round its feet and the shadow it casts into view.
    const float margin = model->bodyLength + 3.0f * model->shoulderHeight + 2.0f;
    drawn = drawn && CameraView::ThisFrame().AnySees(transform().position(), margin);
    // The animator keeps our word until we change it: telling it only then leaves it untouched
    // through the frames nothing changes.
    if (animator_ && toldResting_ == drawn) {
      toldResting_ = !drawn;
      animator_->SetResting(toldResting_);
    }
  }
  if (!drawn) {
    // A run without a renderer (headless) never gains one: once the animator has our word there
    // is nothing left to do until something wakes us (our object going and coming back does).
    if (!drawing && (animator_ || !restWhenUnseen)) SleepLateUpdate(kUntilWoken);
    return;
  }
  if (!skin_) skin_ = gameObject().GetComponentInChildren<SkinnedMeshRenderer>();
  if (!skin_ || !animator_) return;
  poser_.Evaluate(*model, *animator_, skin_->pose);
}

namespace {

// Creatures of one kind share a mesh for as long as the engine runs.
struct CreatureMeshes {
  std::vector<std::pair<const CreatureModel*, MeshPtr>> byModel;  // a few kinds: a list is enough
};

MeshPtr CreatureMesh(const CreatureModel& model) {
  auto& cache = Engine::Get().Service<CreatureMeshes>().byModel;
  for (auto& [m, mesh] : cache)
    if (m == &model) return mesh;
  MeshPtr mesh = MakeMesh(model.mesh, model.kind);
  cache.emplace_back(&model, mesh);
  return mesh;
}

}  // namespace

GameObject* MakeCreature(const std::string& kind, const glm::vec3& position, const glm::quat& rotation) {
  const CreatureModel* model = ModelLibrary::Creature(kind);
  if (!model) {
    Log::Write(ModelLibrary::UnknownCreatureMessage(kind));
    return nullptr;
  }
  GameObject* o = GameObject::Create(kind);
  o->transform().SetPositionAndRotation(position, rotation);
  // The mesh hangs from a child so the model's ground offset never moves the body itself.
  GameObject* look = GameObject::Create("Model", o);
  look->transform().SetLocalPosition({0, model->groundOffset, 0});
  auto* skin = look->AddComponent<SkinnedMeshRenderer>();
  skin->mesh = CreatureMesh(*model);
  skin->SetSkeleton(std::make_shared<const Skeleton>(model->skeleton));
  o->AddComponent<Animator>(kind);
  o->AddComponent<CreaturePoseDriver>()->model = model;
  auto* body = o->AddComponent<Rigidbody>();
  body->mass = 200.0f;
  body->constraints = RigidbodyConstraints::FreezeRotation;
  auto* capsule = o->AddComponent<CapsuleCollider>();
  capsule->SetDirection(2);
  capsule->SetRadius(std::max(0.2f, model->shoulderHeight * 0.45f));
  capsule->SetHeight(std::max(capsule->radius() * 2, model->bodyLength + capsule->radius()));
  capsule->SetCenter({0, capsule->radius(), 0});
  return o;
}

GameObject* MakePlayerCreature(const std::string& kind, const glm::vec3& position, const glm::quat& rotation) {
  // The whole tree first, then the hooks: the controller's creation finds its parts in place.
  BuildScope scope;
  GameObject* o = MakeCreature(kind, position, rotation);
  if (!o) return nullptr;
  o->tag = "Player";
  EquipPlayerCreature(*o, kind, *ModelLibrary::Creature(kind));
  auto* icon = o->AddComponent<MinimapIcon>();
  icon->kind = MinimapIconKind::Player;
  icon->size = 22.0f;  // the arrow must read its heading at a glance
  icon->color = {1, 0.85f, 0.2f, 1};
  return o;
}

}  // namespace wr
