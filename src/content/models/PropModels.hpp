#pragma once
// Scenery and pickups: trees, rocks, grass, the hut, the cave mouth, the bridge, the cage and
// the coin. Unskinned meshes (every vertex on bone 0) standing on y = 0 in their own space,
// +Z their front; the coin alone is centred on its origin, so it spins about its middle.

#include <span>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/MeshData.hpp"

namespace wr {

struct PropModel {
  std::string kind;        // "tree_acacia", "rock", "coin", ...
  MeshData mesh;           // model space, metres
  glm::vec3 size{1.0f};    // metres, the bounding box
  glm::vec3 centre{0.0f};  // middle of that box: where a collider goes
};

struct PropKind {
  std::string_view name;   // the kind name levels use
  PropModel (*make)();     // builds a fresh model
};

std::span<const PropKind> PropKinds();

PropModel MakeAcacia();
PropModel MakeBaobab();
PropModel MakePalm();
PropModel MakeGrassTuft();
PropModel MakeRock();
PropModel MakeBoulder();
PropModel MakeCaveMouth();
PropModel MakeHut();
PropModel MakeBridge();
PropModel MakeCage();
PropModel MakeCoin();

// Fills in the kind and measures the mesh.
PropModel FinishProp(std::string kind, MeshData mesh);

}  // namespace wr
