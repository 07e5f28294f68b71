#pragma once
// Scrolls its surface's texture sideways without end (a banner's moving picture).

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class Renderer;

class OffsetChanger : public Behaviour {
 public:
  Ref<Renderer> ThisBannerAd;  // our own renderer, taken before the first frame
  float scrollSpeed = 0.5f;    // texture widths per second
  float TimetoRot = 2.0f;      // seconds of scrolling so far (the offset is -TimetoRot x scrollSpeed)
  bool _bStartRot = false;     // the scrolling sequence has been started

  Routine StartRot();

  static void Describe();
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace wr
