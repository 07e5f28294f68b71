#pragma once
// What the enabled cameras can see in this frame, measured once for everything that asks: the
// floating bars and the creatures' poses test hundreds of points a frame against the same few
// cameras, and each camera's world placement costs a walk up its parents.
//
// The view is taken the first time it is asked for in a frame, so it holds the cameras where
// they stand after the frame's updates; a camera moved later in the same frame (a cut scene's
// flight) has moved by little, which the callers' margins cover.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace wr {

class Camera;

class CameraView {
 public:
  CameraView();  // the running engine's view, made on first ask and kept with the engine
  ~CameraView();
  CameraView(const CameraView&) = delete;
  CameraView& operator=(const CameraView&) = delete;

  // This frame's view of the running engine.
  static const CameraView& ThisFrame();

  // A sphere `margin` metres round `point` touches what some enabled camera draws (its
  // frustum out to its far plane); anything within the margin of a camera's own plane counts.
  bool AnySees(const glm::vec3& point, float margin) const;
  // The same for the main camera alone; false when there is none.
  bool MainSees(const glm::vec3& point, float margin) const;
  // The main camera's world position; meaningful while hasMain().
  const glm::vec3& mainPosition() const { return eyes_[static_cast<std::size_t>(main_)].position; }
  bool hasMain() const { return main_ >= 0; }

 private:
  struct Eye {
    glm::vec3 position{0.0f};  // world, metres
    glm::vec3 right{1, 0, 0};  // world unit axes of the view
    glm::vec3 up{0, 1, 0};
    glm::vec3 forward{0, 0, 1};
    glm::vec2 sideCos{1.0f};   // cosines of the half-angles across and up the view
    glm::vec2 sideSin{0.0f};   // their sines
    float reach = 0.0f;        // the far plane, metres
    bool Sees(const glm::vec3& point, float margin) const;
  };

  void Measure();

  std::vector<Eye> eyes_;        // one per enabled camera
  int main_ = -1;                // index of the main camera's eye, -1 when none
  std::int64_t frame_ = -1;      // the frame measured
};

}  // namespace wr
