/*
 * Turns keys and pad buttons going down into presses of on-screen buttons. BindActions and
 * BindConfirm append to an ordered list; each frame Update walks it, drops entries whose button is
 * hidden or not interactable, asks Pressed about the rest and lets one key serve only the first
 * entry that gets through. Take-off keys and the in-flight test come from the current creature's
 * CreatureLocomotion, so without a creature the fly entry stays silent while jump still works.
 */
#include "level/HudKeys.hpp"

#include <algorithm>
#include <set>

#include "creature/CreatureLocomotion.hpp"
#include "level/manager.hpp"
#include "platform/Reflection.hpp"
#include "platform/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputBindings.hpp"
#include "platform/ui/Button.hpp"

namespace wr {

namespace {

const CreatureLocomotion* PlayerLocomotion() {
  const manager* spawner = manager::Instance.get();
  const GameObject* creature = spawner ? spawner->spawnedcreature.get() : nullptr;
  return creature ? creature->GetComponent<CreatureLocomotion>() : nullptr;
}

bool AnyDown(const std::array<std::string, 3>& keys) {
  return std::any_of(keys.begin(), keys.end(), [](const std::string& k) { return !k.empty() && Input::GetKeyDown(k); });
}

}  // namespace

void HudKeys::Describe() { WR_CLASS(HudKeys); }

void HudKeys::BindActions(Button* claw, Button* fire, Button* jump, Button* fly, Button* eat, Button* drink) {
  // Order matters for eat and drink, which share E and the left shoulder: the earlier entry wins
  // when both buttons are shown.
  const Binding table[] = {
      {claw, {"Q", "Gamepad X", ""}, std::string(keys::kMouseLeft), false, false},
      {fire, {"R", "Gamepad RightShoulder", ""}, std::string(keys::kMouseRight), false, false},
      {jump, {std::string(keys::kSpace), "Gamepad A", ""}, "", true, false},
      {fly, {}, "", false, true},
      {eat, {"E", "Gamepad LeftShoulder", ""}, "", false, false},
      {drink, {"E", "Gamepad LeftShoulder", ""}, "", false, false},
  };
  for (const Binding& b : table)
    if (b.button) bindings.push_back(b);
}

void HudKeys::BindConfirm(Button* button) {
  if (button) bindings.push_back({button, {std::string(keys::kReturn), "Gamepad Start", ""}, "", false, false});
}

bool HudKeys::Pressed(const Binding& b) const {
  if (b.flightKeys) {
    const CreatureLocomotion* locomotion = PlayerLocomotion();
    return locomotion && AnyDown(locomotion->settings.keys.toggle);
  }
  if (AnyDown(b.keys)) return true;
  return !b.lockedClick.empty() && Input::pointerLocked() && Input::GetKeyDown(b.lockedClick);
}

void HudKeys::Update() {
  if (Time::timeScale() <= 0.0f) return;  // paused: only the pause panel's own buttons count
  std::set<std::string> spent;  // keys that pressed a button this frame
  for (const Binding& b : bindings) {
    Button* button = b.button.get();
    if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) continue;
    if (!Pressed(b)) continue;
    if (b.grounded) {
      const CreatureLocomotion* locomotion = PlayerLocomotion();
      if (locomotion && locomotion->levitating()) continue;  // the same key climbs in flight
    }
    // Entries with equal first key and locked click count as one key: eat and drink both give
    // "E|", so the second insert fails and drink is skipped. The in-flight test comes first, so a
    // skipped jump does not use up its key.
    const std::string key = b.flightKeys ? "fly" : b.keys[0] + "|" + b.lockedClick;
    if (!spent.insert(key).second) continue;
    button->Press();
  }
}

}  // namespace wr
