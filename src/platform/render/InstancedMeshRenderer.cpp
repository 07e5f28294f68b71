/*
 * Registers the instanced renderer's tunable fields and builds the matrices that place single
 * copies.
 */
#include "platform/render/InstancedMeshRenderer.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Reflection.hpp"

namespace wr {

void InstancedMeshRenderer::Describe() {
  WR_CLASS(InstancedMeshRenderer).Base<Renderer>().WR_FIELD(drawDistance).WR_FIELD(windSway).WR_FIELD(thinnable);
}

glm::mat4 InstancedMeshRenderer::Placement(glm::vec3 position, float yawDegrees, float scale) {
  // Each call multiplies on the right, so a vertex is scaled first, then turned, then moved.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
  m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  return glm::scale(m, glm::vec3(scale));
}

}  // namespace wr
