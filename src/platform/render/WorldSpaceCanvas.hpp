#pragma once
// Puts the canvas on the same object into the world: its panels are laid out as usual and
// then drawn on the object's XY plane, centred on the object, `metresPerUnit` metres per
// canvas unit, seen through the current camera. The bars that float over animals are made so;
// turn the object to the camera (as their health bars do) to keep them facing the viewer.
// Such canvases are for looking at: the pointer still hits their laid-out screen rectangles,
// so their graphics should not take it.

#include <glm/glm.hpp>

#include "platform/Behaviour.hpp"

namespace wr {

class Canvas;

class WorldSpaceCanvas : public Behaviour {
 public:
  static void Describe();  // registers the class for the console

  float metresPerUnit = 0.01f;  // a 100-unit-wide bar is a metre across
  float drawRange = 40.0f;      // metres from the camera beyond which it is not drawn (too small to read)

  // Where a point of the canvas (canvas units from its bottom-left) lies in the world.
  glm::vec3 CanvasToWorld(glm::vec2 canvasPoint) const;

  // The world-space component of a canvas's object, when it is enabled; else null.
  static const WorldSpaceCanvas* Of(const Canvas& canvas);
};

}  // namespace wr
