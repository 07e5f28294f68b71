/*
 * Walks the bones in order to turn local offsets and rotations into model-space transforms, then
 * combines posed and rest transforms into the matrices that move vertices. PosedBounds applies
 * those matrices to the mesh to measure it.
 */
#include "content/models/Skinning.hpp"

#include <algorithm>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

namespace wr {

Pose RestPose(const Skeleton& skeleton) {
  Pose pose;
  pose.offset.assign(skeleton.bones.size(), glm::vec3(0.0f));
  pose.rotation.assign(skeleton.bones.size(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  return pose;
}

void BoneTransforms(const Skeleton& skeleton, const Pose* pose, std::vector<glm::mat4>& out) {
  out.resize(skeleton.bones.size());
  for (std::size_t i = 0; i < skeleton.bones.size(); ++i) {
    const Bone& bone = skeleton.bones[i];
    glm::vec3 position = bone.restPosition;
    glm::quat rotation = bone.restRotation;
    if (pose != nullptr) {
      // The offset is added before any rotation of this bone, so it moves along the parent's axes.
      position += pose->offset[i];
      rotation = rotation * pose->rotation[i];
    }
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    // Parents come first, so the parent's world transform is already in place.
    out[i] = bone.parent >= 0 ? out[static_cast<std::size_t>(bone.parent)] * local : local;
  }
}

void SkinMatrices(const Skeleton& skeleton, const Pose& pose, std::vector<glm::mat4>& out) {
  std::vector<glm::mat4> rest;
  BoneTransforms(skeleton, nullptr, rest);
  BoneTransforms(skeleton, &pose, out);
  // Undoing the rest transform first makes an unposed bone yield the identity. With a bone resting
  // at y = 1 and offset by 0.5, a vertex at 1.2 becomes 0.2, then 1.7.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = out[i] * glm::inverse(rest[i]);
}

ModelBox PosedBounds(const MeshData& mesh, const Skeleton& skeleton, const Pose* pose) {
  std::vector<glm::mat4> skin;
  if (pose != nullptr) {
    SkinMatrices(skeleton, *pose, skin);
  } else {
    skin.assign(skeleton.bones.size(), glm::mat4(1.0f));
  }
  ModelBox b{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
  // Without this an empty mesh would return the inverted starting box.
  if (mesh.vertices.empty()) return ModelBox{};
  for (const MeshVertex& v : mesh.vertices) {
    // A vertex whose bone index is out of range stays where it is.
    const glm::vec3 p = v.bone < skin.size() ? glm::vec3(skin[v.bone] * glm::vec4(v.position, 1.0f))
                                             : v.position;
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

}  // namespace wr
