/*
 * Holds the text of an entry box and the state of an edit. Setting, typing, deleting and
 * cancelling all end in one store step that replaces the text, refreshes the display and then
 * notifies, while focus decides whether typing and deleting do anything. Cutting and counting go
 * by code points, so a character is not split.
 */
#include "platform/ui/InputField.hpp"

#include "platform/GameObject.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Utf8.hpp"

namespace wr {

namespace {

std::string Clean(std::string_view utf8, std::size_t limit) {
  std::string s = utf8::IsValid(utf8) ? std::string(utf8) : utf8::Repair(utf8);
  if (limit > 0) s.resize(utf8::Prefix(s, limit).size());
  return s;
}

bool IsControl(char32_t cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0); }

}  // namespace

void InputField::SetCharacterLimit(std::size_t limit) {
  limit_ = limit;
  Store(Clean(text_, limit_), true);
}

void InputField::SetText(std::string_view utf8) { Store(Clean(utf8, limit_), true); }
void InputField::SetTextWithoutNotify(std::string_view utf8) { Store(Clean(utf8, limit_), false); }

void InputField::Store(std::string next, bool notify) {
  const bool changed = next != text_;
  // The text is stored and shown before the event, so a listener that reads the field finds the
  // new value.
  text_ = std::move(next);
  ShowText();
  if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // A second click during an edit selects the text again but keeps the first copy, so cancelling
  // still returns to where the edit began.
  if (!focused_) before_ = text_;
  focused_ = true;
  selectAll_ = true;
}

void InputField::CancelEdit() {
  if (!focused_) return;
  // Restored before the edit ends, so onEndEdit carries the old text.
  Store(before_, true);
  DeactivateInputField();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  selectAll_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::TypeText(std::string_view utf8) {
  if (!focused_) return;
  const std::string typed = utf8::IsValid(utf8) ? std::string(utf8) : utf8::Repair(utf8);
  std::string next = selectAll_ ? std::string() : text_;
  std::size_t count = utf8::Length(next);
  for (std::size_t pos = 0; pos < typed.size();) {
    const char32_t cp = utf8::Next(typed, pos);
    if (IsControl(cp)) continue;
    // With a limit of 3 and "ab" unselected, typing "cd" stores "abc" and drops the rest.
    if (limit_ > 0 && count >= limit_) break;
    utf8::Append(next, cp);
    ++count;
  }
  selectAll_ = false;
  Store(std::move(next), true);
}

void InputField::Backspace() {
  if (!focused_) return;
  if (selectAll_) {
    selectAll_ = false;
    Store({}, true);
    return;
  }
  const std::size_t n = utf8::Length(text_);
  if (n == 0) return;
  Store(std::string(utf8::Prefix(text_, n - 1)), true);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::ShowText() {
  if (Text* shown = textComponent.get()) shown->SetText(text_);
  if (GameObject* hint = placeholder.get()) hint->SetActive(text_.empty());
}

}  // namespace wr
