#include "tutorial/TypeWriterEffect.hpp"

#include "level/GameUIManager.hpp"
#include "level/LevelObjectivesChecker.hpp"
#include "audio/SceneCalls.hpp"
#include "platform/Reflection.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

namespace {

// Bytes of the UTF-8 sequence that starts with `lead`; 1 for a stray continuation byte, so a
// malformed text still advances.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// A character outside the basic plane takes two UTF-16 units (a surrogate pair).
std::size_t UnitsOf(std::size_t bytes) { return bytes == 4 ? 2 : 1; }

}  // namespace

void TypeWriterEffect::Describe() {
  WR_CLASS(TypeWriterEffect)
      .WR_FIELD(_delay)
      .WR_FIELD(_fullText)
      .WR_FIELD(currentText);
}

std::size_t TypeWriterEffect::Utf16Length(const std::string& text) {
  std::size_t units = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t bytes = SequenceLength(static_cast<unsigned char>(text[at]));
    units += UnitsOf(bytes);
    at += bytes;
  }
  return units;
}

std::string TypeWriterEffect::PrefixUnits(const std::string& text, std::size_t units) {
  std::size_t at = 0;
  std::size_t taken = 0;
  while (at < text.size()) {
    const std::size_t bytes = SequenceLength(static_cast<unsigned char>(text[at]));
    if (taken + UnitsOf(bytes) > units) break;
    taken += UnitsOf(bytes);
    at += bytes;
  }
  return text.substr(0, std::min(at, text.size()));
}

void TypeWriterEffect::Start() {
  if (LevelObjectivesChecker::Instance) _fullText = LevelObjectivesChecker::Instance->ObjectiveText;
  StartRoutine(ShowText());
}

Routine TypeWriterEffect::ShowText() {
  co_await WaitReal{leadIn};
  PlayNamedSound("TypeSound");
  const std::size_t n = Utf16Length(_fullText);
  for (std::size_t i = 0; i <= n; ++i) {
    currentText = PrefixUnits(_fullText, i);
    if (GameUIManager::Instance && GameUIManager::Instance->StartObjectiveText)
      GameUIManager::Instance->StartObjectiveText->SetText(currentText);
    co_await WaitReal{_delay};
    if (i == n) StopNamedSound("TypeSound");
  }
}

// Hiding the panel ends the routine with it; the sound must not run on alone.
void TypeWriterEffect::OnDisable() { StopNamedSound("TypeSound"); }

}  // namespace wr
