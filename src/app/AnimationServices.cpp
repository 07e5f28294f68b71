#include "app/Services.hpp"

#include <filesystem>
#include <memory>

#include "app/ConsoleWords.hpp"
#include "app/Game.hpp"
#include "platform/DataFolder.hpp"
#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/anim/AnimationSystem.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorLibrary.hpp"

namespace wr {

using namespace consolewords;

void InstallAnimationServices(Game& game) {
  AnimatorLibrary::SetRoot(DataFolder::Root() / "animators");
  Animator::Describe();
  game.AddSystem(std::make_unique<AnimationSystem>());
}

void AddAnimationConsole(ScenarioConsole& console) {
  // animstate PATH: the name of the state the object's animator is in.
  console.AddExpression("animstate", 1, [](const std::vector<Word>& a, Value& out) -> Fault {
    Animator* animator;
    if (Fault f = FindComponent(a[0].text, "animator", animator)) return f;
    out = animator->currentStateName();
    return {};
  });
  // animtime PATH: the normalised time of that state (loops count up past 1).
  console.AddExpression("animtime", 1, [](const std::vector<Word>& a, Value& out) -> Fault {
    Animator* animator;
    if (Fault f = FindComponent(a[0].text, "animator", animator)) return f;
    out = FloatValue(animator->normalizedTime());
    return {};
  });
  // animparam PATH NAME: a parameter's value (a trigger reads true while set).
  console.AddExpression("animparam", 2, [](const std::vector<Word>& a, Value& out) -> Fault {
    Animator* animator;
    if (Fault f = FindComponent(a[0].text, "animator", animator)) return f;
    const AnimatorController& c = animator->controller();
    const int index = c.FindParameter(a[1].text);
    if (index < 0) return {"the animator on '" + a[0].text + "' has no parameter '" + a[1].text + "'"};
    switch (c.parameters()[static_cast<std::size_t>(index)].type) {
      case AnimatorParameterType::Int: out = animator->GetInteger(a[1].text); break;
      case AnimatorParameterType::Float: out = FloatValue(animator->GetFloat(a[1].text)); break;
      default: out = animator->GetBool(a[1].text); break;
    }
    return {};
  });
}

}  // namespace wr
