#pragma once
// The common part of everything drawn as a mesh: a material (shared, or the renderer's own
// copy), a tint, and the shadow flag. The renderer finds every enabled renderer of an active
// object through All(); headless runs keep the list and draw nothing.

#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/render/Material.hpp"
#include "platform/ui/UiTypes.hpp"

namespace wr {

class Renderer : public Behaviour {
 public:
  // Leaves the live list even when its object is freed without the usual hooks.
  ~Renderer() override;

  Color tint = Color::White();  // multiplied with the material's colour, for this object only
  bool castShadows = true;      // drawn into the sun's shadow map

  // The material as shared with other renderers (may be null: a plain white lit surface).
  const MaterialPtr& sharedMaterial() const { return material_; }
  // Swaps the material; later changes through material() no longer reach the old one.
  void SetMaterial(MaterialPtr material);
  // This renderer's own material: the first call copies the shared one, so changes made
  // through it (a texture offset, a colour) touch this object only.
  Material& material();

  // Enabled renderers of active objects, in the order they were enabled.
  static const std::vector<Renderer*>& All();

  static void Describe();

 protected:
  Renderer() = default;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  MaterialPtr material_;      // what is drawn with
  bool ownsMaterial_ = false; // material_ is this renderer's own copy
};

}  // namespace wr
