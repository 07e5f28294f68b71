#pragma once
// The timed beats of the tutorial, in seconds of the scaled game clock unless said otherwise.
// The tutorial builder fills them from data/timings.json ("tutorial"); the values here are the
// game's own, used when a tutorial is made without the file's numbers.

namespace wr {

struct TutorialTimings {
  float tutorialTime = 1500.0f;        // seconds handed to the countdown (which never starts in the tutorial)
  float goatHideDelay = 1.0f;          // seconds after the start until the goat hides for the first lessons
  float clawLands = 1.2f;              // seconds from a claw press to its blow having landed (outlasts the wind-up)
  float eatSeconds = 4.0f;             // seconds of eating the goat before the finish marker shows
  float jumpLessonAfterEating = 4.5f;  // seconds from the eat press to the jump lesson
  float jumpLesson = 3.0f;             // seconds from the jump press to the fly button showing
  float winSoundDelay = 1.0f;          // seconds from the finish to "WinLevel"
  float panelDelay = 4.0f;             // seconds from "WinLevel" to the complete panel
};

}  // namespace wr
