/*
 * Gathers a scene's terrains and colliders into a NavSceneInput, then turns that into a NavWorld.
 * The scene is read only while gathering; BakeNavWorld works from the gathered data alone, so it
 * can run on a worker. AddNavMeshBake ties the two together through one shared job: the first step
 * fills its input, the background step consumes that and leaves a world or a status, and the last
 * step logs the outcome and hands the world on.
 */
#include "platform/nav/NavSceneBake.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/nav/NavAgent.hpp"
#include "platform/nav/NavMeshCache.hpp"
#include "platform/nav/NavigationSystem.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Terrain.hpp"

namespace wr {

namespace {

float MaxAbs(const glm::vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

void AddCollider(const Collider& c, NavBakeInput& out) {
  if (!c.enabled()) return;
  const ColliderShape s = c.Shape();
  // Terrain comes in through Gather as walkable ground, so a height field must not become an
  // obstacle too.
  if (s.kind == ColliderShape::Kind::None || s.kind == ColliderShape::Kind::HeightField) return;
  // Tested ahead of the trigger and static checks below, which would otherwise drop water made
  // from a trigger.
  if (c.tag() == "Water") {
    const Bounds b = c.worldBounds();
    out.water.push_back(NavWaterArea::Box(b.min, b.max));
    return;
  }
  // An agent's own body is no obstacle: baked in, it would leave the agent standing in a hole.
  if (c.isTrigger() || !c.isStatic() || c.gameObject().GetComponentInParent<NavAgent>()) return;
  const Transform& t = c.gameObject().transform();
  const glm::vec3 scale = glm::abs(t.lossyScale());
  const glm::vec3 centre = t.TransformPoint(s.center);
  switch (s.kind) {
    case ColliderShape::Kind::Box:
      out.boxes.push_back({centre, s.halfExtents * scale, t.rotation()});
      return;
    case ColliderShape::Kind::Sphere: {
      const float r = s.radius * MaxAbs(scale);
      // The largest scale counts: radius 0.5 under scale (1, 2, 1) gives r = 1, so the cylinder
      // starts 1 below the centre and is 2 high.
      out.cylinders.push_back({centre - glm::vec3(0.0f, r, 0.0f), r, 2.0f * r});
      return;
    }
    case ColliderShape::Kind::Capsule: {
      glm::vec3 axis(0.0f);
      axis[std::clamp(s.direction, 0, 2)] = 1.0f;
      // Within about 8 degrees of vertical (whose cosine is roughly 0.99), whichever end is up.
      if (std::fabs((t.rotation() * axis).y) > 0.99f) {
        // Standing up: a tree trunk, a post.
        const Bounds b = c.worldBounds();
        // A slight lean widens the bounds along the lean; the narrower side stays closer to the
        // true radius.
        const float r = std::min(b.max.x - b.min.x, b.max.z - b.min.z) * 0.5f;
        out.cylinders.push_back({{centre.x, b.min.y, centre.z}, r, b.max.y - b.min.y});
      } else {
        const Bounds b = c.worldBounds();
        out.boxes.push_back({b.center(), b.extents()});
      }
      return;
    }
    default:
      return;
  }
}

void Gather(const GameObject& o, bool includeInactive, NavSceneInput& in) {
  // Returning here skips the children too, so activeSelf is enough: a switched-off parent hides
  // its whole subtree.
  if (!o.activeSelf() && !includeInactive) return;
  for (const auto& comp : o.components()) {
    if (const auto* terrain = dynamic_cast<const Terrain*>(comp.get())) {
      if (terrain->hasGround()) in.grounds.push_back(terrain->WorldHeightField());
    } else if (const auto* collider = dynamic_cast<const Collider*>(comp.get())) {
      AddCollider(*collider, in.bake);
    }
  }
  for (const auto& child : o.children()) Gather(*child, includeInactive, in);
}

}  // namespace

NavSceneInput GatherNavInput(const Scene& scene, bool includeInactive) {
  NavSceneInput in;
  for (const auto& root : scene.roots()) Gather(*root, includeInactive, in);
  return in;
}

std::unique_ptr<NavWorld> BakeNavWorld(NavSceneInput input, const NavSceneBakeOptions& options, NavStatus* why,
                                       std::atomic<float>* progress) {
  auto fail = [why](NavStatus st) -> std::unique_ptr<NavWorld> {
    if (why) *why = std::move(st);
    return nullptr;
  };
  NavBakeInput& bake = input.bake;
  // One terrain that fails validation fails the whole bake, before its triangles are added.
  for (const HeightField& g : input.grounds) {
    if (NavStatus st = g.Validate(); !st) return fail(NavStatus::Fail("navmesh bake: terrain: " + st.message));
    g.AppendTriangles(bake.vertices, bake.indices);
  }
  if (bake.indices.empty()) return fail(NavStatus::Fail("navmesh bake: the scene has no terrain to walk on"));
  // This water and the settings must be in place before KeyOf, or bakes differing only in them
  // would share a cache file.
  bake.water.insert(bake.water.end(), options.water.begin(), options.water.end());
  bake.settings = options.bake;
  // hardware_concurrency may report 0 when it cannot tell; the clamp makes that 1, and 16 becomes
  // 8.
  if (options.allCores)
    bake.settings.threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxBakeThreads);
  NavMesh mesh;
  const NavMeshCache cache(options.cacheFolder.value_or(std::filesystem::path()));
  const std::uint64_t key = cache.folder().empty() ? 0 : NavMeshCache::KeyOf(bake);
  // A failed Load leaves the mesh empty, so the baker starts just as it does with caching off.
  if (cache.folder().empty() || !cache.Load(key, mesh)) {
    NavMeshBaker baker;
    if (NavStatus st = baker.Bake(bake, mesh, progress); !st) return fail(std::move(st));
    if (!cache.folder().empty()) cache.Store(key, mesh);  // a failure is logged; the mesh stands
  }
  // A mesh read from the cache never went through the baker, so progress has not moved yet.
  if (progress) progress->store(1.0f, std::memory_order_relaxed);
  return NavWorld::Create(std::move(mesh), std::move(input.grounds), options.world, why);
}

void AddNavMeshBake(SceneBuild& build, float weight, NavSceneBakeOptions options) {
  struct Job {
    NavSceneBakeOptions options;
    NavSceneInput input;
    std::string scene;  // for the log
    // Counted while gathering, since the bake moves the input away before the last step logs them.
    std::size_t obstacles = 0, water = 0;
    std::unique_ptr<NavWorld> world;
    NavStatus status;
  };
  // The steps run after this function has returned, so each lambda shares ownership of the job. A
  // weight of 4 is split among them as 0.2, 3.6 and 0.2.
  auto job = std::make_shared<Job>();
  job->options = std::move(options);
  // Only an unset folder gets the default; an empty path from the caller stays and keeps caching
  // off.
  if (!job->options.cacheFolder) job->options.cacheFolder = NavMeshCache::DefaultFolder();
  build.Step(
      [job] {
        const Scene& scene = *Engine::Get().scenes().targetScene();
        job->scene = "scene " + std::to_string(scene.buildIndex()) + " (" + scene.name() + ")";
        job->input = GatherNavInput(scene, job->options.includeInactive);
        job->obstacles = job->input.bake.boxes.size() + job->input.bake.cylinders.size();
        job->water = job->input.bake.water.size() + job->options.water.size();
      },
      weight * 0.05f);
  build.Background(
      [job](std::atomic<float>& progress) {
        job->world = BakeNavWorld(std::move(job->input), job->options, &job->status, &progress);
      },
      weight * 0.9f);
  build.Step(
      [job] {
        if (!job->world) {
          Log::Write("Navmesh for " + job->scene + " was not made: " + job->status.message +
                     "; its agents will stay where they are");
          return;
        }
        const NavMesh& mesh = job->world->mesh();
        Log::Write("Navmesh for " + job->scene + ": " + std::to_string(mesh.TileCount()) + " tiles, " +
                   std::to_string(mesh.PolygonCount()) + " polygons from " +
                   std::to_string(job->world->grounds().size()) + " terrain(s), " + std::to_string(job->obstacles) +
                   " obstacle(s), " + std::to_string(job->water) + " water area(s)");
        // The move empties job->world, so the log above has to read the mesh first.
        if (NavigationSystem* nav = NavigationSystem::Current())
          nav->SetWorldForNextScene(std::move(job->world));
        else
          Log::Write("Navmesh for " + job->scene + " is unused: there is no navigation service");
      },
      weight * 0.05f);
}

}  // namespace wr
