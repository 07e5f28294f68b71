#include "frontend/StarsAnim.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/audio/AudioSource.hpp"

namespace wr {

namespace {
constexpr std::size_t kStarCount = 3;
constexpr double kFirstDelay = 1.0;  // seconds before star 1
constexpr double kSoundDelay = 0.3;  // from a star showing to its sound
constexpr double kNextDelay = 0.2;   // from a star's sound to the next star
}  // namespace

void StarsAnim::Start() { StartRoutine(StarsCo()); }

Routine StarsAnim::StarsCo() {
  for (const Ref<AudioSource>& star : Stars)
    if (star) star->gameObject().SetActive(false);
  co_await Wait{kFirstDelay};
  const std::size_t count = std::min(kStarCount, Stars.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (Stars[i]) Stars[i]->gameObject().SetActive(true);
    co_await Wait{kSoundDelay};
    if (Stars[i]) Stars[i]->Play();
    if (i + 1 < kStarCount) co_await Wait{kNextDelay};
  }
}

void StarsAnim::Describe() { WR_CLASS(StarsAnim).WR_FIELD(Stars); }

}  // namespace wr
