#pragma once
// A coloured outline drawn behind the graphic of the same object (titles, button labels):
// the renderer repeats the graphic in `effectColor` shifted by the distance each way.

#include <glm/glm.hpp>

#include "platform/Behaviour.hpp"
#include "platform/ui/UiTypes.hpp"

namespace wr {

class Outline : public Behaviour {
 public:
  Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};  // the outline's colour
  glm::vec2 effectDistance{1.0f, -1.0f};      // canvas units of the shift, x and y
};

}  // namespace wr
