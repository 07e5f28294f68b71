#pragma once
// Makes a creature's scene object from its model kind: the skinned mesh, the animator from the
// kind's state machine, the pose that follows the animator, a body and a capsule to stand on.
// The player's creatures also get their controller, the "Player" tag and a minimap marker.

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/models/CreaturePoser.hpp"
#include "platform/Behaviour.hpp"

namespace wr {

class GameObject;
class SkinnedMeshRenderer;
class Animator;

// Keeps the mesh posed as the animator says; runs after the frame's game logic. A creature that
// rests when unseen (the animals) is posed only while a camera can see it, and its animator rests
// meanwhile; the frame it comes into view it catches up and is posed before it is drawn.
class CreaturePoseDriver : public Behaviour {
 public:
  static void Describe();  // registers the class for the console

  // What every frame reads comes first and together: an animal out of view touches little else.
  const CreatureModel* model = nullptr;  // the kind's shared model
  bool restWhenUnseen = false;           // skip the pose and rest the animator out of every view

  void LateUpdate() override;

 private:
  bool toldResting_ = false;             // what we last told the animator about resting
  Animator* animator_ = nullptr;         // on our object, found on first use
  SkinnedMeshRenderer* skin_ = nullptr;  // in our object's tree, likewise
  CreaturePoser poser_;                  // keeps its scratch pose between frames
};

// A creature of `kind` at a place; null (with a log line) when the kind is unknown.
GameObject* MakeCreature(const std::string& kind, const glm::vec3& position, const glm::quat& rotation);
// The same, equipped as the player's creature.
GameObject* MakePlayerCreature(const std::string& kind, const glm::vec3& position, const glm::quat& rotation);

}  // namespace wr
