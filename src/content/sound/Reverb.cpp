/*
 * Runs a signal through circular delay lines and mixes what comes back over the dry sound. Echo is
 * a single line with a low-pass in its feedback path; Room sums six such combs in parallel, then
 * sends the sum through two all-passes in series. Process reads the oldest sample before
 * overwriting its slot, so it must be called once per sample, in order. The AddRoom and AddEcho
 * helpers start from silent lines on every call and never lengthen the buffer.
 */
#include "content/sound/Reverb.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace wr::synth {

namespace {

// Tiny values left circulating in feedback loops turn into denormals and slow everything down.
inline float Flush(float x) { return std::fabs(x) < 1e-15f ? 0.0f : x; }

// At least one frame, because Echo::Process takes pos_ modulo the line length and reads a slot
// before writing one.
std::size_t Frames(float sampleRate, float seconds) {
  return std::max<std::size_t>(1, static_cast<std::size_t>(sampleRate * seconds));
}

}  // namespace

Echo::Echo(float sampleRate, float seconds, float feedback, float damping)
    : line_(Frames(sampleRate, seconds), 0.0f), feedback_(feedback), damping_(damping) {}

float Echo::Process(float x) {
  const float out = line_[pos_];
  filtered_ = Flush(out + damping_ * (filtered_ - out));
  line_[pos_] = x + filtered_ * feedback_;
  pos_ = (pos_ + 1) % line_.size();
  return out;
}

Room::Room(float sampleRate, const RoomShape& shape, int spread)
    : feedback_(std::clamp(shape.decay, 0.0f, 0.97f)), damping_(std::clamp(shape.damping, 0.0f, 0.95f)) {
  // Mutually prime-ish lengths (in ms at size 1) keep the combs from ringing together.
  constexpr std::array<float, 6> kCombMs{29.7f, 37.1f, 41.1f, 43.7f, 47.9f, 53.3f};
  constexpr std::array<float, 2> kAllpassMs{5.0f, 1.7f};
  // Size 0 still keeps 35% of each comb: at 44100 Hz the 29.7 ms line shrinks from 1309 samples to
  // 458.
  const float scale = 0.35f + 0.65f * std::clamp(shape.size, 0.0f, 1.0f);
  for (float ms : kCombMs) {
    Line l;
    l.buf.assign(Frames(sampleRate, ms * scale / 1000.0f) + static_cast<std::size_t>(spread), 0.0f);
    combs_.push_back(std::move(l));
  }
  for (float ms : kAllpassMs) {
    Line l;
    l.buf.assign(Frames(sampleRate, ms / 1000.0f) + static_cast<std::size_t>(spread / 3), 0.0f);
    allpasses_.push_back(std::move(l));
  }
}

float Room::Process(float x) {
  const float in = x * 0.15f;
  float sum = 0.0f;
  for (Line& c : combs_) {
    const float out = c.buf[c.pos];
    c.state = Flush(out + damping_ * (c.state - out));
    c.buf[c.pos] = in + c.state * feedback_;
    if (++c.pos == c.buf.size()) c.pos = 0;
    sum += out;
  }
  for (Line& a : allpasses_) {
    const float delayed = a.buf[a.pos];
    // An all-pass with gain 0.5: it smears the echoes in time while leaving the balance of
    // frequencies unchanged.
    const float y = delayed - 0.5f * sum;
    a.buf[a.pos] = Flush(sum + 0.5f * y);
    if (++a.pos == a.buf.size()) a.pos = 0;
    sum = y;
  }
  return sum;
}

void AddRoom(Mono& m, const RoomShape& shape) {
  Room room(static_cast<float>(m.rate), shape);
  for (float& s : m.data) s += shape.wet * room.Process(s);
}

void AddRoom(Stereo& st, const RoomShape& shape) {
  Room left(static_cast<float>(st.rate()), shape, 0);
  // The right combs are 23 samples longer and its all-passes 7, so the shared mid input returns
  // differently on each side.
  Room right(static_cast<float>(st.rate()), shape, 23);
  const std::size_t n = std::min(st.left.size(), st.right.size());
  for (std::size_t i = 0; i < n; ++i) {
    const float mid = 0.5f * (st.left.data[i] + st.right.data[i]);
    st.left.data[i] += shape.wet * left.Process(mid);
    st.right.data[i] += shape.wet * right.Process(mid);
  }
}

void AddEcho(Mono& m, float seconds, float feedback, float damping, float wet) {
  Echo echo(static_cast<float>(m.rate), seconds, feedback, damping);
  for (float& s : m.data) s += wet * echo.Process(s);
}

}  // namespace wr::synth
