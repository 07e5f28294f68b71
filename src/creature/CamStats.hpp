#pragma once
// The orbit camera's distance record: how far behind and how high above its target it sits,
// and how near and far it may zoom. A plain record, copied whole between cameras.

namespace wr {

struct CamStats {
  float distance = 5.0f;     // metres behind the target; also scales the horizontal orbit speed
  float height = 2.0f;       // metres above the target's pivot
  float distanceMin = 6.0f;  // nearest zoom, metres
  float distanceMax = 6.5f;  // farthest zoom, metres

  void Copy(const CamStats& cm) { *this = cm; }
};

}  // namespace wr
