#pragma once
// A creature or animal as the renderer draws it: one rigidly skinned low-poly mesh, the skeleton
// it hangs on, and what the poser needs to move it. Models stand on y = 0 facing +Z with their
// root bone on the ground under the middle of the body; +X is the creature's left side. Every
// bone's rest rotation is the identity, so a bone's rest frame is model space shifted to its
// joint.
//
// Bone names: "root" (on the ground), "body", "neck", "head", "jaw", "tail_1".."tail_3";
// four-legged kinds "leg_fl", "leg_fr", "leg_bl", "leg_br" and each with "_lower"; birds
// "leg_l", "leg_r" (+ "_lower") and "wing_l", "wing_r"; winged creatures also "wing_l_tip",
// "wing_r_tip". Scene code finds a bone by name (the jaw a carcass hangs from, say).

#include <array>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/MeshData.hpp"

namespace wr {

// How the legs move over ground.
enum class GaitStyle : std::uint8_t {
  Walker,  // four legs: four-beat walk, diagonal trot, gallop
  Hopper,  // four legs, front and hind pairs together (rabbits)
  Biped,   // two legs in opposite phase (birds)
};

// What the creature does for its plain attack.
enum class AttackStyle : std::uint8_t {
  Swipe,  // a forepaw raised and struck down (cats, dragons)
  Bite,   // a lunge with snapping jaws (dogs, hyenas, rabbits)
  Butt,   // head lowered and driven forward (horned grazers, pigs)
  Kick,   // rump raised and both hind legs thrown back (zebras)
  Peck,   // quick jabs of the head (birds)
};

// Bone indices the poser drives; -1 where the model has no such bone.
struct CreatureRig {
  static constexpr int kFrontLeft = 0, kFrontRight = 1, kBackLeft = 2, kBackRight = 3;

  int root = -1;                        // the whole model: bob, lunge, death roll
  int body = -1;                        // the torso: pitch and roll about its middle
  int neck = -1;                        // neck base
  int head = -1;                        // skull, at the top of the neck
  int jaw = -1;                         // lower jaw, hinged at the back of the mouth
  std::array<int, 3> tail{-1, -1, -1};  // base to tip
  std::array<int, 4> legUpper{-1, -1, -1, -1};  // shoulder or hip joint; order kFrontLeft..kBackRight
  std::array<int, 4> legLower{-1, -1, -1, -1};  // knee or hock joint, same order
  std::array<int, 2> wing{-1, -1};              // wing roots, left then right
  std::array<int, 2> wingTip{-1, -1};           // outer wing joints, left then right
};

struct CreatureModel {
  std::string kind;           // "lion", "zebra", ...: the name the library knows it by
  MeshData mesh;              // rest pose, model space, every vertex on one bone
  Skeleton skeleton;          // parents before children, identity rest rotations
  CreatureRig rig;            // the bones the poser moves

  GaitStyle gait = GaitStyle::Walker;
  AttackStyle attack = AttackStyle::Bite;
  bool hasClaws = false;      // a claw attack is a forepaw swipe rather than the plain attack
  bool winged = false;        // takes off, flies with wing beats, lands

  float shoulderHeight = 1.0f;  // metres from the ground to the withers (a bird: to its back)
  float legLength = 0.6f;       // metres from the shoulder joint to the sole: scales crouches and bobs
  float bodyLength = 1.0f;      // metres, chest to rump
  float bodyWidth = 0.4f;       // metres across the torso: how high it lies when dead
  float grazePitch = -1.0f;     // radians of neck pitch (negative = down) that bring the mouth
                                // to the ground; eating and drinking use it
  float grazeDrop = 0.0f;       // metres the body must crouch for the mouth to reach the ground
                                // when the neck alone is too short (cats, pigs)
  float groundOffset = 0.0f;    // metres to raise the origin so the soles touch the ground
                                // (zero for every model built here; kept for imported shapes)
  glm::vec3 size{1.0f};         // metres, the bounding box standing at rest (wings folded)
  glm::vec3 centre{0.0f};       // middle of that box in model space: where a collider goes
};

}  // namespace wr
