// Particles as soft round sprites facing the camera (or flat rings on the water), additive
// ones after the blended ones, all in two draws.
#include <algorithm>
#include <cstddef>

#include <epoxy/gl.h>

#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderPasses.hpp"

namespace wr {

namespace {

// Expands each corner around the particle's centre. Sprites use the camera's right and up axes,
// flat ones the world's X and Z; the 0.5 is there because corners run from -1 to 1 while aSize is
// the full width.
const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aFlat;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
out float vFlat;
void main() {
  vec3 r = aFlat > 0.5 ? vec3(1, 0, 0) : uRight;
  vec3 u = aFlat > 0.5 ? vec3(0, 0, 1) : uUp;
  vec3 p = aCentre + (r * aCorner.x + u * aCorner.y) * aSize * 0.5;
  vCorner = aCorner;
  vColor = aColor;
  vFlat = aFlat;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// Shapes the square by the distance from its middle. A sprite is solid out to 0.2 and fades to
// nothing at 1; a ring is solid only between 0.85 and 0.9, with soft edges on both sides. The
// square's corners lie beyond 1 and are discarded.
const char* const kFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in float vFlat;
out vec4 outColor;
void main() {
  float d = length(vCorner);
  float a = vFlat > 0.5 ? smoothstep(0.7, 0.85, d) * (1.0 - smoothstep(0.9, 1.0, d)) : 1.0 - smoothstep(0.2, 1.0, d);
  if (a <= 0.002) discard;
  outColor = vec4(vColor.rgb, vColor.a * a);
}
)";

glm::vec4 Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

ParticlePass::~ParticlePass() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
}

// Returns the shader's build error before creating any buffers, or an empty string on success.
std::string ParticlePass::Init() {
  if (std::string e = program_.Build("particles", kVertex, kFragment); !e.empty()) return e;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // The buffer must be bound before the attribute pointers are set, since each pointer records the
  // buffer bound at that moment.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, centre)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, corner)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, size)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, flat)));
  glBindVertexArray(0);
  return {};
}

// Advances the simulation as well as drawing it, so a second call in the same frame would move the
// particles on by another dt.
void ParticlePass::Draw(const FrameData& frame, const SceneLighting& light, float dt) {
  (void)light;
  additive_.clear();
  blended_.clear();
  // Two triangles without an index buffer. The sorting below relies on every particle being
  // exactly six consecutive vertices.
  static constexpr glm::vec2 kCorners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (ParticleSystem* ps : frame.particles) {
    ps->Simulate(dt);
    const ParticlePreset& p = ps->preset();
    auto& out = p.additive ? additive_ : blended_;
    for (const Particle& q : ps->particles()) {
      const float t = std::clamp(q.age / q.life, 0.0f, 1.0f);
      // Spin doubles as a size variation: 0 gives 0.8 of the preset's size, 0.5 the size itself, 1
      // gives 1.2.
      const float size = (p.sizeStart + (p.sizeEnd - p.sizeStart) * t) * ps->sizeScale * (0.8f + 0.4f * q.spin);
      const glm::vec4 color = Mix(p.colorStart, p.colorEnd, t);
      for (const glm::vec2& c : kCorners) out.push_back({q.position, c, size, color, p.flat ? 1.0f : 0.0f});
    }
  }
  if (additive_.empty() && blended_.empty()) return;
  // Blended sprites far to near, so nearer smoke covers farther.
  const glm::vec3 eye = frame.camera.position;
  const std::size_t quads = blended_.size() / 6;
  // Sorts the numbers of whole quads, not vertices, so a sprite's six corners stay together. All
  // six carry the same centre, so the first one stands for the quad, and squared distances give
  // the same order without a root.
  std::vector<std::size_t> order(quads);
  for (std::size_t i = 0; i < quads; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const glm::vec3 da = blended_[a * 6].centre - eye, db = blended_[b * 6].centre - eye;
    return glm::dot(da, da) > glm::dot(db, db);
  });
  std::vector<Vertex> all;
  all.reserve(blended_.size() + additive_.size());
  for (std::size_t i : order) all.insert(all.end(), blended_.begin() + static_cast<std::ptrdiff_t>(i * 6),
                                          blended_.begin() + static_cast<std::ptrdiff_t>(i * 6 + 6));
  // Additive sprites stay unsorted because sums come out the same in any order. They go behind the
  // blended ones in the buffer, so one upload serves both draws.
  all.insert(all.end(), additive_.begin(), additive_.end());

  const glm::mat4 inv = glm::inverse(frame.camera.view);
  program_.Use();
  program_.Set("uViewProj", frame.camera.viewProjection);
  // The first two columns of the inverse view matrix are the camera's right and up axes in world
  // space.
  program_.Set("uRight", glm::vec3(inv[0]));
  program_.Set("uUp", glm::vec3(inv[1]));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(Vertex)), all.data(), GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  // Depth is tested but not written: solid things hide particles, while particles do not cut holes
  // in each other.
  glDepthMask(GL_FALSE);
  // Flat rings are wound to face down, as X cross Z is -Y, so culling back faces would lose them
  // when seen from above.
  glDisable(GL_CULL_FACE);
  if (!blended_.empty()) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawArrays(GL_TRIANGLES, 0, static_cast<int>(blended_.size()));
  }
  if (!additive_.empty()) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // The additive vertices start where the blended ones end.
    DrawArrays(GL_TRIANGLES, static_cast<int>(blended_.size()), static_cast<int>(additive_.size()));
  }
  // Depth writes must come back on, as the mask also blocks clearing the depth buffer.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace wr
