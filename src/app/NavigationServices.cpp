// Navigation: the service that walks NavAgents over each scene's baked navmesh, and the
// console's words for agents.
#include <cmath>
#include <limits>
#include <memory>

#include "app/Game.hpp"
#include "app/ObjectPaths.hpp"
#include "app/ScenarioConsole.hpp"
#include "app/Services.hpp"
#include "content/NavDemoScene.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/nav/NavAgent.hpp"
#include "platform/nav/NavigationSystem.hpp"
#include "platform/Reflection.hpp"

namespace wr {

namespace {

using Fault = ScenarioConsole::Fault;
using Value = ScenarioConsole::Value;
constexpr auto ParseNumber = &ScenarioConsole::ParseNumber;
constexpr auto FindObject = &ScenarioConsole::FindObject;



Fault Agent(const std::string& path, NavAgent*& out) {
  GameObject* o;
  if (Fault f = FindObject(path, o)) return f;
  out = o->GetComponent<NavAgent>();
  if (!out) return {"'" + path + "' has no NavAgent"};
  return {};
}

// JSON null for the infinity a path still being planned reports.
Value Metres(float m) { return std::isfinite(m) ? FloatValue(m) : Value(nullptr); }

}  // namespace

void InstallNavigationServices(Game& game) {
  game.AddSystem(std::make_unique<NavigationSystem>());
  NavAgent::Describe();
  RegisterNavDemoScene(Engine::Get().scenes());
}

void AddNavigationConsole(ScenarioConsole& console) {
  // navdist PATH X Z: metres across the ground (heights ignored) from the object to (X, Z).
  console.AddExpression("navdist", 3, [](const std::vector<Word>& a, Value& out) -> Fault {
    double x, z;
    if (!ParseNumber(a[1].text, x) || !ParseNumber(a[2].text, z)) return {"usage: navdist PATH X Z"};
    GameObject* o;
    if (Fault f = FindObject(a[0].text, o)) return f;
    const glm::vec3 p = o->transform().position();
    out = FloatValue(static_cast<float>(std::hypot(p.x - x, p.z - z)));
    return {};
  });
  // navagent PATH: what the object's agent is doing, as one JSON object.
  console.AddExpression("navagent", 1, [](const std::vector<Word>& a, Value& out) -> Fault {
    NavAgent* agent;
    if (Fault f = Agent(a[0].text, agent)) return f;
    out = Value::object();
    out["onNavMesh"] = agent->isOnNavMesh();
    out["isStopped"] = agent->isStopped;
    out["hasPath"] = agent->hasPath();
    out["pathPending"] = agent->pathPending();
    out["pathPartial"] = agent->pathPartial();
    out["remainingDistance"] = Metres(agent->remainingDistance());
    out["destination"] = Codec<glm::vec3>::Get(agent->destination());
    out["velocity"] = Codec<glm::vec3>::Get(agent->velocity());
    return {};
  });
  // navspeed PATH: how fast the object's agent walks now, metres per second.
  console.AddExpression("navspeed", 1, [](const std::vector<Word>& a, Value& out) -> Fault {
    NavAgent* agent;
    if (Fault f = Agent(a[0].text, agent)) return f;
    out = FloatValue(glm::length(agent->velocity()));
    return {};
  });
  // navgo PATH X Y Z: sends the object's agent to the mesh point nearest (X, Y, Z).
  console.AddCommand("navgo", [](const std::vector<Word>& a) -> Fault {
    double x, y, z;
    if (a.size() != 4 || !ParseNumber(a[1].text, x) || !ParseNumber(a[2].text, y) || !ParseNumber(a[3].text, z))
      return {"usage: navgo PATH X Y Z"};
    NavAgent* agent;
    if (Fault f = Agent(a[0].text, agent)) return f;
    const glm::vec3 target(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    if (!agent->SetDestination(target) && agent->isOnNavMesh())
      return {"navgo: no walkable ground near (" + a[1].text + ", " + a[2].text + ", " + a[3].text + ")"};
    return {};
  });
}

}  // namespace wr
