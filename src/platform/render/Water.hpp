#pragma once
// A water surface: a level rectangle centred on its object, at the object's height, drawn with
// moving ripples, a fresnel sky reflection and a shallow-to-deep colour by the ground below.

#include <vector>

#include <glm/glm.hpp>

#include "platform/Behaviour.hpp"
#include "platform/ui/UiTypes.hpp"

namespace wr {

class Water : public Behaviour {
 public:
  static void Describe();  // registers the class for the console

  // Leaves the live list even when its object is freed without the usual hooks.
  ~Water() override;

  glm::vec2 size{40.0f, 40.0f};                 // metres along world x and z
  Color shallowColor{0.25f, 0.62f, 0.66f, 0.75f}; // where the ground is close below
  Color deepColor{0.05f, 0.22f, 0.36f, 0.92f};    // where it is `depthForDeep` or more below
  float depthForDeep = 3.0f;                    // metres
  float rippleSpeed = 0.6f;                     // metres per second the ripples travel
  float rippleScale = 1.0f;                     // ripples per metre, roughly

  float surfaceHeight() const;                  // world y of the surface
  bool Contains(float x, float z) const;        // inside the rectangle

  static const std::vector<Water*>& All();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace wr
