/*
 * Builds a loading screen on a canvas of its own and puts a LoadingOverlay on that canvas, holding
 * the bar, the percentage text and the load. Elements are made from back to front: black screen,
 * picture, shade, then the texts and the bar. The caller gets the component back, not the canvas.
 */
#include "content/frontend/LoadingOverlayScreen.hpp"

#include "content/frontend/FrontEndPictures.hpp"
#include "content/frontend/MenuWidgets.hpp"
#include "frontend/LoadingOverlay.hpp"
#include "platform/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

using namespace fe;

LoadingOverlay* ShowLoadingOverlay(std::shared_ptr<AsyncLoad> load, bool freeMode) {
  // The pictures are used by name below, so they have to be registered first.
  RegisterFrontEndPictures();
  // The same layout as the menu's loading screen, so a straight start looks like the way in.
  GameObject* canvas = &ui::MakeCanvas("LoadingOverlay", 100)->gameObject();
  GameObject* screen = Screen(canvas, "LoadingScreen", Color::Black());
  Image* art = ui::FullPanel(screen, "LoadingPicture", Color::White());
  art->raycastTarget = false;
  art->picture = freeMode ? pictures::kLoadingNight : pictures::kLoadingDawn;
  fe::Picture(screen, "Shade", pictures::kShade, kBottom, {4000, 500}, {0, 0});
  Title(screen, "Title", "LOADING...", kBottom, {800, 100}, {0, 250}, 72, ui::kText);
  auto* overlay = canvas->AddComponent<LoadingOverlay>();
  overlay->slider = ui::ProgressSlider(screen, "LoadingBar", kBottom, {1200, 36}, {0, 170});
  overlay->LoadingScreenPercentText = Title(screen, "LoadingPercent", "0%", kBottom, {300, 70}, {0, 80}, 52);
  // Moves this function's share of the load into the overlay; `load` is empty afterwards.
  overlay->load = std::move(load);
  return overlay;
}

}  // namespace wr
