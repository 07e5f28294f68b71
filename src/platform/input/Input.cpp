/*
 * Keeps one process-wide table of axis values and key holds, split by source, and answers reads
 * from it. SetAxis, AddAxisDelta and SetKey change the table at once, while the Queue calls and
 * ReleaseSource wait in a list. BeginFrame clears old edges and motion, replays that list through
 * the same write paths and then turns held keys into keyboard axis levels, so it has to run once
 * per frame before game code reads.
 */
#include "platform/input/Input.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "platform/Log.hpp"
#include "platform/input/InputBindings.hpp"

namespace wr {

namespace {

constexpr std::size_t kAxisCount = Input::kAxisNames.size();

struct AxisValues {
  float level = 0;  // held until the source writes again
  float delta = 0;  // this frame's motion
};

// An entry outlives its last holder until the next BeginFrame, so that the up edge can still be
// read.
struct KeyState {
  std::uint8_t heldBy = 0;  // one bit per InputSource
  bool down = false;        // went down in this frame
  bool up = false;          // came up in this frame
};

// Owns a copy of the name, because the caller's view may be gone by the time the event is applied.
struct QueuedEvent {
  enum class Kind { Level, Delta, Key, Release } kind;
  InputSource source;
  std::string name;  // axis or key; empty for Release
  float value = 0;   // level or delta
  bool down = false; // for Key
};

struct InputState {
  std::array<std::array<AxisValues, kInputSourceCount>, kAxisCount> axes{};
  std::map<std::string, KeyState, std::less<>> keys;
  std::vector<QueuedEvent> queue;
  std::set<std::string, std::less<>> reportedNames;  // unknown axis names already logged
  bool pointerLocked = false;  // the mouse is the camera's: hidden, relative motion
};

InputState& S() {
  static InputState state;
  return state;
}

int AxisIndex(std::string_view name) {
  for (std::size_t i = 0; i < kAxisCount; ++i)
    if (Input::kAxisNames[i] == name) return static_cast<int>(i);
  return -1;
}

std::uint8_t Bit(InputSource source) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(source)); }

// The set's insert succeeds only for a name not seen before, which limits the log to one line per
// bad name until Reset empties the set.
int AxisOrReport(std::string_view name) {
  const int index = AxisIndex(name);
  if (index < 0 && S().reportedNames.insert(std::string(name)).second)
    Log::Write("Input: '" + std::string(name) + "' is not an input axis");
  return index;
}

// Edges come from the combined hold, not from one source. If Keyboard (bit 1) and Touch (bit 8)
// both hold a key, heldBy is 9; when Keyboard lets go it becomes 8 and no up edge is set.
void WriteKey(InputSource source, std::string_view key, bool down) {
  if (key.empty()) return;
  auto it = S().keys.find(key);
  if (it == S().keys.end()) {
    if (!down) return;  // releasing a key nobody holds changes nothing
    it = S().keys.emplace(std::string(key), KeyState{}).first;
  }
  KeyState& k = it->second;
  const bool wasHeld = k.heldBy != 0;
  if (down)
    k.heldBy |= Bit(source);
  else
    k.heldBy &= static_cast<std::uint8_t>(~Bit(source));
  const bool held = k.heldBy != 0;
  if (held && !wasHeld) k.down = true;
  if (!held && wasHeld) k.up = true;
}

void ReleaseNow(InputSource source) {
  for (auto& [name, k] : S().keys) {
    if (!(k.heldBy & Bit(source))) continue;
    k.heldBy &= static_cast<std::uint8_t>(~Bit(source));
    if (k.heldBy == 0) k.up = true;
  }
  // Wipes the source's motion along with its level, including motion applied earlier in this
  // frame.
  for (auto& axis : S().axes) axis[static_cast<std::size_t>(source)] = {};
}

// True when applying `e` would let go of a key that went down in this same batch: a press and
// release between two frames must still be seen as a press for one frame.
bool WouldSwallowTap(const QueuedEvent& e) {
  if (e.kind != QueuedEvent::Kind::Key || e.down) return false;
  auto it = S().keys.find(e.name);
  if (it == S().keys.end() || !it->second.down) return false;
  // Only a release by the sole holder ends the hold; with another source still on the key, it can
  // be applied at once.
  return it->second.heldBy == Bit(e.source);
}

void ApplyQueued() {
  std::vector<QueuedEvent> batch;
  // Emptying the queue first lets deferred events be pushed back onto it without being visited
  // again in this loop.
  batch.swap(S().queue);
  std::set<std::string, std::less<>> deferredKeys;  // keys whose later events wait a frame
  for (QueuedEvent& e : batch) {
    // Once one event of a key is deferred, its later ones must follow to keep their order. Press,
    // release, press in one batch applies the first press now; the next frame applies the release
    // and second press, and reads both up and down.
    if (e.kind == QueuedEvent::Kind::Key && (deferredKeys.contains(e.name) || WouldSwallowTap(e))) {
      deferredKeys.insert(e.name);
      S().queue.push_back(std::move(e));
      continue;
    }
    switch (e.kind) {
      case QueuedEvent::Kind::Level:
        Input::SetAxis(e.source, e.name, e.value);
        break;
      case QueuedEvent::Kind::Delta:
        Input::AddAxisDelta(e.source, e.name, e.value);
        break;
      case QueuedEvent::Kind::Key:
        WriteKey(e.source, e.name, e.down);
        break;
      case QueuedEvent::Kind::Release:
        ReleaseNow(e.source);
        break;
    }
  }
}

void DeriveKeyboardAxes() {
  for (const KeyAxisBinding& b : KeyboardAxisBindings()) {
    // GetKey ignores who holds the key, so a gamepad's d-pad also lands in the Keyboard slot.
    auto anyHeld = [](const auto& names) {
      return std::any_of(names.begin(), names.end(), [](std::string_view n) { return Input::GetKey(n); });
    };
    const float value = (anyHeld(b.positive) ? 1.0f : 0.0f) - (anyHeld(b.negative) ? 1.0f : 0.0f);
    // Written even when the result is 0, which is what recentres the axis after a release. The
    // index is not checked, so a binding must name an entry of kAxisNames.
    S().axes[static_cast<std::size_t>(AxisIndex(b.axis))][static_cast<std::size_t>(InputSource::Keyboard)].level =
        value;
  }
}

// The mouse's motion is look motion only while the player asks for it.
bool MouseLooks() { return S().pointerLocked || Input::GetKey("Mouse Right") || Input::GetKey("Mouse Middle"); }

bool IsLookAxis(std::string_view name) { return name == Input::kMouseX || name == Input::kMouseY; }

}  // namespace

bool Input::IsAxis(std::string_view name) { return AxisIndex(name) >= 0; }

float Input::GetAxis(std::string_view name) {
  const int index = AxisOrReport(name);
  if (index < 0) return 0.0f;
  float best = 0.0f;
  for (const AxisValues& v : S().axes[static_cast<std::size_t>(index)]) {
    // Level and motion are added within one source, but sources compete: Keyboard at -1 and
    // Gamepad at 0.4 read as -1, not -0.6. On a tie the earlier source in InputSource wins.
    const float value = v.level + v.delta;
    if (std::abs(value) > std::abs(best)) best = value;
  }
  // SetAxis stores any finite value, so the promised range is enforced here, on reading.
  if (name == kHorizontal || name == kVertical) best = std::clamp(best, -1.0f, 1.0f);
  return best;
}

float Input::GetAxisMotion(std::string_view name) {
  const int index = AxisOrReport(name);
  if (index < 0) return 0.0f;
  float sum = 0.0f;
  for (const AxisValues& v : S().axes[static_cast<std::size_t>(index)]) sum += v.delta;
  return sum;
}

float Input::GetAxisLevel(std::string_view name) {
  const int index = AxisOrReport(name);
  if (index < 0) return 0.0f;
  float best = 0.0f;
  for (const AxisValues& v : S().axes[static_cast<std::size_t>(index)])
    if (std::abs(v.level) > std::abs(best)) best = v.level;
  return best;
}

void Input::ReleaseMovement() {
  for (const KeyAxisBinding& b : KeyboardAxisBindings())
    for (const auto* names : {&b.positive, &b.negative})
      for (std::string_view name : *names) {
        auto it = S().keys.find(name);
        if (it == S().keys.end() || it->second.heldBy == 0) continue;
        // Drops all holders at once. The real release that comes later finds no hold and sets no
        // second up edge.
        it->second.heldBy = 0;
        it->second.up = true;
      }
  for (std::string_view axis : {kHorizontal, kVertical})
    for (std::size_t source = 0; source < kInputSourceCount; ++source)
      if (source != static_cast<std::size_t>(InputSource::Touch))
        S().axes[static_cast<std::size_t>(AxisIndex(axis))][source] = {};
}

void Input::SetPointerLocked(bool locked) { S().pointerLocked = locked; }

bool Input::pointerLocked() { return S().pointerLocked; }

bool Input::GetKey(std::string_view key) {
  auto it = S().keys.find(key);
  return it != S().keys.end() && it->second.heldBy != 0;
}

bool Input::GetKeyDown(std::string_view key) {
  auto it = S().keys.find(key);
  return it != S().keys.end() && it->second.down;
}

bool Input::GetKeyUp(std::string_view key) {
  auto it = S().keys.find(key);
  return it != S().keys.end() && it->second.up;
}

void Input::SetAxis(InputSource source, std::string_view name, float value) {
  const int index = AxisOrReport(name);
  // An infinite level would win over the other sources until overwritten, so non-finite values are
  // dropped.
  if (index < 0 || !std::isfinite(value)) return;
  S().axes[static_cast<std::size_t>(index)][static_cast<std::size_t>(source)].level = value;
}

void Input::AddAxisDelta(InputSource source, std::string_view name, float delta) {
  const int index = AxisOrReport(name);
  if (index < 0 || !std::isfinite(delta)) return;
  // The buttons are checked when the motion is applied, not when it was queued. Within a batch,
  // motion ahead of the "Mouse Right" press is dropped and motion after it counts. The wheel is
  // not affected.
  if (source == InputSource::Mouse && IsLookAxis(name) && !MouseLooks()) return;
  S().axes[static_cast<std::size_t>(index)][static_cast<std::size_t>(source)].delta += delta;
}

void Input::SetKey(InputSource source, std::string_view key, bool down) { WriteKey(source, key, down); }

void Input::QueueAxis(InputSource source, std::string_view name, float value) {
  S().queue.push_back({QueuedEvent::Kind::Level, source, std::string(name), value, false});
}

void Input::QueueAxisDelta(InputSource source, std::string_view name, float delta) {
  S().queue.push_back({QueuedEvent::Kind::Delta, source, std::string(name), delta, false});
}

void Input::QueueKey(InputSource source, std::string_view key, bool down) {
  S().queue.push_back({QueuedEvent::Kind::Key, source, std::string(key), 0.0f, down});
}

// Queued rather than immediate, so that presses already waiting from this source are applied first
// and then let go.
void Input::ReleaseSource(InputSource source) {
  S().queue.push_back({QueuedEvent::Kind::Release, source, {}, 0.0f, false});
}

void Input::Reset() { S() = InputState{}; }

void Input::BeginFrame() {
  InputState& s = S();
  for (auto it = s.keys.begin(); it != s.keys.end();) {
    it->second.down = it->second.up = false;
    // Tests the hold left from the previous frame, before new events arrive; a key released then
    // has shown its up edge and can go.
    it = it->second.heldBy == 0 ? s.keys.erase(it) : std::next(it);
  }
  for (auto& axis : s.axes)
    for (AxisValues& v : axis) v.delta = 0.0f;
  // Has to follow the clearing above, or the new edges and motion would be lost, and precede the
  // axis derivation, which reads the updated holds.
  ApplyQueued();
  DeriveKeyboardAxes();
}

}  // namespace wr
