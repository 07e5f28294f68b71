/*
 * Turns a real change of a component's enabled flag into an activation or deactivation by the
 * engine.
 */
#include "platform/Component.hpp"

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

namespace wr {

bool Component::isActiveAndEnabled() const { return activated_; }

void Component::ChangeEnabled(bool& flag, bool value) {
  if (value == flag) return;
  // Set before the engine is told, so hooks run by the change already read the new value.
  flag = value;
  if (!Engine::Exists()) return;
  if (value)
    Engine::Get().OnComponentEnabled(*this);
  else
    Engine::Get().OnComponentDisabled(*this);
}

}  // namespace wr
