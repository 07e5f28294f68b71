#pragma once
// The bot's hands: everything it does goes through the inputs a player has. The stick is a
// held axis pair (turned from a wanted world direction through the follow camera's view, as a
// player pushes the stick toward where the creature should go), keys are held or let go, and
// buttons are clicked with a pointer at the middle of their visible rectangle, through the
// user interface's own hit testing: a hidden, covered or greyed-out button cannot be pressed.

#include <string>

#include <glm/glm.hpp>

namespace wr {

class GameObject;

class BotHands {
 public:
  // Holds the stick toward the world direction `worldDir` (horizontal; any length) pushed by
  // `amount` (0..1); a zero direction or amount centres it.
  void Stick(const glm::vec3& worldDir, float amount);
  void CentreStick() { Stick(glm::vec3(0.0f), 0.0f); }
  // The stick values last held (Horizontal, Vertical).
  glm::vec2 stick() const { return stick_; }

  // Holds a key down or lets it go (the climb and descend keys of flight).
  void Key(const std::string& name, bool down);

  // True when a player could click `button` now: active, interactable, on screen and the
  // topmost thing under its middle.
  static bool CanPress(const GameObject* button);
  // Clicks it (the click is handled in the next frame's input step); false when it cannot be.
  bool Press(const GameObject* button);

  // Lets go of everything (the run is over, or a person takes over).
  void ReleaseAll();

 private:
  glm::vec2 stick_{0.0f};  // Horizontal, Vertical last queued
};

// The stick (Horizontal, Vertical) that moves toward `worldDir` when the camera looks along
// `viewForward` (both horizontal), pushed by `amount`. Exposed for tests.
glm::vec2 StickFor(const glm::vec3& worldDir, const glm::vec3& viewForward, float amount);

}  // namespace wr
