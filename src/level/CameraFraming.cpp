/*
 * Registers the four framing values under their field names for reflection.
 */
#include "level/CameraFraming.hpp"

#include "platform/Reflection.hpp"

namespace wr {

void CameraFraming::Describe() {
  WR_CLASS(CameraFraming).WR_FIELD(distance).WR_FIELD(aimHeight).WR_FIELD(minDistance).WR_FIELD(maxDistance);
}

}  // namespace wr
