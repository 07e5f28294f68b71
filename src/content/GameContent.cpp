/*
 * Gathers the game's registrations behind two calls, one for the class descriptions and one for
 * the scene builders. Both only pass the work on to the classes and content areas concerned.
 */
#include "content/GameContent.hpp"

#include "content/AudioContent.hpp"
#include "content/ads/AdsContent.hpp"
#include "content/animals/WildlifeTypes.hpp"
#include "content/creatures/CreatureTypes.hpp"
#include "content/frontend/FrontEndScenes.hpp"
#include "content/gameplay/GameplayScene.hpp"
#include "content/levels/LevelTypes.hpp"
#include "content/menu/EconomyTypes.hpp"
#include "content/ui/GiveWayToPause.hpp"
#include "content/ui/HudMotion.hpp"
#include "content/ui/StateSlide.hpp"
#include "economy/CurrencyManager.hpp"
#include "economy/CurrencyUi.hpp"
#include "level/GameManager.hpp"
#include "level/GameUIManager.hpp"
#include "level/TimeManager.hpp"
#include "level/manager.hpp"

namespace wr {

// Some classes are described directly, others through the Register function of their content area.
// A new class has to be added to one of the two routes, or this call does not describe it.
void RegisterGameTypes() {
  CurrencyManager::Describe();
  CurrencyUi::Describe();
  TimeManager::Describe();
  GameManager::Describe();
  GameUIManager::Describe();
  manager::Describe();
  RegisterWildlifeTypes();
  RegisterAudioTypes();
  RegisterCreatureTypes();
  RegisterLevelTypes();
  RegisterAdsTypes();
  RegisterEconomyTypes();
  RegisterFrontEndTypes();
  StateSlide::Describe();
  GiveWayToPause::Describe();
  BarTrail::Describe();
  CountUp::Describe();
  Pulse::Describe();
  PopIn::Describe();
  FadeOut::Describe();
  HideWhileShown::Describe();
}

// The builders go into the caller's `scenes`; nothing is kept here.
void RegisterScenes(SceneManager& scenes) {
  RegisterFrontEndScenes(scenes);
  RegisterGameplayScene(scenes);
}

}  // namespace wr
