#pragma once
// Draws one mesh at its object's transform. Renderers that share a mesh and a material are
// drawn together in one instanced call.

#include "platform/render/Mesh.hpp"
#include "platform/render/Renderer.hpp"

namespace wr {

class MeshRenderer : public Renderer {
 public:
  MeshPtr mesh;  // null draws nothing

  static void Describe();
};

}  // namespace wr
