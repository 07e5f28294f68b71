// The user interface in a run: the UI system in the frame, and the console's words that
// operate and read widgets. Presses and typing go through the same pointer route a player's
// click takes, so a button that is hidden, covered or not interactable cannot be pressed.
//
//   press PATH            click the button at PATH, at the centre of its visible part, now
//   slide PATH VALUE      set the slider at PATH (clamped and rounded as the slider does), now
//   type PATH "TEXT"      click the input field, type TEXT over its selected text, press Return
//   pointer down|move|up X Y [ID]
//                         a raw pointer event (screen pixels from the bottom-left), handled in
//                         the next frame's input step like the window's
//   text PATH             the string of the InputField (or else the Text) at PATH
//   interactable PATH     the widget's interactable flag, with its canvas groups' say
//   fill PATH             the fill amount of the Image at PATH
//   slider PATH           the value of the Slider at PATH
//   rect PATH             [x, y, width, height] of PATH on the screen, in pixels
//
// The widgets' plain flags (interactable, raycastTarget, a group's alpha, ...) are described to
// the introspection registry, so `set` and `field` reach them and "@Button" names a path.
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/ConsoleWords.hpp"
#include "app/Game.hpp"
#include "app/Services.hpp"
#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiReflection.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/Utf8.hpp"

namespace wr {

using namespace consolewords;

namespace {

// The console presses with a pointer of its own, so it never disturbs a held mouse or finger.
constexpr int kConsolePointer = 1000;

Fault Ui(const std::string& word, UiSystem*& out) {
  return Require(UiSystem::Find(), out, word + ": the user interface service is not running");
}

const GameObject* FirstInactive(const GameObject& o) {
  const GameObject* found = nullptr;
  for (const GameObject* p = &o; p; p = p->parent())
    if (!p->activeSelf()) found = p;
  return found;
}

bool IsAncestor(const GameObject& maybeAncestor, const GameObject& o) {
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p == &maybeAncestor) return true;
  return false;
}

Rect OnScreen(const Rect& r) {
  const glm::vec2 lo = glm::max(r.min, glm::vec2(0.0f));
  const glm::vec2 hi = glm::min(r.max(), glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
  return {lo, glm::max(hi - lo, glm::vec2(0.0f))};
}

// Whether a player could operate `widget` now; on success `point` is where to put the pointer.
Fault Reachable(const UiSystem& ui, const std::string& word, const std::string& path, Selectable& widget,
                glm::vec2& point) {
  const std::string what = word + " " + path + ": ";
  GameObject& o = widget.gameObject();
  if (const GameObject* off = FirstInactive(o))
    return {what + "it is hidden (" + (off == &o ? std::string("the object") : std::string("'") + off->Path() + "'") + " is inactive)"};
  if (!widget.enabled()) return {what + "the widget is disabled"};
  if (!widget.interactable) return {what + "it is not interactable"};
  if (!widget.IsInteractable()) return {what + "a canvas group above it is not interactable"};
  if (!RectTransform::RootCanvasOf(o)) return {what + "it is not under a canvas"};
  const Rect visible = OnScreen(RectTransform::ScreenRectOf(o));
  if (visible.width() <= 0 || visible.height() <= 0) return {what + "it is off screen or has no size"};
  point = visible.center();
  const UiHit hit = ui.Raycast(point);
  if (hit.target == &widget) return {};
  if (hit.graphic && IsAncestor(hit.graphic->gameObject(), o))
    return {what + "nothing on it takes the pointer (no graphic with raycastTarget, or a canvas group lets the pointer through)"};
  if (hit.graphic) return {what + "it is covered by '" + hit.graphic->gameObject().Path() + "'"};
  return {what + "nothing there takes the pointer (no raycast target, or a canvas group lets the pointer through)"};
}

void Click(UiSystem& ui, glm::vec2 point) {
  ui.QueuePointer(PointerEvent::Kind::Down, point, kConsolePointer);
  ui.QueuePointer(PointerEvent::Kind::Up, point, kConsolePointer);
}

Fault Press(const std::vector<Word>& a) {
  if (a.size() != 1) return {"usage: press PATH"};
  Button* button = nullptr;
  if (Fault f = FindComponentFor("press", a[0].text, "button", button)) return f;
  UiSystem* ui = nullptr;
  if (Fault f = Ui("press", ui)) return f;
  glm::vec2 point;
  if (Fault f = Reachable(*ui, "press", a[0].text, *button, point)) return f;
  Click(*ui, point);
  ui->Flush();
  return {};
}

Fault Slide(const std::vector<Word>& a) {
  double v = 0;
  if (a.size() != 2 || !ScenarioConsole::ParseNumber(a[1].text, v))
    return {"usage: slide PATH VALUE (a finite number)"};
  Slider* slider = nullptr;
  if (Fault f = FindComponentFor("slide", a[0].text, "slider", slider)) return f;
  UiSystem* ui = nullptr;
  if (Fault f = Ui("slide", ui)) return f;
  glm::vec2 point;
  if (Fault f = Reachable(*ui, "slide", a[0].text, *slider, point)) return f;
  slider->SetValue(static_cast<float>(v));
  return {};
}

Fault Type(const std::vector<Word>& a) {
  if (a.size() != 2) return {"usage: type PATH \"TEXT\""};
  if (const std::size_t bad = utf8::FirstInvalid(a[1].text); bad != std::string::npos)
    return {"type " + a[0].text + ": the text is not valid UTF-8 (byte " + std::to_string(bad) + ")"};
  InputField* field = nullptr;
  if (Fault f = FindComponentFor("type", a[0].text, "input field", field)) return f;
  UiSystem* ui = nullptr;
  if (Fault f = Ui("type", ui)) return f;
  glm::vec2 point;
  if (Fault f = Reachable(*ui, "type", a[0].text, *field, point)) return f;
  bool ended = false;
  const auto id = field->onEndEdit.AddListener([&](const std::string&) { ended = true; });
  const Ref<InputField> alive(field);  // a handler may free the field
  Click(*ui, point);
  ui->QueueText(a[1].text);
  ui->QueueKey(UiKey::Submit);
  ui->Flush();
  if (alive) alive->onEndEdit.RemoveListener(id);
  if (!ended) return {"type " + a[0].text + ": the field did not take the text"};
  return {};
}

Fault Pointer(const std::vector<Word>& a) {
  const char* usage = "usage: pointer down|move|up X Y [ID] (screen pixels from the bottom-left)";
  double x = 0, y = 0, id = 0;
  if (a.size() < 3 || a.size() > 4 || !ScenarioConsole::ParseNumber(a[1].text, x) ||
      !ScenarioConsole::ParseNumber(a[2].text, y) ||
      (a.size() == 4 && (!ScenarioConsole::ParseNumber(a[3].text, id) || id != std::floor(id) || std::abs(id) > 1e9)))
    return {usage};
  PointerEvent::Kind kind;
  if (a[0].text == "down") kind = PointerEvent::Kind::Down;
  else if (a[0].text == "move") kind = PointerEvent::Kind::Move;
  else if (a[0].text == "up") kind = PointerEvent::Kind::Up;
  else return {usage};
  UiSystem* ui = nullptr;
  if (Fault f = Ui("pointer", ui)) return f;
  // Raw events wait for the next frame's input step, as the window's do.
  ui->QueuePointer(kind, {static_cast<float>(x), static_cast<float>(y)}, static_cast<int>(id));
  return {};
}

}  // namespace

void InstallUiServices(Game& game) {
  DescribeUiClasses();
  game.AddSystem(std::make_unique<UiSystem>());
}

void AddUiConsole(ScenarioConsole& console) {
  console.AddCommand("press", Press);
  console.AddCommand("slide", Slide);
  console.AddCommand("type", Type);
  console.AddCommand("pointer", Pointer);

  console.AddExpression("text", 1, [](const std::vector<Word>& a, Value& out) -> Fault {
    GameObject* o = nullptr;
    if (Fault f = FindObjectFor("text", a[0].text, o)) return f;
    if (auto* field = o->GetComponent<InputField>()) {
      out = field->text();
    } else if (auto* text = o->GetComponent<Text>()) {
      out = text->text();
    } else {
      return {"text " + a[0].text + ": there is no Text or InputField on that object"};
    }
    return {};
  });
  console.AddExpression("interactable", 1, [](const std::vector<Word>& a, Value& out) -> Fault {
    Selectable* s = nullptr;
    if (Fault f = FindComponentFor("interactable", a[0].text, "button, slider or input field", s)) return f;
    out = s->IsInteractable();
    return {};
  });
  console.AddExpression("fill", 1, [](const std::vector<Word>& a, Value& out) -> Fault {
    Image* image = nullptr;
    if (Fault f = FindComponentFor("fill", a[0].text, "image", image)) return f;
    out = FloatValue(image->fillAmount());
    return {};
  });
  console.AddExpression("slider", 1, [](const std::vector<Word>& a, Value& out) -> Fault {
    Slider* slider = nullptr;
    if (Fault f = FindComponentFor("slider", a[0].text, "slider", slider)) return f;
    out = FloatValue(slider->value());
    return {};
  });
  console.AddExpression("rect", 1, [](const std::vector<Word>& a, Value& out) -> Fault {
    GameObject* o = nullptr;
    if (Fault f = FindObjectFor("rect", a[0].text, o)) return f;
    const Rect r = RectTransform::ScreenRectOf(*o);
    out = Value::array({FloatValue(r.min.x), FloatValue(r.min.y), FloatValue(r.size.x), FloatValue(r.size.y)});
    return {};
  });
}

}  // namespace wr
