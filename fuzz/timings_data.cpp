// timings.json of any bytes: read, or refused with a message naming the file; every beat it
// accepts is a finite, non-negative number of seconds.

#include <cmath>
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "FuzzJson.hpp"

#include "content/TimingsData.hpp"

namespace {

// Both tests are needed: positive infinity would pass the comparison alone. Zero is accepted, so a
// beat may follow at once.
bool Sound(float seconds) { return std::isfinite(seconds) && seconds >= 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nlohmann::json doc;
  if (!wr::fuzz::ReadJson(data, size, doc)) return 0;
  const wr::TimingsLoad load = wr::ParseTimings(doc);
  if (!load.error.empty()) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test: a
    // message that names the file further in still traps.
    if (load.error.rfind("timings.json", 0) != 0) __builtin_trap();
    return 0;
  }
  const wr::LevelTimings& l = load.data.level;
  const wr::TutorialTimings& t = load.data.tutorial;
  const wr::PlayTimings& p = load.data.play;
  // The fields are listed by hand, so a new timing is not checked until it is added here. The cut
  // scene is checked through Total() alone, so a bad part is caught only if it shows in that
  // result.
  for (float s : {l.mateDelay, l.cubDelay, l.bridgeShot, l.completeDelay, l.cutScene.Total(), t.tutorialTime,
                  t.goatHideDelay, t.clawLands, t.eatSeconds, t.jumpLessonAfterEating, t.jumpLesson, t.winSoundDelay,
                  t.panelDelay, p.spawnDelay, p.mapFollowDelay, p.freeModeControlsDelay, p.eatButtonShown,
                  p.typingLeadIn, p.multiplierDelay, p.levelComplete.fireworksDelay, p.levelComplete.winSoundDelay,
                  p.levelComplete.panelDelay, p.levelComplete.fireworksStopDelay, p.levelFailed.panelDelay,
                  p.levelFailed.endDelay, p.freeModeEnd.titleDelay, p.freeModeEnd.winSoundDelay,
                  p.freeModeEnd.panelDelay})
    if (!Sound(s)) __builtin_trap();
  return 0;
}
