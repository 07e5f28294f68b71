#include "platform/render/Renderer.hpp"

#include "platform/Reflection.hpp"
#include "platform/render/ActiveList.hpp"

namespace wr {

namespace {
ActiveList<Renderer>& Live() {
  static ActiveList<Renderer> list;
  return list;
}
}  // namespace

void Renderer::SetMaterial(MaterialPtr material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
}

Material& Renderer::material() {
  if (!ownsMaterial_) {
    material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    ownsMaterial_ = true;
  }
  return *material_;
}

const std::vector<Renderer*>& Renderer::All() { return Live().items(); }

Renderer::~Renderer() { Live().Remove(this); }
void Renderer::OnEnable() { Live().Add(this); }
void Renderer::OnDisable() { Live().Remove(this); }
void Renderer::OnDestroy() { Live().Remove(this); }

void Renderer::Describe() { WR_CLASS(Renderer).WR_FIELD(castShadows); }

}  // namespace wr
