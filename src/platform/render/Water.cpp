/*
 * Keeps one engine-wide list of the enabled water surfaces and answers height and containment from
 * each object's transform. Enabling adds a surface; disabling, destroying and the destructor all
 * take it off, so the list keeps no pointer to a freed one.
 */
#include "platform/render/Water.hpp"

#include <cmath>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Reflection.hpp"
#include "platform/render/ActiveList.hpp"

namespace wr {

namespace {
ActiveList<Water>& LiveWaters() { return Engine::Get().Service<ActiveList<Water>>(); }
}  // namespace

void Water::Describe() { WR_CLASS(Water).WR_FIELD(depthForDeep).WR_FIELD(rippleSpeed).WR_FIELD(rippleScale); }

float Water::surfaceHeight() const { return transform().position().y; }

// Rotation is ignored and the edges count as inside: a size.x of 40 centred on 10 covers -10 to
// 30.
bool Water::Contains(float x, float z) const {
  const glm::vec3 c = transform().position();
  return std::abs(x - c.x) <= size.x * 0.5f && std::abs(z - c.z) <= size.y * 0.5f;
}

const std::vector<Water*>& Water::All() { return LiveWaters().items(); }

Water::~Water() { LiveWaters().Remove(this); }
void Water::OnEnable() { LiveWaters().Add(this); }
void Water::OnDisable() { LiveWaters().Remove(this); }
void Water::OnDestroy() { LiveWaters().Remove(this); }

}  // namespace wr
