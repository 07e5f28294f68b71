#pragma once
// A directional light (the sun): it shines along its object's +Z. The renderer lights the
// world with the brightest enabled one; its shadows follow `shadows` and the quality setting.

#include <vector>

#include <glm/glm.hpp>

#include "platform/Behaviour.hpp"
#include "platform/ui/UiTypes.hpp"

namespace wr {

class Light : public Behaviour {
 public:
  // Leaves the live list even when its object is freed without the usual hooks.
  ~Light() override;

  Color color{1.0f, 0.96f, 0.88f, 1.0f};  // linear RGB of the light
  float intensity = 1.0f;                  // multiplies the colour
  bool shadows = true;                     // casts soft shadows (unless the quality setting says off)

  glm::vec3 direction() const;  // unit world direction the light travels in

  // The enabled light with the highest intensity (ties: the one enabled first), or null.
  static Light* main();
  static const std::vector<Light*>& All();

  static void Describe();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace wr
