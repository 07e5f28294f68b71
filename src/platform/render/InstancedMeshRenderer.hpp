#pragma once
// Many copies of one mesh without an object each: grass tufts, pebbles, a forest's trees.
// The placements are relative to the renderer's own object.

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.hpp"
#include "platform/render/Renderer.hpp"

namespace wr {

class InstancedMeshRenderer : public Renderer {
 public:
  static void Describe();  // registers the class for the console

  MeshPtr mesh;                      // null draws nothing
  std::vector<glm::mat4> instances;  // one placement per copy, in the object's space
  float drawDistance = 0.0f;         // metres from the camera beyond which copies are left out; 0 = all
  bool windSway = false;             // bends with the global wind (Shader::kWind): grass, reeds
  // Drawn at the quality level's grass density: only the first share of `instances` is drawn,
  // so their order must not favour any place (scattered grass is in random order already).
  bool thinnable = false;

  // A placement on the ground: position, turn about +Y in degrees, uniform scale.
  static glm::mat4 Placement(glm::vec3 position, float yawDegrees, float scale);
};

}  // namespace wr
