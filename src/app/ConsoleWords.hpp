#pragma once
// What the console's words have in common: the console's fault and value types, reading a
// number, and finding what a word names (an object at a path, a component on it, or a running
// service), each with a fault that says what is missing. Every file that adds words pulls
// these in with `using namespace consolewords;`, so a fault is phrased the same way everywhere.

#include <string>

#include "app/ScenarioConsole.hpp"
#include "platform/GameObject.hpp"

namespace wr::consolewords {

using Fault = ScenarioConsole::Fault;
using Value = ScenarioConsole::Value;

inline constexpr auto ParseNumber = &ScenarioConsole::ParseNumber;
inline constexpr auto FindObject = &ScenarioConsole::FindObject;

// The object at `path`; a path that leads nowhere gives FindObject's fault led by "WORD: ".
inline Fault FindObjectFor(const std::string& word, const std::string& path, GameObject*& out) {
  if (Fault f = FindObject(path, out)) return {word + ": " + f.message};
  return {};
}

// The component T on the object at `path`; an object without one gives "'PATH' has no KIND".
template <class T>
Fault FindComponent(const std::string& path, const char* kind, T*& out) {
  GameObject* o = nullptr;
  if (Fault f = FindObject(path, o)) return f;
  out = o->GetComponent<T>();
  if (!out) return {"'" + path + "' has no " + kind};
  return {};
}

// The same for a word that names itself in its faults: "WORD: bad path ..." or
// "WORD PATH: there is no KIND on that object".
template <class T>
Fault FindComponentFor(const std::string& word, const std::string& path, const char* kind, T*& out) {
  GameObject* o = nullptr;
  if (Fault f = FindObjectFor(word, path, o)) return f;
  out = o->GetComponent<T>();
  if (!out) return {word + " " + path + ": there is no " + kind + " on that object"};
  return {};
}

// A service or registry a word needs: `found`, or `missing` as the fault when there is none
// (the scene that makes it has not run, or this build has no such service).
template <class T>
Fault Require(T* found, T*& out, const std::string& missing) {
  out = found;
  if (!out) return {missing};
  return {};
}

}  // namespace wr::consolewords
