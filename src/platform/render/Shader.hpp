#pragma once
// Values every shader can read by name, set by game code (the wind that bends the grass).
// Vectors no shader reads are kept and ignored, so game code may set them in any run.

#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace wr {

class Shader {
 public:
  // Names the renderer's shaders read.
  static constexpr std::string_view kWind = "_Wind";          // xz = direction x strength, w = gust rate (Hz)

  static void SetGlobalVector(std::string_view name, const glm::vec4& value);
  // The vector last set under `name`, or (0, 0, 0, 0).
  static glm::vec4 GetGlobalVector(std::string_view name);
  static bool HasGlobal(std::string_view name);
  static void ClearGlobals();

 private:
  static std::map<std::string, glm::vec4, std::less<>>& Globals();
};

}  // namespace wr
