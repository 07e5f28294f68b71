#pragma once
// A linked GLSL program and its uniforms by name (looked up once, then cached). Internal to the
// renderer; the header keeps GL's own headers out of everything that includes it.

#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

namespace wr {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; empty on success, else the compiler's complaint with the program name.
  std::string Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
  void Use() const;
  unsigned id() const { return id_; }

  void Set(const char* uniform, int v);
  void Set(const char* uniform, float v);
  void Set(const char* uniform, const glm::vec2& v);
  void Set(const char* uniform, const glm::vec3& v);
  void Set(const char* uniform, const glm::vec4& v);
  void Set(const char* uniform, const glm::mat4& v);

 private:
  int Location(const char* uniform);
  unsigned id_ = 0;                                   // GL program object
  std::unordered_map<std::string, int> locations_;    // uniform name -> location (-1 = unused)
};

// Counts what the GPU is asked to do in a frame, for the statistics and the benchmark.
struct DrawCounter {
  int drawCalls = 0;
  long long triangles = 0;
  void Reset() { drawCalls = 0, triangles = 0; }
};

DrawCounter& FrameCounter();

// glDrawElementsInstanced / glDrawArrays with counting.
void DrawIndexed(unsigned mode, int indexCount, int instances);
// One instance of `indexCount` indices from the `firstIndex`-th of the bound 32-bit index buffer.
void DrawIndexedRange(unsigned mode, int firstIndex, int indexCount);
void DrawArrays(unsigned mode, int first, int count);

}  // namespace wr
