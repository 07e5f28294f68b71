#pragma once
// The black of the cut scene's fade: while its image is shown it darkens from clear to black
// over `seconds`; hidden, it is gone at once, which is when the next shot appears. The image
// stays hidden until a cut scene shows it.

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class Image;

class ScreenFade : public Behaviour {
 public:
  Ref<Image> image;      // the full-screen fade image on our object
  float seconds = 0.8f;  // game seconds from clear to black
  float alpha = 0;       // the black's opacity now, 0..1

  static void Describe();
  void OnEnable() override;
  void Update() override;

 private:
  void Apply();
};

}  // namespace wr
