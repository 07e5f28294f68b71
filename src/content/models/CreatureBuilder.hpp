#pragma once
// The shared body of every four-legged model, made from a plan of proportions and colours, and
// the small tools the kind builders use to add their own features (manes, horns, wings) onto
// the right bones.

#include <optional>
#include <string>
#include <vector>

#include "content/models/CreatureModel.hpp"
#include "content/models/MeshBuilder.hpp"

namespace wr {

// Proportions (metres, radians) and colours of a four-legged body.
struct BodyPlan {
  float shoulderHeight = 1.0f;   // ground to withers
  float hipHeight = 1.0f;        // ground to the top of the rump
  float bodyLength = 1.6f;       // chest to rump
  float bodyWidth = 0.45f;       // across the ribs
  float bodyDepth = 0.5f;        // withers to belly
  float chestScale = 1.0f;       // girth of the chest against the rump (buffalo > 1)
  float hump = 0.0f;             // height of a rise over the shoulders, against the body depth
  float tuck = 0.0f;             // how far the belly rises before the hind legs, against the depth
  float sag = 0.0f;              // how far the back dips between withers and rump, against the depth
  float legThickness = 0.12f;    // upper leg, front to back
  float pawSize = 0.14f;         // foot or hoof, front to back
  bool hooves = true;            // hard hooves rather than soft paws

  float neckLength = 0.4f;       // along the neck
  float neckAngle = 0.6f;        // above horizontal at rest
  float neckThickness = 0.14f;   // radius at the base
  glm::vec3 headSize{0.25f, 0.25f, 0.3f};  // skull width, height, length
  float snoutLength = 0.2f;      // in front of the skull
  float snoutWidth = 0.6f;       // against the skull width
  float earLength = 0.12f;
  float earWidth = 0.08f;
  float earDroop = 0.0f;         // radians the ears lean back from upright
  float earRound = 0.25f;        // width of the ear's tip against its base: low is pointed, high rounded

  float tailLength = 0.6f;
  float tailThickness = 0.04f;   // radius at the root
  float tailDroop = 1.2f;        // radians below horizontal at the root
  float tailCurl = 0.25f;        // radians each further tail bone droops more (negative lifts)
  int tailBones = 2;             // 1..3

  glm::vec4 coat = Rgb(180, 140, 90);
  glm::vec4 belly = Rgb(220, 200, 160);
  glm::vec4 dark = Rgb(60, 45, 30);     // nose, hooves, tail tip
  glm::vec4 eye = Rgb(25, 20, 15);
  glm::vec4 innerEar = Rgb(200, 150, 140);
  Paint coatPaint;               // overrides coat and belly when set (stripes, spots)
  bool fineCoat = false;         // the pattern needs faces about as long as wide everywhere (spots)
  std::optional<glm::vec4> faceColor;  // a face unlike the coat (a sheep's black face)
  std::optional<glm::vec4> shinColor;  // lower legs unlike the coat
  std::optional<glm::vec4> muzzleColor;  // the front of the muzzle unlike the face
};

// Where the parts of a body ended up, in model space, for the features added afterwards.
struct BodyFrame {
  glm::vec3 withers{0.0f};       // top of the shoulders
  glm::vec3 rump{0.0f};          // top of the hips
  glm::vec3 chest{0.0f};         // middle of the front of the torso
  glm::vec3 neckBase{0.0f};
  glm::vec3 neckTop{0.0f};       // = the head joint
  glm::vec3 skullCentre{0.0f};
  glm::vec3 snoutTip{0.0f};      // front of the nose
  glm::vec3 tailRoot{0.0f};
  glm::vec3 tailTip{0.0f};
  glm::vec3 tailDir{0.0f, 0.0f, -1.0f};  // unit, along the tail at its tip
  std::vector<glm::vec3> footPos;        // soles, front-left..back-right
};

// A model under construction: mesh, skeleton and rig grow together.
class CreatureBuild {
 public:
  explicit CreatureBuild(std::string kind);
  CreatureBuild(const CreatureBuild&) = delete;
  CreatureBuild& operator=(const CreatureBuild&) = delete;

  // Adds a bone whose joint sits at `modelPos`; returns its index. Parents come first.
  int AddBone(const std::string& name, int parent, const glm::vec3& modelPos);
  const glm::vec3& JointOf(int bone) const { return joints_[static_cast<std::size_t>(bone)]; }
  // The mesh builder, set to put new faces on `bone` in the given colour.
  MeshBuilder& On(int bone, const glm::vec4& color);
  MeshBuilder& On(int bone, Paint paint);

  CreatureModel& model() { return model_; }
  CreatureRig& rig() { return model_.rig; }

  // Measures the standing pose and hands the model over.
  CreatureModel Finish();

 private:
  CreatureModel model_;
  std::vector<glm::vec3> joints_;   // model-space joint of each bone
  MeshBuilder mesh_;
};

// The four-legged body: torso, legs, neck, head with jaw, eyes and ears, tail. Sets the rig's
// bones and the model's measurements.
BodyFrame BuildQuadruped(CreatureBuild& build, const BodyPlan& plan);

// The two-legged bird body, in a bird's own proportions, coloured by the plan: coat (body),
// belly (neck and head), dark (wings), innerEar (tail), shins (legs and beak), face (comb).
void BuildBird(CreatureBuild& build, const BodyPlan& plan);

// The coat paint of a plan: its own paint, or coat above and belly below.
Paint CoatPaint(const BodyPlan& plan);

// Sets how the model gets its mouth to the ground: the neck pitch that swings `mouth` (at
// rest, model space) about `neckBase` down to `mouthHeight`, and the crouch still needed when
// the neck is too short.
void SetGrazeReach(CreatureModel& model, const glm::vec3& neckBase, const glm::vec3& mouth, float mouthHeight);

}  // namespace wr
