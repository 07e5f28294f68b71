/*
 * Logs a warning when none of the object's own components is a graphic that takes the pointer;
 * graphics on its children do not count.
 */
#include "platform/ui/Graphic.hpp"

#include <string>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"

namespace wr {

void Graphic::WarnIfNotHittable(const GameObject& object, const char* who) {
  for (const auto& c : object.components())
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return;
  Log::Write(std::string(who) + " on '" + object.Path() +
             "' has no graphic that takes the pointer (add a clear Image); it will not receive presses");
}

}  // namespace wr
