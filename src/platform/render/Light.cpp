#include "platform/render/Light.hpp"

#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/Engine.hpp"
#include "platform/render/ActiveList.hpp"

namespace wr {

namespace {
ActiveList<Light>& Live() { return Engine::Get().Service<ActiveList<Light>>(); }
}  // namespace

glm::vec3 Light::direction() const { return glm::normalize(transform().forward()); }

Light* Light::main() {
  Light* best = nullptr;
  for (Light* l : Live().items())
    if (!best || l->intensity > best->intensity) best = l;
  return best;
}

const std::vector<Light*>& Light::All() { return Live().items(); }

Light::~Light() { Live().Remove(this); }
void Light::OnEnable() { Live().Add(this); }
void Light::OnDisable() { Live().Remove(this); }
void Light::OnDestroy() { Live().Remove(this); }

void Light::Describe() {
  Reflection::Class<Light>("Light").Field("intensity", &Light::intensity).Field("shadows", &Light::shadows);
}

}  // namespace wr
