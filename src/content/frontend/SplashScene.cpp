// Scene 0: the title art over a progress bar, and the run's lasting services.
#include "content/AudioContent.hpp"
#include "content/EconomyData.hpp"
#include "content/ads/AdsContent.hpp"
#include "content/frontend/FrontEndPictures.hpp"
#include "content/frontend/MenuScene.hpp"
#include "content/frontend/MenuWidgets.hpp"
#include "frontend/SplashLoading.hpp"
#include "platform/SceneManager.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

namespace {

using namespace fe;

// Registers the pictures before any widget names one, then builds the art, the shade and the
// titles in that order. SplashLoading is handed the bar and the percent label, so all of them are
// made in this one step.
void BuildSplashScreen() {
  RegisterFrontEndPictures();
  GameObject* canvas = &ui::MakeCanvas("Splash")->gameObject();
  Image* art = ui::FullPanel(canvas, "TitleArt", Color::White());
  art->picture = pictures::kTitleArt;
  // Rising 420 from the bottom edge, the shade covers the area of the bar at 120 and the percent
  // label at 30.
  fe::Picture(canvas, "Shade", pictures::kShade, kBottom, {4000, 420}, {0, 0});
  Title(canvas, "Title", "WILDROAR", kTop, {1200, 220}, {0, -90}, 190);
  Title(canvas, "Tagline", "RULE THE SAVANNAH", kTop, {900, 70}, {0, -300}, 52, ui::kText);
  auto* splash = canvas->AddComponent<SplashLoading>();
  splash->slider = ui::ProgressSlider(canvas, "LoadingBar", kBottom, {1100, 30}, {0, 120});
  splash->LoadingScreenPercentText = Title(canvas, "LoadingPercent", "0%", kBottom, {300, 70}, {0, 30}, 48);
}

}  // namespace

// The steps for audio, wallet and ads are added ahead of the screen's, which comes last.
void BuildSplashScene(SceneBuild& build) {
  AddAudioRegistry(build);
  build.Step([] { BuildWallet(); });  // the run's one wallet, made in the first scene
  build.Step([] { BuildAdServices(); });
  build.Step(BuildSplashScreen);
}

}  // namespace wr
