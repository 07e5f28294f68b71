/*
 * Gathers the static Describe calls of the creature's controllers, camera helpers and scene
 * behaviours in one function, so that its caller needs neither their headers nor their names.
 */
#include "content/creatures/CreatureTypes.hpp"

#include "content/gameplay/CreatureFactory.hpp"
#include "creature/BlendTreeController.hpp"
#include "creature/ChangeMat.hpp"
#include "creature/CreatureLocomotion.hpp"
#include "creature/Doors.hpp"
#include "creature/FPSCount.hpp"
#include "creature/FootstepDust.hpp"
#include "creature/HealthBar.hpp"
#include "creature/LionController.hpp"
#include "creature/Lookat.hpp"
#include "creature/MouseOrbitImproved.hpp"
#include "creature/OffsetChanger.hpp"
#include "creature/OnEnableCheck.hpp"
#include "creature/RotateCam.hpp"
#include "creature/TargetRing.hpp"
#include "creature/TriggerCheck.hpp"
#include "creature/WingsSound.hpp"
#include "creature/coin.hpp"
#include "level/CameraFraming.hpp"

namespace wr {

// Keeps no state and takes nothing in: each class supplies its own description through its
// Describe, and this function only decides which classes are included. A behaviour added to this
// set needs both its header above and its Describe line here.
void RegisterCreatureTypes() {
  BlendTreeController::Describe();
  CreaturePoseDriver::Describe();
  CameraFraming::Describe();
  CreatureLocomotion::Describe();
  TargetRing::Describe();
  HealthBar::Describe();
  TriggerCheck::Describe();
  coin::Describe();
  Doors::Describe();
  WingsSound::Describe();
  FootstepDust::Describe();
  Lookat::Describe();
  RotateCam::Describe();
  OffsetChanger::Describe();
  ChangeMat::Describe();
  OnEnableCheck::Describe();
  FPSCount::Describe();
  MouseOrbitImproved::Describe();
  LionController::Describe();  // the button controller: scenes may bind it, no game code calls it
}

}  // namespace wr
