#pragma once
// Bone transforms of a posed skeleton, on the CPU: what the models' own measurements and tests
// use, and the convention the renderer's skinning follows. A bone's local transform is
// translate(restPosition + offset) * rotate(restRotation * rotation); its world transform is
// its parent's world transform times that. A vertex moves by world(posed) * inverse(world(rest)).

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/MeshData.hpp"

namespace wr {

struct ModelBox {
  glm::vec3 min{0.0f};  // metres, model space
  glm::vec3 max{0.0f};
  glm::vec3 size() const { return max - min; }
  glm::vec3 centre() const { return (min + max) * 0.5f; }
};

// The rest pose: every offset zero, every rotation the identity.
Pose RestPose(const Skeleton& skeleton);

// World (model-space) transform of every bone; `pose` may be null for the rest pose, or must
// have one entry per bone.
void BoneTransforms(const Skeleton& skeleton, const Pose* pose, std::vector<glm::mat4>& out);

// The matrix each bone applies to its vertices: posed world times inverse rest world.
void SkinMatrices(const Skeleton& skeleton, const Pose& pose, std::vector<glm::mat4>& out);

// The box around the mesh's vertices after skinning by `pose` (rest when null).
ModelBox PosedBounds(const MeshData& mesh, const Skeleton& skeleton, const Pose* pose);

}  // namespace wr
