/*
 * Builds a display scene in three steps: the ground with its scenery, light and camera, then the
 * creatures and a banner, then the screen overlay. One height field is computed before the steps
 * and shared by the first two, so the models stand on the same heights the terrain is given.
 * Scenery is scattered by a local generator with a fixed seed, which yields the same sequence of
 * numbers on each build. Once built, two small behaviours keep things moving: one advances the
 * creatures' poses, the other scrolls the banner's texture.
 */
#include "content/ShowcaseScene.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/ContactSheetScene.hpp"
#include "content/GameEffects.hpp"
#include "content/models/CreaturePoser.hpp"
#include "content/models/ModelLibrary.hpp"
#include "platform/Engine.hpp"
#include "platform/Behaviour.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeightField.hpp"
#include "platform/Reflection.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Time.hpp"
#include "platform/physics/Terrain.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/InstancedMeshRenderer.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Minimap.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Pictures.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/render/Water.hpp"
#include "platform/render/WorldSpaceCanvas.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace wr {

namespace {

constexpr float kGroundSize = 160.0f;   // metres per side of the ground
// Both edges carry a sample, so 161 samples bound 160 intervals of one metre.
constexpr int kGroundResolution = 161;  // a sample a metre
// Minus half of kGroundSize, which centres the ground on the world's origin; the two must change
// together.
constexpr float kOrigin = -80.0f; // the ground's corner, x and z
// A point on the ground plane: the vector's y holds the world z.
const glm::vec2 kLake{-30.0f, 22.0f};  // centre of the lake basin
constexpr float kLakeRadius = 20.0f;
constexpr glm::vec3 kCameraAt{-4.0f, 6.5f, -21.0f};
constexpr glm::vec3 kCameraLooksAt{-6.0f, 1.5f, 6.0f};

// Plays one motion on the spot, so the poses and the skinning can be seen moving.
class ShowcasePoser : public Behaviour {
 public:
  // Not owned; BuildCreatures sets it from the model library, and while it is null Update does
  // nothing.
  const CreatureModel* model = nullptr;
  Motion motion = Motion::Walk;
  float cyclesPerSecond = 0.8f;

  void Update() override {
    if (!model) return;
    // Looked up on the first update and then kept; while none is found, the search is repeated
    // each update.
    if (!renderer_) renderer_ = gameObject().GetComponent<SkinnedMeshRenderer>();
    if (!renderer_) return;
    // At 0.8 cycles per second one full motion takes 1.25 seconds, whatever the frame rate.
    phase_ += Time::deltaTime() * cyclesPerSecond;
    CreaturePoser::Sample(*model, motion, phase_, renderer_->pose);
  }

 private:
  SkinnedMeshRenderer* renderer_ = nullptr;  // on the same object
  float phase_ = 0.0f;                       // normalised motion time
};

// Scrolls its renderer's own texture sideways, as the game's banners do.
class ShowcaseScroller : public Behaviour {
 public:
  float widthsPerSecond = 0.5f;
  void Update() override {
    // The offset counts in picture widths, so at 0.5 a repeating picture is back where it began
    // after two seconds.
    if (auto* r = gameObject().GetComponent<MeshRenderer>()) r->material().mainTextureOffset.x -= Time::deltaTime() * widthsPerSecond;
  }
};

// Rolling ground that rises towards the back and the sides, flat where the models stand and
// sunk into a basin where the lake lies.
float GroundHeight(float x, float z) {
  // The two waves add at most 1.2 + 0.6 = 1.8 metres either way.
  float h = 1.2f * std::sin(x * 0.07f) * std::cos(z * 0.05f) + 0.6f * std::sin(x * 0.19f + z * 0.13f);
  // Each slope starts from zero at its threshold, so there is no step: z = 40 adds 10 * 0.18 = 1.8
  // metres, and x = 55 or -55 adds 10 * 0.25 = 2.5.
  h += std::max(0.0f, z - 30.0f) * 0.18f + std::max(0.0f, std::abs(x) - 45.0f) * 0.25f;
  // The stage: a flat strip where the row of models stands.
  const float stage = std::exp(-std::pow(z / 9.0f, 2.0f)) * std::exp(-std::pow(x / 40.0f, 4.0f));
  // Blends from the hills to a level 0.8 as the stage weight goes from 0 to 1. At the origin the
  // weight is 1, so the final height there is 0.8 + 0.8 = 1.6.
  h = h * (1.0f - stage) + 0.8f * stage;
  const float d = glm::length(glm::vec2(x, z) - kLake) / kLakeRadius;
  // Deepest at the centre, 3.5 metres, and fading to nothing at 1.3 radii (26 metres), so the
  // basin's rim meets the hills without a seam.
  if (d < 1.3f) h -= 3.5f * (1.0f - glm::smoothstep(0.0f, 1.3f, d));
  // The lift applies everywhere, the basin included; the lake's centre still ends up roughly 3.3
  // metres below the height of 0 at which the Lake object is placed.
  return h + 0.8f;
}

HeightField Ground() {
  HeightField f = HeightField::Flat(kGroundSize, kGroundResolution);
  const float step = f.Spacing();
  // Rows run along x and follow one another in z: the sample at x = 2, z = 1 lands at index 1 *
  // 161 + 2 = 163.
  for (int z = 0; z < kGroundResolution; ++z)
    for (int x = 0; x < kGroundResolution; ++x)
      f.heights[static_cast<std::size_t>(z * kGroundResolution + x)] = GroundHeight(kOrigin + x * step, kOrigin + z * step);
  return f;
}

// A small generator for placing scenery; the game's own generator is left alone.
struct Scatter {
  // The fixed seed makes every build start from the same sequence.
  std::uint32_t state = 12345u;
  float Next() {
    // Unsigned overflow wraps, which serves as the generator's modulus of 2^32.
    state = state * 1664525u + 1013904223u;
    // Drops the low 8 bits, the least random ones in this kind of generator. The 24 left fit a
    // float exactly, so the largest result is 16777215 / 16777216 and never rounds up to 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// True where trees and rocks must not stand: on the stage strip, within 23 metres of the lake's
// centre, or around the camera, which sits at z = -21.
bool NearStageOrLake(float x, float z) {
  return (std::abs(z) < 12.0f && std::abs(x) < 42.0f) || glm::length(glm::vec2(x, z) - kLake) < kLakeRadius + 3.0f ||
         (z < -20.0f && std::abs(x) < 25.0f);  // keep the view from the camera open
}

// The showcase's props of one kind share a mesh for as long as the engine runs.
struct ShowcaseMeshes {
  std::vector<std::pair<std::string, MeshPtr>> byKind;  // a few kinds: a list is enough
};

// Places one prop, turned about the vertical axis only. Props of a kind take their mesh from the
// engine-wide list, so dozens of trees need no more than three meshes.
GameObject* Prop(const std::string& kind, glm::vec3 position, float yaw, float scale = 1.0f) {
  const PropModel* model = ModelLibrary::Prop(kind);
  GameObject* o = GameObject::Create(kind);
  o->transform().SetPosition(position);
  o->transform().SetEulerAngles({0.0f, yaw, 0.0f});
  o->transform().SetLocalScale(glm::vec3(scale));
  auto* r = o->AddComponent<MeshRenderer>();
  if (model) {
    auto& meshes = Engine::Get().Service<ShowcaseMeshes>().byKind;
    MeshPtr mesh;
    for (auto& [k, m] : meshes)
      if (k == kind) mesh = m;
    // The assignment inside the call fills the local handle and the list entry together, so the
    // next prop of this kind finds the mesh by name.
    if (!mesh) meshes.emplace_back(kind, mesh = MakeMesh(model->mesh, kind));
    r->mesh = mesh;
  } else {
    // A kind without a model still shows up, as a brown one metre box before scaling; this mesh is
    // not put in the shared list.
    r->mesh = MakeMesh(BoxMeshData({1, 1, 1}, {0.6f, 0.5f, 0.4f, 1}), kind);
  }
  return o;
}

void BuildWorld(const std::shared_ptr<HeightField>& ground) {
  RenderSettings::ResetLook();
  GameObject* terrain = GameObject::Create("Terrain");
  // The field's first sample belongs to the ground's corner, so the object is moved there rather
  // than to the centre.
  terrain->transform().SetPosition({kOrigin, 0.0f, kOrigin});
  terrain->AddComponent<Terrain>()->SetHeights(*ground);

  GameObject* lake = GameObject::Create("Lake");
  lake->transform().SetPosition({kLake.x, 0.0f, kLake.y});
  // 2.6 radii make 52 metres, twice the 26 at which the basin ends, so the square of water covers
  // the whole basin.
  lake->AddComponent<Water>()->size = {kLakeRadius * 2.6f, kLakeRadius * 2.6f};
  GameObject* ripple = GameObject::Create("Ripple", lake);
  ripple->transform().SetLocalPosition({8.0f, 0.02f, -6.0f});
  UseEffect(*ripple->AddComponent<ParticleSystem>(), effect::kWaterRipple);

  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({38.0f, 60.0f, 0.0f});
  sun->AddComponent<Light>()->intensity = 1.15f;

  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform().SetPosition(kCameraAt);
  camera->transform().LookAt(kCameraLooksAt);
  camera->AddComponent<Camera>()->fieldOfView = 55.0f;

  // Takes world coordinates and shifts them to the field's own, which start at the corner: world x
  // = 12 is sampled at 92.
  const auto height = [ground](float x, float z) { return ground->SampleHeight(x - kOrigin, z - kOrigin); };
  // Trees, rocks and grass draw from this one generator in turn, so an added or removed draw
  // shifts everything placed after it.
  Scatter rng;
  const std::vector<std::string> trees = {"tree_acacia", "tree_baobab", "tree_palm"};
  // 70 attempts, not 70 trees: a spot that is refused is skipped without another try.
  for (int i = 0; i < 70; ++i) {
    const float x = rng.Range(-75, 75), z = rng.Range(-40, 75);
    if (NearStageOrLake(x, z)) continue;
    Prop(trees[static_cast<std::size_t>(i) % trees.size()], {x, height(x, z), z}, rng.Range(0, 360), rng.Range(0.8f, 1.3f));
  }
  for (int i = 0; i < 40; ++i) {
    const float x = rng.Range(-70, 70), z = rng.Range(-35, 70);
    if (NearStageOrLake(x, z)) continue;
    // Every third attempt is a boulder, starting with the first. The 0.1 metre sink keeps the
    // stones' undersides from showing on sloping ground.
    Prop(i % 3 ? "rock" : "boulder", {x, height(x, z) - 0.1f, z}, rng.Range(0, 360), rng.Range(0.6f, 1.6f));
  }
  // Grass tufts in their thousands: one renderer, one instanced draw.
  GameObject* grass = GameObject::Create("Grass");
  auto* tufts = grass->AddComponent<InstancedMeshRenderer>();
  if (const PropModel* tuft = ModelLibrary::Prop("grass_tuft")) tufts->mesh = MakeMesh(tuft->mesh, "grass_tuft");
  tufts->SetMaterial(MakeMaterial("grass"));
  tufts->castShadows = false;
  tufts->windSway = true;
  tufts->drawDistance = 70.0f;
  for (int i = 0; i < 3000; ++i) {
    const float x = rng.Range(-70, 70), z = rng.Range(-30, 60);
    // Looser than the test for trees and rocks: grass may grow on the stage and near the camera,
    // and only the lake is kept clear.
    if (glm::length(glm::vec2(x, z) - kLake) < kLakeRadius + 1.0f) continue;
    tufts->instances.push_back(InstancedMeshRenderer::Placement({x, height(x, z), z}, rng.Range(0, 360), rng.Range(0.7f, 1.3f)));
  }

  // The game's buildings and pickups along the back of the stage.
  const char* props[] = {"hut", "cave", "bridge", "cage", "coin"};
  // Five props 11 metres apart run from -22 to 22, centred on the stage; another prop needs a new
  // start to stay centred.
  float x = -22.0f;
  for (const char* kind : props) {
    const float z = 14.0f;
    // The coin alone is raised, to float a metre above the ground.
    GameObject* p = Prop(kind, {x, height(x, z) + (std::string(kind) == "coin" ? 1.0f : 0.0f), z}, 180.0f);
    if (std::string(kind) == "hut") {
      GameObject* fire = GameObject::Create("Flames", p);
      fire->transform().SetLocalPosition({0.0f, 2.5f, 0.0f});
      fire->transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
      UseEffect(*fire->AddComponent<ParticleSystem>(), effect::kFlames);
    }
    if (std::string(kind) == "cave") p->AddComponent<MinimapIcon>()->kind = MinimapIconKind::Objective;
    x += 11.0f;
  }
  GameObject* fireworks = GameObject::Create("Fireworks");
  fireworks->transform().SetPosition({12.0f, 16.0f, 30.0f});
  auto* fx = fireworks->AddComponent<ParticleSystem>();
  UseEffect(*fx, effect::kFireworks);
  // Set after UseEffect, so the fireworks repeat whatever the effect itself says about looping.
  fx->loop = true;
}

void BuildCreatures(const std::shared_ptr<HeightField>& ground) {
  const auto names = ModelLibrary::CreatureNames();
  const float spacing = 4.2f;
  // Starts half the row's length to the left: five names give -4.2 * 4 * 0.5 = -8.4, and the last
  // stands at 8.4.
  float x = -spacing * static_cast<float>(names.size() - 1) * 0.5f;
  const Motion motions[] = {Motion::Walk, Motion::Idle, Motion::Trot, Motion::Eat};
  GameObject* player = nullptr;
  // x advances in the loop header so that a creature without a model leaves a gap and the others
  // keep their places.
  for (std::size_t i = 0; i < names.size(); ++i, x += spacing) {
    const CreatureModel* model = ModelLibrary::Creature(names[i]);
    if (!model) continue;
    // Every second creature stands three metres further back, so neighbours overlap less.
    const float z = (i % 2) ? 3.0f : 0.0f;
    GameObject* o = GameObject::Create(names[i]);
    o->transform().SetPosition({x, ground->SampleHeight(x - kOrigin, z - kOrigin), z});
    o->transform().SetEulerAngles({0.0f, 200.0f + static_cast<float>(i) * 7.0f, 0.0f});
    auto* skin = o->AddComponent<SkinnedMeshRenderer>();
    skin->mesh = MakeMesh(model->mesh, names[i]);
    skin->SetSkeleton(std::make_shared<const Skeleton>(model->skeleton));
    auto* poser = o->AddComponent<ShowcasePoser>();
    poser->model = model;
    // Winged creatures hover; the rest take the four motions in turn by index, so index 5 gets
    // Idle.
    poser->motion = model->winged ? Motion::Hover : motions[i % 4];
    if (model->winged) o->transform().SetLocalPosition(o->transform().localPosition() + glm::vec3(0.0f, 2.5f, 0.0f));
    auto* icon = o->AddComponent<MinimapIcon>();
    // The first creature that has a model plays the player's part on the minimap. The icon must be
    // set up before player is assigned below, or that one would be marked as an animal too.
    icon->kind = player ? MinimapIconKind::Animal : MinimapIconKind::Player;
    icon->color = player ? Color{0.9f, 0.25f, 0.2f, 1} : Color{1, 0.85f, 0.2f, 1};
    if (!player) player = o;
    if (i == names.size() / 2) {
      // A bar over the creature in the middle, as the animals' health bars float over them.
      GameObject* bar = GameObject::Create("HealthBar", o);
      bar->transform().SetLocalPosition({0.0f, model->size.y + 0.6f, 0.0f});
      // Faced the way the camera looks, so it reads the right way round.
      bar->transform().LookAt(bar->transform().position() + (kCameraLooksAt - kCameraAt));
      bar->AddComponent<Canvas>()->referenceResolution = {1920.0f, 1080.0f};
      // At a centimetre per unit, the 160 by 22 bar measures 1.6 by 0.22 metres in the world.
      bar->AddComponent<WorldSpaceCanvas>()->metresPerUnit = 0.01f;
      GameObject* back = GameObject::Create("Back", bar);
      back->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {160.0f, 22.0f});
      auto* backImage = back->AddComponent<Image>();
      backImage->color = {0.1f, 0.1f, 0.1f, 0.8f};
      backImage->raycastTarget = false;
      GameObject* fill = GameObject::Create("Fill", back);
      fill->AddComponent<RectTransform>()->Stretch();
      auto* fillImage = fill->AddComponent<Image>();
      fillImage->color = {0.2f, 0.85f, 0.25f, 1.0f};
      fillImage->fillMethod = FillMethod::Horizontal;
      fillImage->SetFillAmount(0.6f);
      fillImage->raycastTarget = false;
    }
  }
  GameObject* map = GameObject::Create("Minimap");
  auto* minimap = map->AddComponent<Minimap>();
  // Stays null when no creature had a model.
  minimap->target = player;
  minimap->worldRadius = 45.0f;
}

// A marker arrow pointing right, painted here so the showcase needs no picture files.
void RegisterArrowPicture() {
  Picture p;
  p.width = p.height = 64;
  p.rgba.resize(64 * 64 * 4);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float dy = std::abs(static_cast<float>(y) - 31.5f);
      // A triangle with its base at x = 9, where it reaches 47 * 0.6 = 28.2 rows from the middle,
      // narrowing to the two middle rows at x = 55. The middle is 31.5 because 64 rows have no
      // single centre row.
      const bool inside = static_cast<float>(x) > 8.0f && dy < (56.0f - static_cast<float>(x)) * 0.6f;
      std::uint8_t* px = &p.rgba[static_cast<std::size_t>(y * 64 + x) * 4];
      // Pixels outside stay white and only their alpha is 0, so smoothing at the edge mixes in no
      // dark fringe.
      px[0] = 255, px[1] = 255, px[2] = 255, px[3] = inside ? 255 : 0;
    }
  }
  Pictures::Register("showcase_arrow", std::move(p));
}

// Diagonal stripes for the banner.
void RegisterStripePicture() {
  Picture p;
  p.width = p.height = 32;
  p.rgba.resize(32 * 32 * 4);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Bands are 8 pixels wide and repeat every 16 along x or y. 16 divides the picture's 32, so
      // the stripes join up where the picture repeats.
      const bool light = ((x + y) / 8) % 2 == 0;
      std::uint8_t* px = &p.rgba[static_cast<std::size_t>(y * 32 + x) * 4];
      px[0] = light ? 250 : 200, px[1] = light ? 220 : 60, px[2] = light ? 120 : 40, px[3] = 255;
    }
  }
  Pictures::Register("showcase_stripes", std::move(p));
}

// A banner facing the camera, its picture scrolling.
void BuildBanner(const std::shared_ptr<HeightField>& ground) {
  RegisterStripePicture();
  MeshData quad;
  const glm::vec2 half{2.5f, 0.7f};
  // Corners go round from the lower left: 0 lower left, 1 lower right, 2 upper right, 3 upper
  // left. The index list below depends on this order.
  for (const glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
    MeshVertex v;
    v.position = {c.x * half.x, c.y * half.y, 0.0f};
    v.normal = {0, 0, -1};
    quad.vertices.push_back(v);
  }
  quad.indices = {0, 2, 1, 0, 3, 2};  // facing -Z, towards the camera
  GameObject* banner = GameObject::Create("Banner");
  const float x = 9.0f, z = 9.0f;
  // The quad is centred on its object, so its lower edge hangs 3.2 - 0.7 = 2.5 metres above the
  // ground.
  banner->transform().SetPosition({x, ground->SampleHeight(x - kOrigin, z - kOrigin) + 3.2f, z});
  auto* r = banner->AddComponent<MeshRenderer>();
  r->mesh = MakeMesh(std::move(quad), "banner");
  r->material().mainTexture = "showcase_stripes";
  r->material().shading = Shading::Unlit;
  r->material().mainTextureScale = {0.4f, 0.7f};
  banner->AddComponent<ShowcaseScroller>();
}

void BuildOverlay() {
  RegisterArrowPicture();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* title = GameObject::Create("Title", canvas);
  title->AddComponent<RectTransform>()->Place({0.0f, 1.0f}, {900.0f, 110.0f}, {480.0f, -70.0f});
  auto* text = title->AddComponent<Text>();
  text->font = FontFace::Title;
  text->fontSize = 72;
  text->alignment = TextAnchor::MiddleLeft;
  text->color = {1.0f, 0.93f, 0.75f, 1.0f};
  text->SetText("Wildroar");
  title->AddComponent<Outline>()->effectDistance = {3.0f, -3.0f};

  GameObject* bar = GameObject::Create("StaminaBar", canvas);
  bar->AddComponent<RectTransform>()->Place({0.0f, 0.0f}, {420.0f, 26.0f}, {250.0f, 60.0f});
  auto* back = bar->AddComponent<Image>();
  back->color = {0.1f, 0.1f, 0.1f, 0.6f};
  GameObject* fill = GameObject::Create("Fill", bar);
  fill->AddComponent<RectTransform>()->Stretch();
  auto* f = fill->AddComponent<Image>();
  f->color = {0.95f, 0.75f, 0.15f, 1.0f};
  f->fillMethod = FillMethod::Horizontal;
  f->SetFillAmount(0.7f);

  GameObject* ring = GameObject::Create("Cooldown", canvas);
  ring->AddComponent<RectTransform>()->Place({1.0f, 0.0f}, {120.0f, 120.0f}, {-110.0f, 110.0f});
  auto* r = ring->AddComponent<Image>();
  r->color = {0.85f, 0.3f, 0.2f, 0.9f};
  r->fillMethod = FillMethod::Radial360;
  r->SetFillAmount(0.65f);
  GameObject* label = GameObject::Create("Label", ring);
  label->AddComponent<RectTransform>()->Stretch();
  GameObject* arrow = GameObject::Create("Arrow", canvas);
  arrow->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {70.0f, 70.0f}, {0.0f, -240.0f});
  // The picture is painted pointing along x, so a quarter turn about z stands it upright.
  arrow->transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});  // pinned to the top edge
  auto* a = arrow->AddComponent<Image>();
  // Must match the name RegisterArrowPicture registers.
  a->picture = "showcase_arrow";
  a->color = {1.0f, 0.85f, 0.2f, 1.0f};

  auto* t = label->AddComponent<Text>();
  t->fontSize = 26;
  t->alignment = TextAnchor::MiddleCenter;
  t->SetText("Claw");
}

void BuildShowcase(SceneBuild& build) {
  // Each step's lambda holds its own reference to the field, so it lives until the steps that need
  // it are gone, even after this function has returned.
  auto ground = std::make_shared<HeightField>(Ground());
  build.Step([ground] { BuildWorld(ground); });
  build.Step([ground] {
    BuildCreatures(ground);
    BuildBanner(ground);
  });
  build.Step([] { BuildOverlay(); });
}

}  // namespace

void RegisterShowcaseScene(SceneManager& scenes) {
  // The model pointer is left out of the described fields; it is set only in code.
  WR_CLASS(ShowcasePoser).WR_FIELD(motion).WR_FIELD(cyclesPerSecond);
  WR_CLASS(ShowcaseScroller).WR_FIELD(widthsPerSecond);
  scenes.Register(kShowcaseSceneIndex, "Showcase", BuildShowcase);
  RegisterContactSheetScene(scenes);
}

}  // namespace wr
