#pragma once
// Types the level's objective onto the HUD's start objective panel one character at a time,
// with the typing sound, while the opening cut scene plays. It sits on that panel (or on an
// object shown with it) and starts the first time it is shown in a play; hiding it stops the
// sound and ends the typing for good, leaving the part already typed on the panel.
//
// Waits run on real time, so typing goes on while the game is paused. Text is counted in
// UTF-16 code units; a step that would split a surrogate pair shows the text up to before the
// pair, so every step shows whole characters and the timing stays (n + 1) steps.

#include <string>

#include "platform/Behaviour.hpp"

namespace wr {

class TypeWriterEffect : public Behaviour {
 public:
  float _delay = 0.05f;     // real seconds after each typed step
  std::string _fullText;    // the text to type (UTF-8), taken from the level's objective before the first frame
  std::string currentText;  // the part typed so far (UTF-8)
  float leadIn = 1.0f;      // real seconds before the first step (set by the level builder)

  Routine ShowText();  // the lead-in, then n + 1 steps; the sound stops one _delay after the last

  // The first `units` UTF-16 code units of the UTF-8 `text`, never splitting a character.
  static std::string PrefixUnits(const std::string& text, std::size_t units);
  static std::size_t Utf16Length(const std::string& text);

  static void Describe();
  void Start() override;
  void OnDisable() override;
};

}  // namespace wr
