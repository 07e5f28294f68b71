/*
 * Passes press and release on as one touch key, forwarding only changes, so disabling an unpressed
 * button sends nothing.
 */
#include "platform/ui/HoldButton.hpp"

#include "platform/Reflection.hpp"
#include "platform/input/Input.hpp"

namespace wr {

void HoldButton::Describe() { WR_CLASS(HoldButton).WR_FIELD(key); }

void HoldButton::Hold(bool down) {
  if (down == held_ || key.empty()) return;
  held_ = down;
  Input::SetKey(InputSource::Touch, key, down);
}

}  // namespace wr
