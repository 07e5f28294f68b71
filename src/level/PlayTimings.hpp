#pragma once
// The timed beats around a play of the gameplay scene, in seconds of the scaled game clock unless
// said otherwise: the start sequences, the eat button, the three result sequences and the reward
// multiplier's count-up. The scene builder fills them from data/timings.json ("play"); the values
// here are the game's own, used when a controller or a HUD is made without the file's numbers.

namespace wr {

// The level-complete sequence: the orbit camera, fireworks, "WinLevel", then the panel.
struct LevelCompleteTimings {
  float fireworksDelay = 0.5f;      // seconds from the level won to the fireworks
  float winSoundDelay = 5.0f;       // seconds of fireworks before "WinLevel"
  float panelDelay = 4.0f;          // seconds from "WinLevel" to the complete panel and its offer
  float fireworksStopDelay = 1.5f;  // seconds the fireworks go on over the panel
};

// The level-failed sequence: the orbit camera at once, the panel after a while.
struct LevelFailedTimings {
  float panelDelay = 5.0f;  // seconds from the failure to the failed panel and its offer
  float endDelay = 1.5f;    // seconds the sequence runs on after the panel
};

// The end of free mode: the clock stops, then the title and reward, "WinLevel" and the panel.
struct FreeModeEndTimings {
  float titleDelay = 1.0f;     // seconds from the end of play to the title, the reward and the orbit camera
  float winSoundDelay = 1.0f;  // seconds from the title to "WinLevel"
  float panelDelay = 4.0f;     // seconds from "WinLevel" to the end panel and its offer
};

struct PlayTimings {
  float spawnDelay = 0.5f;             // seconds from a career level's cut scene starting to the creature placed
  float mapFollowDelay = 0.5f;         // seconds from the creature placed to the minimap following it
  float freeModeControlsDelay = 2.0f;  // seconds from free mode's objective panel to the controls
  float eatButtonShown = 4.0f;         // seconds the eat button stays after a carcass is reached
  float typingLeadIn = 1.0f;           // real seconds before the level's objective starts typing
  float multiplierDelay = 2.0f;        // seconds from an advert's multiplied reward to the panels showing it
  LevelCompleteTimings levelComplete;  // the level-complete sequence's beats
  LevelFailedTimings levelFailed;      // the level-failed sequence's beats
  FreeModeEndTimings freeModeEnd;      // the free-mode end sequence's beats
};

}  // namespace wr
