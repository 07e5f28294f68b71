/*
 * Calls Describe on ten front-end component classes and gives the scene manager the builder
 * functions for the splash and the menu, so it holds no state of its own.
 */
#include "content/frontend/FrontEndScenes.hpp"

#include "content/frontend/MenuScene.hpp"
#include "frontend/AvatarLoader.hpp"
#include "frontend/AvatarsSel.hpp"
#include "frontend/ChangeLoading.hpp"
#include "frontend/LoadingOverlay.hpp"
#include "frontend/LookSettings.hpp"
#include "frontend/QualitySettings.hpp"
#include "frontend/MainMenu.hpp"
#include "frontend/SplashLoading.hpp"
#include "frontend/StarsAnim.hpp"
#include "frontend/levelBtn.hpp"
#include "platform/SceneManager.hpp"

namespace wr {

void RegisterFrontEndTypes() {
  MainMenu::Describe();
  levelBtn::Describe();
  SplashLoading::Describe();
  StarsAnim::Describe();
  ChangeLoading::Describe();
  LoadingOverlay::Describe();
  AvatarsSel::Describe();
  AvatarLoader::Describe();
  LookSettings::Describe();
  QualitySettings::Describe();
}

// The number, name and builder go in together; 0 is the splash and 1 the menu, so swapping the
// numbers swaps the scenes.
void RegisterFrontEndScenes(SceneManager& scenes) {
  scenes.Register(0, "Splash", BuildSplashScene);
  scenes.Register(1, "MainMenu", BuildMenuScene);
}

}  // namespace wr
