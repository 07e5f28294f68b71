#pragma once
// The root of a user-interface tree. Its children are laid out in canvas space: a reference
// resolution that is scaled to the screen, so a panel designed for 1920 x 1080 keeps its
// proportions on any screen. Canvases draw (and take the pointer) in sorting order.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.hpp"
#include "platform/ui/UiTypes.hpp"

namespace wr {

enum class CanvasRenderMode {
  ScreenSpaceOverlay,  // laid out over the whole screen, drawn over the 3D view, takes the pointer
  WorldSpace,          // a panel in the world (a health bar over an animal): laid out in its own
                       // RectTransform, one canvas unit per local unit of the object's transform;
                       // the renderer draws it in 3D and it never takes the pointer
};

class Canvas : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  glm::vec2 referenceResolution{1920.0f, 1080.0f};  // the size the panels were designed at, pixels
  // Which screen side the scale follows: 0 = width, 1 = height, between = a logarithmic blend.
  float matchWidthOrHeight = 0.0f;
  int sortingOrder = 0;  // higher canvases draw over lower ones and take the pointer first
  // On a short screen (a phone held sideways) everything would shrink with the height; below
  // `compactHeight` pixels the scale is multiplied by `compactBoost`, so thumbs and eyes still
  // find the controls. The canvas is then that much smaller in canvas units.
  int compactHeight = 0;      // pixels; 0 never
  float compactBoost = 1.0f;  // factor on the scale below that height

  // Screen pixels per canvas unit (1 for a world-space canvas).
  float scaleFactor() const;
  // The canvas's own size in canvas units: the screen divided by the scale factor, or for a
  // world-space canvas the size of its RectTransform (the reference resolution without one).
  glm::vec2 size() const;
  // True unless an ancestor also carries a canvas (nested canvases lay out as plain elements).
  bool isRootCanvas() const;

  // Root and nested canvases of active objects, in the order they became active; the serial
  // breaks ties between equal sorting orders (the later one is on top).
  static const std::vector<Canvas*>& Active();
  std::uint64_t activationSerial() const { return serial_; }

 protected:
  void HandleActivate() override;
  void HandleDeactivate() override;
  void HandleDestroy() override;

 private:
  void Leave();
  std::uint64_t serial_ = 0;  // when we last became active; see activationSerial
};

}  // namespace wr
