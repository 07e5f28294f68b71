/*
 * Keeps the engine's list of live renderers in step with the enable, disable and destroy hooks,
 * and gives a renderer its own material copy when one is first asked for.
 */
#include "platform/render/Renderer.hpp"

#include "platform/Reflection.hpp"
#include "platform/Engine.hpp"
#include "platform/render/ActiveList.hpp"

namespace wr {

namespace {
ActiveList<Renderer>& LiveRenderers() { return Engine::Get().Service<ActiveList<Renderer>>(); }
}  // namespace

void Renderer::SetMaterial(MaterialPtr material) {
  material_ = std::move(material);
  // The new material counts as shared again, so the next material() call copies it before handing
  // it out.
  ownsMaterial_ = false;
}

Material& Renderer::material() {
  if (!ownsMaterial_) {
    material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    ownsMaterial_ = true;
  }
  return *material_;
}

const std::vector<Renderer*>& Renderer::All() { return LiveRenderers().items(); }

Renderer::~Renderer() { LiveRenderers().Remove(this); }
void Renderer::OnEnable() { LiveRenderers().Add(this); }
void Renderer::OnDisable() { LiveRenderers().Remove(this); }
void Renderer::OnDestroy() { LiveRenderers().Remove(this); }

void Renderer::Describe() { WR_CLASS(Renderer).WR_FIELD(castShadows); }

}  // namespace wr
