/*
 * Turns the world's numbers and its height samples into scene objects. BuildGameplayWorld lays the
 * terrain and the sun, then adds water, scenery and landmarks, which stand on heights sampled from
 * the same field the terrain is made of. Scenery draws its random numbers from one sequence seeded
 * by the world, so the order of the loops is part of the result. Meshes are looked up by kind in
 * an engine-wide cache, so props of one kind share a mesh.
 */
#include "content/gameplay/GameplayWorld.hpp"

#include <string>
#include <vector>

#include "content/Scatter.hpp"
#include "content/models/ModelLibrary.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Terrain.hpp"
#include "platform/physics/TerrainCollider.hpp"
#include "platform/render/InstancedMeshRenderer.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/Water.hpp"

namespace wr {

namespace {


// The world's props of one kind share a mesh for as long as the engine runs.
struct WorldPropMeshes {
  std::vector<std::pair<std::string, MeshPtr>> byKind;  // a dozen kinds: a list is enough
};

MeshPtr PropMesh(const std::string& kind) {
  auto& cache = Engine::Get().Service<WorldPropMeshes>().byKind;
  for (auto& [k, m] : cache)
    if (k == kind) return m;
  // A kind with no model becomes a one metre box, and that box is cached under the kind too, so
  // later lookups get it as well.
  const PropModel* model = ModelLibrary::Prop(kind);
  MeshPtr mesh = MakeMesh(model ? model->mesh : BoxMeshData({1, 1, 1}, {0.6f, 0.5f, 0.4f, 1}), kind);
  cache.emplace_back(kind, mesh);
  return mesh;
}

// A prop with a solid box: the whole bounds, or a trunk-sized core for trees.
GameObject* SolidProp(GameObject* parent, const std::string& kind, glm::vec3 at, float yaw, float scale, bool trunk) {
  GameObject* o = GameObject::Create(kind, parent);
  o->layer = kTreeLayer;
  o->transform().SetPosition(at);
  o->transform().SetEulerAngles({0, yaw, 0});
  o->transform().SetLocalScale(glm::vec3(scale));
  o->AddComponent<MeshRenderer>()->mesh = PropMesh(kind);
  auto* box = o->AddComponent<BoxCollider>();
  if (const PropModel* model = ModelLibrary::Prop(kind)) {
    // A trunk box is 60% of the model's height and centred at 30%, so it starts at the ground: a
    // model 5 high gets a box from 0 to 3. The crown above stays passable.
    box->SetSize(trunk ? glm::vec3(0.8f, model->size.y * 0.6f, 0.8f) : model->size);
    box->SetCenter(trunk ? glm::vec3(0, model->size.y * 0.3f, 0) : model->centre);
  }
  return o;
}

bool InWater(const WorldData& w, float x, float z, float margin) {
  // The distance is taken along x, not square to the bank. With a river 16 wide and a margin of 4,
  // points within 12 of the centre line count as water.
  if (std::abs(x - w.RiverCentreX(z)) < w.riverWidth / 2 + margin) return true;
  for (const WaterHole& h : w.waterHoles)
    if (glm::length(glm::vec2(x, z) - h.centre) < h.radius + margin) return true;
  return false;
}

// A still water surface with a trigger volume tagged "Water" under it.
void WaterBody(GameObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size, float level, float depth) {
  GameObject* o = GameObject::Create(name, parent);
  o->tag = "Water";
  o->transform().SetPosition({centre.x, level, centre.y});
  o->AddComponent<Water>()->size = size;
  auto* volume = o->AddComponent<BoxCollider>();
  volume->SetTrigger(true);
  // The volume reaches 1.25 above the surface and 0.25 below the given depth. For depth 3.5 it is
  // 5 high and centred at -1.25, so it spans -3.75 to 1.25.
  volume->SetSize({size.x, depth + 1.5f, size.y});
  volume->SetCenter({0, -depth / 2 + 0.5f, 0});
}

void BuildWater(GameObject* root, const WorldData& w) {
  const float level = w.WaterLevel();
  // The river as straight reaches that follow its meander.
  const float reach = 40.0f;
  for (float z = -w.size / 2; z < w.size / 2; z += reach) {
    const float mid = z + reach / 2;
    // A reach is a straight box, so it is widened by how far the centre line moves between its
    // ends. The extra 2 of length makes neighbouring reaches overlap and leaves no gap at the
    // joints.
    const float swing = std::abs(w.RiverCentreX(z + reach) - w.RiverCentreX(z));
    WaterBody(root, "River", {w.RiverCentreX(mid), mid}, {w.riverWidth + swing + 6, reach + 2}, level, w.riverDepth);
  }
  for (const WaterHole& h : w.waterHoles)
    WaterBody(root, "WaterHole", h.centre, glm::vec2(h.radius * 2.2f), level, w.riverDepth);
}

void BuildScenery(GameObject* root, const WorldData& w, const HeightField& ground) {
  // The unsigned product wraps, and the added 1 keeps seed 0 from giving the generator 0. Trees,
  // rocks and grass share this sequence: changing the tree count also moves the rocks and the
  // grass.
  Scatter rng{static_cast<std::uint32_t>(w.seed) * 2654435761u + 1u};
  // Keeps scenery 40 from the edge, short of the rim, which MakeWorldHeights starts raising 30
  // from it. A size of 640 gives -280 to 280.
  const float half = w.size / 2 - 40;
  const std::vector<std::string> trees = {"tree_acacia", "tree_baobab", "tree_palm"};
  for (int i = 0; i < w.trees; ++i) {
    const float x = rng.Range(-half, half), z = rng.Range(-half, half);
    // A refused spot is not tried again, so the count in the data is an upper limit. The index
    // still advances, and with it the tree kind.
    if (InWater(w, x, z, 4) || glm::length(glm::vec2(x, z) - w.cave) < 25) continue;
    SolidProp(root, trees[static_cast<std::size_t>(i) % trees.size()], {x, ground.SampleHeight(x, z), z},
              rng.Range(0, 360), rng.Range(0.8f, 1.35f), true);
  }
  for (int i = 0; i < w.rocks; ++i) {
    const float x = rng.Range(-half, half), z = rng.Range(-half, half);
    if (InWater(w, x, z, 2)) continue;
    // Tries 0, 3, 6 and so on are boulders and the others rocks. Sinking them 0.15 hides the gap
    // under their edges on a slope.
    SolidProp(root, i % 3 ? "rock" : "boulder", {x, ground.SampleHeight(x, z) - 0.15f, z}, rng.Range(0, 360),
              rng.Range(0.6f, 1.7f), false);
  }
  GameObject* grass = GameObject::Create("Grass", root);
  auto* tufts = grass->AddComponent<InstancedMeshRenderer>();
  tufts->mesh = PropMesh("grass_tuft");
  tufts->SetMaterial(MakeMaterial("grass"));
  tufts->castShadows = false;
  tufts->drawDistance = 80.0f;
  tufts->thinnable = true;
  for (int i = 0; i < w.grass; ++i) {
    const float x = rng.Range(-half, half), z = rng.Range(-half, half);
    if (InWater(w, x, z, 1)) continue;
    tufts->instances.push_back(InstancedMeshRenderer::Placement({x, ground.SampleHeight(x, z), z}, rng.Range(0, 360),
                                                                rng.Range(0.7f, 1.4f)));
  }
}

void BuildLandmarks(GameObject* root, const WorldData& w, const HeightField& ground) {
  // The den that LevelBuilder places in front of this mouth assumes the same 45 degree turn, so
  // change both together.
  GameObject* cave = SolidProp(root, "cave", {w.cave.x, ground.SampleHeight(w.cave.x, w.cave.y), w.cave.y}, 45, 1.4f, false);
  cave->name = "CaveEntrance";
  const float bx = w.RiverCentreX(w.bridgeZ);
  // Untagged: a bridge level lays its own "bridge" volume over the deck, so strikes on the
  // bridge reach only the level that asks for it burnt.
  GameObject* bridge = GameObject::Create("Bridge", root);
  // BuildBridgeStage in LevelBuilder repeats this position and turn for its strike volume; the two
  // must stay equal.
  bridge->transform().SetPosition({bx, w.WaterLevel() + 1.2f, w.bridgeZ});
  bridge->transform().SetEulerAngles({0, 90, 0});
  bridge->AddComponent<MeshRenderer>()->mesh = PropMesh("bridge");
  if (const PropModel* model = ModelLibrary::Prop("bridge")) {
    auto* deck = bridge->AddComponent<BoxCollider>();
    deck->SetSize({model->size.x, 0.4f, model->size.z});
    deck->SetCenter({model->centre.x, model->size.y * 0.5f, model->centre.z});
  }
}

}  // namespace

void BuildGameplayWorld(const WorldData& world, const std::shared_ptr<const HeightField>& heights) {
  RenderSettings::fogDensity = 0.0035f;  // a wide world: let the far hills show
  // Scenery stands at the scene's top level: physics checks unmoved top-level objects cheaply.
  GameObject* root = nullptr;

  GameObject* terrain = GameObject::Create("Terrain", root);
  terrain->layer = kWalkableLayer;
  terrain->transform().SetPosition(heights->origin);
  HeightField local = *heights;
  // The object's transform already carries the field's origin, so the terrain's own copy starts at
  // zero. The shared field keeps its world origin, which the sampling below relies on.
  local.origin = glm::vec3(0.0f);
  terrain->AddComponent<Terrain>()->SetHeights(local);
  terrain->AddComponent<TerrainCollider>();

  GameObject* sun = GameObject::Create("Sun", root);
  sun->transform().SetEulerAngles({48.0f, -30.0f, 0.0f});
  sun->AddComponent<Light>()->intensity = 1.1f;

  BuildWater(root, world);
  BuildScenery(root, world, *heights);
  BuildLandmarks(root, world, *heights);
}

}  // namespace wr
