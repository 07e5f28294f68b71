#pragma once
// A picture (or a plain coloured rectangle) stretched over the element. A filled image shows
// only a part of itself, `fillAmount` of it, cut horizontally, vertically or as a clock hand
// sweeping round the centre: the way bars, cooldown rings and loading circles are drawn.

#include <string>

#include "platform/ui/Graphic.hpp"

namespace wr {

enum class FillMethod {
  None,        // the whole picture
  Horizontal,  // origin 0 = from the left edge, 1 = from the right
  Vertical,    // origin 0 = from the bottom edge, 1 = from the top
  Radial360,   // origin 0 = from the bottom, 1 = right, 2 = top, 3 = left, sweeping round the centre
};

class Image : public Graphic {
 public:
  // The picture's name, as content registers it with the renderer; empty draws a plain
  // rectangle of `color`.
  std::string picture;
  FillMethod fillMethod = FillMethod::None;
  int fillOrigin = 0;         // which edge or side the fill starts from (see FillMethod)
  bool fillClockwise = true;  // sweep direction of a radial fill
  // Nine-slice drawing of a pictured image: when both are above zero, the picture's outer
  // `sliceBorder` pixels on every side are drawn `sliceUnits` canvas units wide and only the
  // middle stretches, so a rounded card keeps round corners at any size. A horizontal fill then
  // shortens the whole shape (a bar whose rounded end moves in).
  float sliceBorder = 0;  // picture pixels
  float sliceUnits = 0;   // canvas units

  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1; a value that is not a number leaves the amount as it was.
  void SetFillAmount(float amount);

 private:
  float fillAmount_ = 1.0f;  // shown share of the picture, 0..1
};

}  // namespace wr
