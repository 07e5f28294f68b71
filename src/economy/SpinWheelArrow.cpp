/*
 * Plays a click for each trigger tagged "SpinSound" that enters the pointer, and ignores other
 * colliders.
 */
#include "economy/SpinWheelArrow.hpp"

#include "audio/SceneCalls.hpp"
#include "platform/Reflection.hpp"
#include "platform/physics2d/Collider2D.hpp"

namespace wr {

void SpinWheelArrow::Describe() { WR_CLASS(SpinWheelArrow); }

void SpinWheelArrow::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().CompareTag("SpinSound")) PlayNamedSound("ButtonClick");
}

}  // namespace wr
