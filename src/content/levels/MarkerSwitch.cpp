#include "content/levels/MarkerSwitch.hpp"

#include "platform/Reflection.hpp"

namespace wr {

void MarkerSwitch::Describe() { Reflection::Class<MarkerSwitch>("MarkerSwitch").Op("Refresh", &MarkerSwitch::Refresh); }

void MarkerSwitch::Refresh() {
  for (const Entry& e : entries) {
    if (!e.marker) continue;
    const bool open = e.open();
    if (e.marker->activeSelf() != open) e.marker->SetActive(open);
  }
}

}  // namespace wr
