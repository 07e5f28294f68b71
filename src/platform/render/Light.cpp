#include "platform/render/Light.hpp"

#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/render/ActiveList.hpp"

namespace wr {

namespace {
ActiveList<Light>& Live() {
  static ActiveList<Light> list;
  return list;
}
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
  WR_CLASS(Light).WR_FIELD(intensity).WR_FIELD(shadows);
}

}  // namespace wr
