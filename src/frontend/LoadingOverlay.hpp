#pragma once
// The loading screen of a start straight into play: the window has no scene of its own to show
// yet, so this screen stands in the empty one and follows the gameplay scene's load on its bar
// until that scene takes over (and removes it with the scene it stood in).

#include <memory>

#include "platform/Behaviour.hpp"
#include "platform/Object.hpp"

namespace wr {

class AsyncLoad;
class Slider;
class Text;

class LoadingOverlay : public Behaviour {
 public:
  Ref<Text> LoadingScreenPercentText;  // "0%" to "100%"
  Ref<Slider> slider;                  // 0 to 1
  std::shared_ptr<AsyncLoad> load;     // the load it reports; null shows 0%

  // Runs before the frame's load step, so the bar shows the progress that the last frame made.
  void Update() override;

  static void Describe();
};

}  // namespace wr
