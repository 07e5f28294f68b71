#include "app/Services.hpp"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/ConsoleWords.hpp"
#include "app/Game.hpp"
#include "platform/input/Input.hpp"
#include "platform/Reflection.hpp"
#include "platform/input/InputSystem.hpp"

namespace wr {

using namespace consolewords;

namespace {

// Names may be one quoted word ("Mouse X") or several plain ones (Mouse X): every word but
// the last belongs to the name.
std::string NameBeforeLast(const std::vector<Word>& args) {
  std::string name;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) name += (i ? " " : "") + args[i].text;
  return name;
}

std::string AxisList() {
  std::string list;
  for (std::string_view a : Input::kAxisNames) list += (list.empty() ? "" : ", ") + std::string(a);
  return list;
}

}  // namespace

void InstallInputServices(Game& game) { game.AddSystem(std::make_unique<InputSystem>()); }

void AddInputConsole(ScenarioConsole& console) {
  // axis NAME VALUE: holds the axis at VALUE from the next frame on, as a stick held there.
  console.AddCommand("axis", [](const std::vector<Word>& a) -> Fault {
    if (a.size() < 2) return {"usage: axis NAME VALUE"};
    const std::string name = NameBeforeLast(a);
    if (!Input::IsAxis(name)) return {"axis '" + name + "': not an input axis (" + AxisList() + ")"};
    const std::string& text = a.back().text;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value)) return {"axis " + name + ": '" + text + "' is not a number"};
    Input::QueueAxis(InputSource::Console, name, static_cast<float>(value));
    return {};
  });
  // key NAME down|up: presses or releases the key from the next frame on.
  console.AddCommand("key", [](const std::vector<Word>& a) -> Fault {
    if (a.size() < 2 || (a.back().text != "down" && a.back().text != "up")) return {"usage: key NAME down|up"};
    const std::string name = NameBeforeLast(a);
    if (name.empty()) return {"usage: key NAME down|up"};
    Input::QueueKey(InputSource::Console, name, a.back().text == "down");
    return {};
  });
  console.AddExpression("axis", 1, [](const std::vector<Word>& a, Value& out) -> Fault {
    if (!Input::IsAxis(a[0].text)) return {"axis '" + a[0].text + "': not an input axis (" + AxisList() + ")"};
    out = FloatValue(Input::GetAxis(a[0].text));
    return {};
  });
  // "down" in the frame it went down, "held" after, "up" in the frame it came up, else "none".
  console.AddExpression("key", 1, [](const std::vector<Word>& a, Value& out) -> Fault {
    const std::string& k = a[0].text;
    out = Input::GetKeyDown(k) ? "down" : Input::GetKey(k) ? "held" : Input::GetKeyUp(k) ? "up" : "none";
    return {};
  });
}

}  // namespace wr
