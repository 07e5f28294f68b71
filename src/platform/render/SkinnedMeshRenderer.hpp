#pragma once
// Draws a rigidly skinned mesh: every vertex follows one bone of the skeleton, placed by the
// Pose that a poser (the animator) writes each frame. The pose is plain data, so headless runs
// keep it up to date for nothing but the bone queries.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.hpp"
#include "platform/render/MeshData.hpp"
#include "platform/render/Renderer.hpp"

namespace wr {

class SkinnedMeshRenderer : public Renderer {
 public:
  MeshPtr mesh;                              // vertices in the rest pose, model space
  std::shared_ptr<const Skeleton> skeleton;  // the bones the vertices name
  Pose pose;                                 // this frame's offsets from the rest pose

  // Sets the skeleton and a rest pose of the right length.
  void SetSkeleton(std::shared_ptr<const Skeleton> bones);
  // Back to the rest pose (no offsets, no rotations).
  void ResetPose();

  // Model-space matrices that carry each bone's rest-pose vertices to where the pose puts
  // them; one per bone, identity where the pose is shorter than the skeleton.
  void SkinMatrices(std::vector<glm::mat4>& out) const;
  // Where bone `index` is now, in the model's space (its pivot); the origin for a bad index.
  glm::vec3 BonePosition(int index) const;
  int FindBone(std::string_view name) const;  // -1 when there is none

  static void Describe();
};

// The model-space placement of every bone for a pose (rest when `pose` is null or short).
void PoseBoneTransforms(const Skeleton& skeleton, const Pose* pose, std::vector<glm::mat4>& out);

}  // namespace wr
