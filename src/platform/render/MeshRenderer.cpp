#include "platform/render/MeshRenderer.hpp"

#include "platform/Reflection.hpp"

namespace wr {

void MeshRenderer::Describe() { Reflection::Class<MeshRenderer>("MeshRenderer").Base<Renderer>(); }

}  // namespace wr
