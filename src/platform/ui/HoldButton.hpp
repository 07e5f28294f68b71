#pragma once
// An on-screen button that is a key: held down while a finger (or the mouse) presses it, let
// go when the pointer comes up or the button goes away. Climb and descend in flight work so.

#include <string>

#include "platform/Behaviour.hpp"
#include "platform/ui/PointerTarget.hpp"

namespace wr {

class HoldButton : public Behaviour, public PointerTarget {
 public:
  std::string key;  // the key it holds, as Input names keys ("Fly Up")

  bool held() const { return held_; }

  bool AcceptsPointer() const override { return true; }
  void OnPointerDown(const PointerEvent&) override { Hold(true); }
  void OnPointerUp(const PointerEvent&) override { Hold(false); }

  static void Describe();

 protected:
  void OnDisable() override { Hold(false); }

 private:
  void Hold(bool down);
  bool held_ = false;  // the key is down on our account
};

}  // namespace wr
