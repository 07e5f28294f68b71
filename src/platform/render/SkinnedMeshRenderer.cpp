/*
 * Turns a skeleton and a pose of per-bone offsets and rotations into matrices that carry points
 * from rest to pose. PoseBoneTransforms chains each bone onto its parent, and SkinMatrices and
 * BonePosition both build on it. Nothing is cached, so each call works from the pose as it stands.
 */
#include "platform/render/SkinnedMeshRenderer.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Reflection.hpp"

namespace wr {

void PoseBoneTransforms(const Skeleton& skeleton, const Pose* pose, std::vector<glm::mat4>& out) {
  const std::size_t n = skeleton.bones.size();
  out.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Bone& b = skeleton.bones[i];
    glm::vec3 position = b.restPosition;
    glm::quat rotation = b.restRotation;
    if (pose && i < pose->offset.size()) position += pose->offset[i];
    // Multiplied on the right, the pose turns the bone about its own rest axes. Bones beyond the
    // end of the pose arrays stay at rest.
    if (pose && i < pose->rotation.size()) rotation = rotation * pose->rotation[i];
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    // Parents come first, so theirs is ready; a bad parent index is treated as a root.
    const bool hasParent = b.parent >= 0 && static_cast<std::size_t>(b.parent) < i;
    out[i] = hasParent ? out[static_cast<std::size_t>(b.parent)] * local : local;
  }
}

void SkinnedMeshRenderer::SetSkeleton(std::shared_ptr<const Skeleton> bones) {
  skeleton = std::move(bones);
  ResetPose();
}

void SkinnedMeshRenderer::ResetPose() {
  const std::size_t n = skeleton ? skeleton->bones.size() : 0;
  pose.offset.assign(n, glm::vec3(0.0f));
  pose.rotation.assign(n, glm::quat(1, 0, 0, 0));
}

void SkinnedMeshRenderer::SkinMatrices(std::vector<glm::mat4>& out) const {
  if (!skeleton) {
    out.clear();
    return;
  }
  std::vector<glm::mat4> rest, posed;
  PoseBoneTransforms(*skeleton, nullptr, rest);
  PoseBoneTransforms(*skeleton, &pose, posed);
  out.resize(rest.size());
  // Undoes the rest transform, then applies the posed one: with no rotation, a bone resting at
  // height 1 and raised by 0.5 takes a point at 1.2 to 0.2, then to 1.7.
  for (std::size_t i = 0; i < rest.size(); ++i) out[i] = posed[i] * glm::inverse(rest[i]);
}

glm::vec3 SkinnedMeshRenderer::BonePosition(int index) const {
  if (!skeleton || index < 0 || static_cast<std::size_t>(index) >= skeleton->bones.size()) return glm::vec3(0.0f);
  std::vector<glm::mat4> posed;
  PoseBoneTransforms(*skeleton, &pose, posed);
  return glm::vec3(posed[static_cast<std::size_t>(index)][3]);
}

int SkinnedMeshRenderer::FindBone(std::string_view name) const {
  if (!skeleton) return -1;
  for (std::size_t i = 0; i < skeleton->bones.size(); ++i)
    if (skeleton->bones[i].name == name) return static_cast<int>(i);
  return -1;
}

void SkinnedMeshRenderer::Describe() { WR_CLASS(SkinnedMeshRenderer).Base<Renderer>(); }

}  // namespace wr
