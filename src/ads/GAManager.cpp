/*
 * Registers the analytics component with reflection, exposing no fields or operations.
 */
#include "ads/GAManager.hpp"

#include "platform/Reflection.hpp"

namespace wr {

void GAManager::Describe() { WR_CLASS(GAManager); }

}  // namespace wr
