#pragma once
// Small behaviours that make the play screen move like a polished game's: a bar's trail that
// drains after the bar, a reward that counts up, a pulse, a pop-in, a flash that fades, and a
// panel that clears the controls off the screen while it is up.

#include <string>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"

namespace wr {

class Image;
class Text;

// On a bar's second fill, behind the real one: jumps up with it, and after a short hold
// drains smoothly down to it, so a hit reads as a chunk melting away.
class BarTrail : public Behaviour {
 public:
  Ref<Image> target;         // the bar's own fill, followed
  float hold = 0.35f;        // seconds the trail stays before draining
  float drainPerSecond = 0.6f;  // share of the bar drained per second

  static void Describe();
  void LateUpdate() override;

 private:
  Image* own_ = nullptr;  // the trail's fill, found on our object
  float held_ = 0;        // seconds the trail has been above the bar
};

// Shows the number `source` holds counting up from zero each time the object appears, and
// counting on to every later value (a doubled reward). A source that is not a number is shown
// as it is. The source keeps the true value; this only draws it.
class CountUp : public Behaviour {
 public:
  Ref<Text> source;      // the label the game writes the value into
  float seconds = 1.2f;  // real seconds from zero to a value

  static void Describe();
  void OnEnable() override;
  void Update() override;

 private:
  Text* own_ = nullptr;  // the label drawn, on our object
  double shown_ = 0;     // the value on screen
  double from_ = 0;      // where the count started
  double to_ = 0;        // where it goes
  float t_ = 0;          // real seconds into the count
};

// Swells and shrinks its object about its centre, on real time (it goes on while paused).
class Pulse : public Behaviour {
 public:
  float amplitude = 0.12f;  // share of the size added at the peak
  float period = 1.0f;      // seconds per beat

  static void Describe();
  void Update() override;
};

// Grows its object in with a small overshoot each time it appears.
class PopIn : public Behaviour {
 public:
  float seconds = 0.3f;  // real seconds of the pop

  static void Describe();
  void OnEnable() override;
  void Update() override;

 private:
  float t_ = 0;
};

// Fades its image out over `seconds` of game time each time it appears (the damage flash).
class FadeOut : public Behaviour {
 public:
  float seconds = 0.5f;
  float startAlpha = 1.0f;

  static void Describe();
  void OnEnable() override;
  void Update() override;

 private:
  Image* own_ = nullptr;
  float t_ = 0;
};

// Hides every object of `targets` when its object is shown: a result or finish panel takes
// the controls and buttons that would be pressed through it off the screen.
class HideWhileShown : public Behaviour {
 public:
  std::vector<Ref<GameObject>> targets;

  static void Describe();
  void OnEnable() override;
};

}  // namespace wr
