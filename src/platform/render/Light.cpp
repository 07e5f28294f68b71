/*
 * Keeps the enabled lights in one engine-wide list: the enable hook adds to it, while the disable
 * and destroy hooks and the destructor take out. The main light is found by scanning that list on
 * each call.
 */
#include "platform/render/Light.hpp"

#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/Engine.hpp"
#include "platform/render/ActiveList.hpp"

namespace wr {

namespace {
ActiveList<Light>& LiveLights() { return Engine::Get().Service<ActiveList<Light>>(); }
}  // namespace

glm::vec3 Light::direction() const { return glm::normalize(transform().forward()); }

Light* Light::main() {
  Light* best = nullptr;
  // The strict > keeps the earlier entry on a tie.
  for (Light* l : LiveLights().items())
    if (!best || l->intensity > best->intensity) best = l;
  return best;
}

const std::vector<Light*>& Light::All() { return LiveLights().items(); }

Light::~Light() { LiveLights().Remove(this); }
void Light::OnEnable() { LiveLights().Add(this); }
void Light::OnDisable() { LiveLights().Remove(this); }
void Light::OnDestroy() { LiveLights().Remove(this); }

void Light::Describe() {
  WR_CLASS(Light).WR_FIELD(intensity).WR_FIELD(shadows);
}

}  // namespace wr
