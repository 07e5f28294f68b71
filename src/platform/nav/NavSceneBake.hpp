#pragma once
// The navmesh bake of a scene load. A scene builder calls AddNavMeshBake once its terrain and
// scenery exist; the load then gathers what the scene stands on (main thread), bakes it with
// Recast (worker thread, counting towards the load's progress) and hands the mesh and its crowd
// to the navigation service, which switches to them when the new scene replaces the old one.
//
// What is baked: every Terrain of the scene is walkable ground; static solid colliders (no
// rigidbody on the object or above it: trees, rocks, huts) close their footprint; colliders on
// objects tagged "Water", trigger or not, are water: ground under their top is not walkable.
// Objects that are switched off (or under a switched-off parent) when the scene is built are
// left out unless the options say otherwise; so are rigidbodies, plain triggers and the
// colliders of navigation agents.

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/HeightField.hpp"
#include "platform/nav/NavMeshBaker.hpp"
#include "platform/nav/NavStatus.hpp"
#include "platform/nav/NavWorld.hpp"

namespace wr {

class Scene;
class SceneBuild;

// What a scene offers the bake. `bake` holds the obstacles and water, and may hold extra
// walkable triangles; the terrains' triangles are added when the bake runs.
struct NavSceneInput {
  std::vector<HeightField> grounds;  // world placed
  NavBakeInput bake;
};

struct NavSceneBakeOptions {
  NavBakeSettings bake;                 // voxel size, the agent baked for, tiles
  NavWorldSettings world;               // crowd capacity and behaviour
  std::vector<NavWaterArea> water;      // water besides the colliders tagged "Water"
  // Also bake objects that are switched off when the scene is built (content that is switched
  // on later, such as a level's huts, when no other content stands where it does).
  bool includeInactive = false;
  // Bake the tiles on one thread per core (up to kMaxBakeThreads), whatever bake.threads says.
  bool allCores = true;
  // Where baked meshes are kept between runs (see NavMeshCache); empty: always bake. Unset, a
  // scene load keeps them in NavMeshCache::DefaultFolder().
  std::optional<std::filesystem::path> cacheFolder;
};

inline constexpr int kMaxBakeThreads = 8;  // more than this gains little on a world of our size

// Reads the terrains and colliders of `scene` (main thread): see the header comment.
NavSceneInput GatherNavInput(const Scene& scene, bool includeInactive = false);

// Bakes `input` and makes its world, or reads the mesh from the cache folder when it holds
// this very bake (and stores it there after a bake). Null, with the reason in `why`, when the
// scene has nothing to walk on or the bake fails. `progress`, when given, rises 0..1. Any thread.
std::unique_ptr<NavWorld> BakeNavWorld(NavSceneInput input, const NavSceneBakeOptions& options, NavStatus* why,
                                       std::atomic<float>* progress = nullptr);

// Queues the three steps of the bake on `build`; `weight` is their share of the load's progress.
// A failed bake is logged with the scene's name and leaves the scene without a navmesh (its
// agents then say so and stay where they are); nothing else of the load is lost.
void AddNavMeshBake(SceneBuild& build, float weight = 4.0f, NavSceneBakeOptions options = {});

}  // namespace wr
