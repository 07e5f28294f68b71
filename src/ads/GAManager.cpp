#include "ads/GAManager.hpp"

#include "platform/Reflection.hpp"

namespace wr {

void GAManager::Describe() { Reflection::Class<GAManager>("GAManager"); }

}  // namespace wr
