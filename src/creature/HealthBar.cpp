#include "creature/HealthBar.hpp"

#include "platform/Reflection.hpp"

namespace wr {

void HealthBar::Describe() { Reflection::Class<HealthBar>("HealthBar"); }

}  // namespace wr
