#pragma once
// The gameplay scene's HUD laid out as a mobile game's: joystick bottom left, action buttons
// bottom right, stamina and health top left, timer and kills top centre, pause top right, and
// the pause, objective, task, result and loading panels over it, every button wired.

#include "level/PlayTimings.hpp"

namespace wr {

class GameManager;
class GameUIManager;

struct HudSettings {
  int fixedReward = 100;  // coins per level number on completion
  PlayTimings timings;    // the result sequences' waits
};

// Builds the HUD canvas with its GameUIManager and TimeManager, and hands the flow its buttons.
GameUIManager* BuildGameplayHud(GameManager& flow, const HudSettings& settings);

}  // namespace wr
