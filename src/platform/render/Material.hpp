#pragma once
// How a surface is coloured: shared by many renderers until one of them asks for its own copy
// (a renderer's `material()`), which is how a scrolling banner or a swapped wing skin changes
// one object and leaves the rest alone.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/UiTypes.hpp"

namespace wr {

enum class Shading {
  Lit,          // sun, sky light, shadows and fog
  Unlit,        // the colour as it is, fog only (glowing things, banners)
  Transparent,  // lit, blended over what is behind, casts no shadow
};

struct Material {
  std::string name;                      // for logs and the console
  Color color = Color::White();          // multiplied with the vertex colours and the texture
  // A picture's name (see Pictures); empty = none. Meshes carry no texture coordinates: the
  // picture is laid over the mesh's own X and Y (one repeat per metre before the scale), so a
  // banner is a quad in its XY plane.
  std::string mainTexture;
  glm::vec2 mainTextureOffset{0.0f};     // texture widths, added to the texture coordinates
  glm::vec2 mainTextureScale{1.0f};      // repeats of the texture across the surface
  Shading shading = Shading::Lit;
  float gloss = 0.0f;                    // 0 = matte, 1 = a sharp highlight
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(std::string name, Color color = Color::White(), Shading shading = Shading::Lit) {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  m->color = color;
  m->shading = shading;
  return m;
}

}  // namespace wr
