#pragma once
// Something the user interface draws in its element's rectangle: a picture or a text. A
// graphic with `raycastTarget` set also takes the pointer, and so hides what lies beneath it.

#include "platform/Behaviour.hpp"
#include "platform/ui/UiTypes.hpp"

namespace wr {

class GameObject;

class Graphic : public Behaviour {
 public:
  Color color = Color::White();  // multiplied with the picture or glyphs
  bool raycastTarget = true;     // takes the pointer when the point falls inside the rectangle

  // Writes a log line when nothing on `object` can take the pointer: a widget there (a touch
  // area without a picture, say) would never hear of a press. `who` names the widget.
  static void WarnIfNotHittable(const GameObject& object, const char* who);

 protected:
  Graphic() = default;
};

}  // namespace wr
