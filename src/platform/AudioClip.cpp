/*
 * Measures a clip's peak and converts samples between floats and 16-bit PCM.
 */
#include "platform/AudioClip.hpp"

#include <algorithm>
#include <cmath>

namespace wr {

float AudioClip::Peak() const {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

std::int16_t AudioClip::ToPcm16(float sample) {
  // NaN would make the cast undefined; treat it as silence.
  if (std::isnan(sample)) return 0;
  const float clamped = std::clamp(sample, -1.0f, 1.0f);
  // Scaling by 32767 keeps both ends in range; 0.5 gives 16383.5, which rounds away from zero to
  // 16384.
  return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

// An input of -32768, which ToPcm16 never yields, comes out just below -1.
float AudioClip::FromPcm16(std::int16_t sample) { return static_cast<float>(sample) / 32767.0f; }

std::vector<std::int16_t> AudioClip::ToPcm16() const {
  std::vector<std::int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) { return ToPcm16(s); });
  return pcm;
}

}  // namespace wr
