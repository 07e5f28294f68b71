// The loading screen of a straight start into play, as a window draws it: from the first frame
// of the load to the last, its bar climbing to 100% before the world takes over.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/frontend/LoadingOverlayScreen.hpp"
#include "frontend/LoadingOverlay.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/ui/Text.hpp"

namespace wr {
namespace {

// Notes, at each drawn frame, the percentage on the screen, or "world" once the world is up.
class Drawn : public EngineSystem {
 public:
  void Render() override {
    if (Engine::Get().scenes().activeScene()->buildIndex() == 2) frames.push_back("world");
    else frames.push_back(overlay ? overlay->LoadingScreenPercentText->text() : std::string("blank"));
  }
  Ref<LoadingOverlay> overlay;
  std::vector<std::string> frames;
};

TEST(LoadingOverlay, EveryFrameOfTheLoadShowsTheBarAndTheLastShowsItFull) {
  Engine engine;
  engine.scenes().Register(2, "Gameplay", [](SceneBuild& b) {
    for (int i = 0; i < 4; ++i) b.Step([i] { GameObject::Create("World." + std::to_string(i)); });
  });
  engine.scenes().SetShowFullBar(true);  // as the window does
  Drawn drawn;
  engine.AddSystem(&drawn);
  auto load = engine.scenes().LoadAsync(2);
  drawn.overlay = ShowLoadingOverlay(load, true);
  for (int i = 0; i < 20 && !load->isDone(); ++i) engine.Frame(1.0 / 60);
  engine.Frame(1.0 / 60);
  engine.RemoveSystem(&drawn);

  EXPECT_EQ(drawn.frames, (std::vector<std::string>{"0%", "25%", "50%", "75%", "100%", "world", "world"}));
  EXPECT_FALSE(drawn.overlay) << "the loading screen outlived the load";
}

}  // namespace
}  // namespace wr
