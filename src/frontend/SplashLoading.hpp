#pragma once
// The splash scene's controller: a second after the splash is up it loads the main menu in the
// background and shows the load on a bar and as a percentage until the menu replaces it.

#include <memory>

#include "platform/Behaviour.hpp"
#include "platform/Object.hpp"

namespace wr {

class AsyncLoad;
class Slider;
class Text;

class SplashLoading : public Behaviour {
 public:
  Ref<Text> LoadingScreenPercentText;  // "0%" to "100%"
  Ref<Slider> slider;                  // 0 to 1

  void Start() override;
  Routine LoadMainMenu();

  static void Describe();

 private:
  void ShowProgress(float progress);

  std::shared_ptr<AsyncLoad> load_;  // the menu's load, once started
};

}  // namespace wr
