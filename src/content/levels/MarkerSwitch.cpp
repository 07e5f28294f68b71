/*
 * Asks each live marker's predicate on enable and every late update, switching the marker only
 * when its state differs.
 */
#include "content/levels/MarkerSwitch.hpp"

#include "platform/Reflection.hpp"

namespace wr {

void MarkerSwitch::Describe() { WR_CLASS(MarkerSwitch).WR_OP(Refresh); }

void MarkerSwitch::Refresh() {
  for (const Entry& e : entries) {
    if (!e.marker) continue;
    const bool open = e.open();
    if (e.marker->activeSelf() != open) e.marker->SetActive(open);
  }
}

}  // namespace wr
