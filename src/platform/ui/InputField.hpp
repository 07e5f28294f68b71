#pragma once
// A one-line text entry box. A click selects it (the existing text is selected, so what is
// typed first replaces it); typed text is appended up to `characterLimit` code points;
// Return, or a click elsewhere, ends the edit. Text is always well-formed UTF-8: broken
// input is repaired (each broken sequence becomes U+FFFD) before it is stored.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Object.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"

namespace wr {

class Text;
class GameObject;

class InputField : public Selectable {
 public:
  UiEvent<const std::string&> onValueChanged;  // the text after each change
  UiEvent<const std::string&> onEndEdit;       // the text when an edit ends
  Ref<Text> textComponent;                     // shows the text (kept in step by the field)
  Ref<GameObject> placeholder;                 // shown while the text is empty

  const std::string& text() const { return text_; }
  // Code points allowed; 0 = no limit. Lowering it cuts the text (and notifies).
  std::size_t characterLimit() const { return limit_; }
  void SetCharacterLimit(std::size_t limit);

  // Replaces the text (repaired, cut to the limit); notifies when it changed.
  void SetText(std::string_view utf8);
  void SetTextWithoutNotify(std::string_view utf8);

  bool isFocused() const { return focused_; }
  // Starts an edit (the text is selected); does nothing when not interactable.
  void ActivateInputField();
  // Ends the edit and raises onEndEdit.
  void DeactivateInputField();
  // Escape: puts back the text the edit started with, then ends the edit.
  void CancelEdit();
  // While editing: typed text, with line breaks and other control characters left out.
  void TypeText(std::string_view utf8);
  void Backspace();

  void OnPointerClick(const PointerEvent&) override { ActivateInputField(); }

 protected:
  // Content wires the text and placeholder after adding the field, so they are set again at start.
  void OnEnable() override { ShowText(); }
  void Start() override { ShowText(); }
  void OnDisable() override;

 private:
  void Store(std::string next, bool notify);
  void ShowText();

  std::string text_;         // well-formed UTF-8, within the limit
  std::size_t limit_ = 0;    // code points; 0 = none
  bool focused_ = false;     // an edit is going on
  bool selectAll_ = false;   // the whole text is selected (the next key replaces it)
  std::string before_;       // the text when the edit began, for CancelEdit
};

}  // namespace wr
