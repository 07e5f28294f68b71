#pragma once
// The timed beats of a career level's flow, in seconds of the scaled game clock. The level
// builder fills them from data/timings.json ("level"); the values here are the game's own, used
// when a tracker is made without the file's numbers.

namespace wr {

// The opening cut scene, phase by phase: the screen goes dark, the cut-scene cameras take over
// under the fade, the fade lifts for the fly-over, and it darkens again before play starts.
struct CutSceneTimings {
  float darkBeforeCameras = 1.0f;  // seconds of dark before the cameras and the objective panel come on
  float fadeBeforeView = 2.0f;     // seconds the fade stays up over the cameras
  float view = 5.0f;               // seconds of the fly-over in full view
  float darkAfterView = 1.0f;      // seconds of dark before the main camera and the controls return

  // Seconds of the whole cut scene.
  float Total() const { return darkBeforeCameras + fadeBeforeView + view + darkAfterView; }
  // Seconds the cut-scene cameras are on: from the end of the first dark to the end.
  float CamerasOn() const { return Total() - darkBeforeCameras; }
};

struct LevelTimings {
  float mateDelay = 2.0f;      // seconds from the first trigger to the mate following
  float cubDelay = 3.0f;       // seconds from the first trigger to the cub following
  float bridgeShot = 4.0f;     // seconds the bridge camera shows the burning bridge, controls off
  float completeDelay = 1.0f;  // seconds from the last task done to the level's completion
  CutSceneTimings cutScene;    // the opening cut scene's phases
};

}  // namespace wr
