/*
 * Builds GL programs from source text, sets their uniforms and issues counted draw calls. Build
 * must succeed before Use, and Use must come before Set, because glUniform calls write to the
 * program in use. The draw functions work on whatever vertex array and program are bound, and add
 * to one counter held by the live engine.
 */
#include "platform/render/GlProgram.hpp"

#include "platform/Engine.hpp"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace wr {

namespace {

std::string Compile(GLuint shader, std::string_view source) {
  const char* text = source.data();
  // The length is passed explicitly because a string_view need not end in a null character.
  const GLint length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return {};
  char log[2048] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  return log;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

std::string GlProgram::Build(std::string_view name, std::string_view vs, std::string_view fs) {
  const GLuint v = glCreateShader(GL_VERTEX_SHADER), f = glCreateShader(GL_FRAGMENT_SHADER);
  std::string error = Compile(v, vs);
  if (!error.empty()) error = std::string(name) + " vertex shader: " + error;
  if (error.empty()) {
    error = Compile(f, fs);
    if (!error.empty()) error = std::string(name) + " fragment shader: " + error;
  }
  if (error.empty()) {
    id_ = glCreateProgram();
    glAttachShader(id_, v);
    glAttachShader(id_, f);
    glLinkProgram(id_);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      glGetProgramInfoLog(id_, sizeof log, nullptr, log);
      error = std::string(name) + " program: " + log;
    }
  }
  // Runs on success and failure alike. GL keeps an attached shader until its program is deleted,
  // so a linked program is not harmed.
  glDeleteShader(v);
  glDeleteShader(f);
  return error;
}

void GlProgram::Use() const { glUseProgram(id_); }

int GlProgram::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  // Names that are not active give -1, which is cached too; GL ignores a glUniform call on
  // location -1.
  const int loc = glGetUniformLocation(id_, uniform);
  locations_.emplace(uniform, loc);
  return loc;
}

void GlProgram::Set(const char* u, int v) { glUniform1i(Location(u), v); }
void GlProgram::Set(const char* u, float v) { glUniform1f(Location(u), v); }
void GlProgram::Set(const char* u, const glm::vec2& v) { glUniform2fv(Location(u), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* u, const glm::vec3& v) { glUniform3fv(Location(u), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* u, const glm::vec4& v) { glUniform4fv(Location(u), 1, glm::value_ptr(v)); }
// GL_FALSE because glm already stores matrices by column, as GL expects.
void GlProgram::Set(const char* u, const glm::mat4& v) { glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(v)); }

DrawCounter& FrameCounter() { return Engine::Get().Service<DrawCounter>(); }

void DrawIndexed(unsigned mode, int indexCount, int instances) {
  glDrawElementsInstanced(mode, indexCount, GL_UNSIGNED_INT, nullptr, instances);
  FrameCounter().drawCalls++;
  // 36 indices drawn 10 times add 120 triangles. The cast comes before the product so that large
  // counts do not overflow int. Other modes add only a draw call.
  if (mode == GL_TRIANGLES) FrameCounter().triangles += static_cast<long long>(indexCount / 3) * instances;
}

void DrawIndexedRange(unsigned mode, int firstIndex, int indexCount) {
  // GL wants a byte offset: index 6 becomes byte 24.
  const auto offset = static_cast<std::uintptr_t>(firstIndex) * sizeof(std::uint32_t);
  glDrawElements(mode, indexCount, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
  FrameCounter().drawCalls++;
  if (mode == GL_TRIANGLES) FrameCounter().triangles += indexCount / 3;
}

void DrawArrays(unsigned mode, int first, int count) {
  glDrawArrays(mode, first, count);
  FrameCounter().drawCalls++;
  if (mode == GL_TRIANGLES) FrameCounter().triangles += count / 3;
}

}  // namespace wr
