/*
 * Registers the class on top of Renderer, adding no fields.
 */
#include "platform/render/MeshRenderer.hpp"

#include "platform/Reflection.hpp"

namespace wr {

void MeshRenderer::Describe() { WR_CLASS(MeshRenderer).Base<Renderer>(); }

}  // namespace wr
