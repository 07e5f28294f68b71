#pragma once
// The parts that make one kind unlike another, added onto a body the shared builder made:
// manes, horns, tusks, beards, crests, spikes, wool, wings, and coat patterns.

#include <span>

#include "content/models/CreatureBuilder.hpp"

namespace wr::features {

// Coat patterns (faces pointing down take the belly colour).
Paint Stripes(glm::vec4 base, glm::vec4 stripe, glm::vec4 belly, float perMetre);
// A darker saddle over the back above a bright flank, the belly pale: an impala's three tones.
Paint Saddle(glm::vec4 base, glm::vec4 saddle, glm::vec4 belly);
// Round spots `size` metres apart on average, covering about `share` of the coat. Spots are
// placed in the model's space, not per face, so a spot covers the neighbouring faces it
// reaches and reads as a spot on large faces and small alike.
Paint Spots(glm::vec4 base, glm::vec4 spot, glm::vec4 belly, float share, std::uint32_t salt, float size);

// A lion's mane: a thick ruff around the neck that frames the face, on the neck bone.
void Mane(CreatureBuild& build, const BodyFrame& frame, float radius, glm::vec4 light, glm::vec4 dark);
// A tuft at the tip of the tail, on its last bone.
void TailTuft(CreatureBuild& build, const BodyFrame& frame, float radius, glm::vec4 color);
// A pair of horns: `path` and `radii` describe the left one (x > 0) from root to tip in model
// space; the right one is its mirror image.
void Horns(CreatureBuild& build, int bone, std::span<const glm::vec3> path,
           std::span<const float> radii, glm::vec4 color, int sides = 5);
// A row of upright blades from `from` to `to`: a mane along a neck, bristles on a back.
void Crest(CreatureBuild& build, int bone, glm::vec3 from, glm::vec3 to, float height,
           float width, glm::vec4 color);
// A row of cones along a line, pointing `up`.
void Spikes(CreatureBuild& build, int bone, glm::vec3 from, glm::vec3 to, int count,
            float height, glm::vec3 up, glm::vec4 color);
// A goat's beard, hanging from the front of the jaw.
void Beard(CreatureBuild& build, const BodyFrame& frame, float length, glm::vec4 color);
// Lumps of fleece over the torso.
void Wool(CreatureBuild& build, const BodyPlan& plan, glm::vec4 light, glm::vec4 dark);

struct WingPlan {
  glm::vec3 shoulder{0.3f, 1.2f, 0.4f};  // left wing root, model space
  float arm = 1.0f;                      // shoulder to the wrist, metres
  float hand = 1.4f;                     // wrist to the tip
  float chord = 1.2f;                    // depth of the membrane at the body
  glm::vec4 bone = Rgb(120, 30, 30);     // leading edge and fingers
  glm::vec4 membrane = Rgb(90, 30, 40);
};
// Two bat-like wings, spread at rest, on new bones wing_l / wing_l_tip / wing_r / wing_r_tip
// under the body; sets the rig's wing bones.
void Wings(CreatureBuild& build, const WingPlan& plan);

}  // namespace wr::features
