/*
 * Keeps named vectors in one map owned by an engine service, so every caller reads and writes the
 * same values.
 */
#include "platform/render/Shader.hpp"

#include "platform/Engine.hpp"

namespace wr {

namespace {
struct ShaderGlobals {
  std::map<std::string, glm::vec4, std::less<>> byName;  // the values shaders read by name
};
}  // namespace

std::map<std::string, glm::vec4, std::less<>>& Shader::Globals() { return Engine::Get().Service<ShaderGlobals>().byName; }

void Shader::SetGlobalVector(std::string_view name, const glm::vec4& value) {
  auto& g = Globals();
  // The map's transparent std::less<> lets find take the string_view directly; a std::string is
  // built only for a new name.
  auto it = g.find(name);
  if (it != g.end()) it->second = value;
  else g.emplace(std::string(name), value);
}

glm::vec4 Shader::GetGlobalVector(std::string_view name) {
  const auto& g = Globals();
  auto it = g.find(name);
  return it == g.end() ? glm::vec4(0.0f) : it->second;
}

bool Shader::HasGlobal(std::string_view name) { return Globals().find(name) != Globals().end(); }

void Shader::ClearGlobals() { Globals().clear(); }

}  // namespace wr
