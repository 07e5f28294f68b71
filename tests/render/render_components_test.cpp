// The scene components that exist in every run: projection, camera choice, batching and
// culling, skinning, particles' play state, minimap icons, materials and pictures.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Random.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FrameBuilder.hpp"
#include "platform/render/InstancedMeshRenderer.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Minimap.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Pictures.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/render/WorldSpaceCanvas.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Screen.hpp"

namespace wr {
namespace {

class RenderComponents : public ::testing::Test {
 protected:
  RenderComponents() { Screen::SetSize(1280, 720); }

  // A camera at the origin looking along +Z, 90 degrees vertical field of view.
  Camera* MakeCamera(const char* name = "Camera", glm::vec3 at = glm::vec3(0.0f)) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    auto* c = o->AddComponent<Camera>();
    c->fieldOfView = 90.0f;
    return c;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60.0);
  }

  Engine engine;
};

TEST_F(RenderComponents, WorldToScreenPointPlacesPointsWhereTheCameraSeesThem) {
  Camera* cam = MakeCamera();
  // With a 90 degree vertical view, a point as far up as it is ahead lies on the top edge;
  // the horizontal half-extent is the aspect ratio times that.
  const float aspect = 1280.0f / 720.0f;
  struct Case {
    glm::vec3 world;
    glm::vec3 expected;  // pixels, pixels, depth
  } cases[] = {
      {{0, 0, 10}, {640, 360, 10}},                // straight ahead: the centre
      {{0, 5, 10}, {640, 540, 10}},                // up is up (y counts from the bottom)
      {{aspect * 5, 0, 10}, {960, 360, 10}},       // the camera's right (+X) is the screen's right
      {{-aspect * 10, -10, 10}, {0, 0, 10}},       // bottom-left corner
  };
  for (const Case& c : cases) {
    const glm::vec3 p = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(p.x, c.expected.x, 0.05f) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(p.y, c.expected.y, 0.05f) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
  }
  // Turned to face +X, a point ahead on +X is at the centre.
  cam->transform().SetEulerAngles({0, 90, 0});
  const glm::vec3 turned = cam->WorldToScreenPoint({7, 0, 0});
  EXPECT_NEAR(turned.x, 640, 0.05f);
  EXPECT_NEAR(turned.z, 7, 1e-4f);
}

TEST_F(RenderComponents, APointBehindTheCameraHasNegativeDepthAndMirrors) {
  Camera* cam = MakeCamera();
  const glm::vec3 behindRight = cam->WorldToScreenPoint({3, 0, -10});
  EXPECT_NEAR(behindRight.z, -10, 1e-4f);
  EXPECT_LT(behindRight.x, 640);  // mirrored to the left, as a projection mirrors it
  // On the camera's own plane the point is still finite.
  const glm::vec3 beside = cam->WorldToScreenPoint({1, 0, 0});
  EXPECT_TRUE(std::isfinite(beside.x) && std::isfinite(beside.y));
  EXPECT_NEAR(beside.z, 0, 1e-5f);
}

TEST_F(RenderComponents, MainIsTheTaggedCameraAndCurrentTheDeepestEnabled) {
  Camera* a = MakeCamera("A");
  Camera* b = MakeCamera("B");
  b->gameObject().tag = "MainCamera";
  a->depth = 5;
  EXPECT_EQ(Camera::main(), b);
  EXPECT_EQ(Camera::current(), a);
  a->SetEnabled(false);  // what the orbit camera's switch does to the play camera
  EXPECT_EQ(Camera::current(), b);
  b->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::current(), nullptr);
}

TEST_F(RenderComponents, RenderersSharingAMeshAndMaterialFormOneBatchAndUnseenOnesAreCulled) {
  MakeCamera();
  MeshPtr zebra = MakeMesh(BoxMeshData({1, 1, 2}, glm::vec4(1)), "zebra");
  MeshPtr goat = MakeMesh(BoxMeshData({1, 1, 1}, glm::vec4(1)), "goat");
  MaterialPtr coat = MakeMaterial("coat");
  std::vector<GameObject*> herd;
  for (int i = 0; i < 100; ++i) {
    GameObject* o = herd.emplace_back(GameObject::Create("Animal"));
    o->transform().SetPosition({static_cast<float>(i % 10) - 5, 0, 20.0f + static_cast<float>(i / 10)});
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = i % 2 ? zebra : goat;
    r->SetMaterial(coat);
  }
  GameObject* behind = GameObject::Create("Behind");
  behind->transform().SetPosition({0, 0, -30});
  behind->AddComponent<MeshRenderer>()->mesh = zebra;
  // A renderer that asked for its own material is drawn apart from the shared ones.
  GameObject* own = GameObject::Create("Own");
  own->transform().SetPosition({0, 0, 15});
  auto* ownRenderer = own->AddComponent<MeshRenderer>();
  ownRenderer->mesh = zebra;
  ownRenderer->SetMaterial(coat);
  ownRenderer->material().mainTextureOffset = {-1, 0};
  EXPECT_EQ(coat->mainTextureOffset.x, 0.0f);

  FrameBuilder builder;
  FrameData frame;
  builder.Build(16.0f / 9.0f, frame);
  ASSERT_TRUE(frame.camera.valid);
  EXPECT_EQ(frame.batches.size(), 3u);
  EXPECT_EQ(frame.drawnInstances, 101);
  EXPECT_EQ(frame.culledInstances, 1);

  // Hiding them empties the batches on the next build.
  for (GameObject* o : herd) o->SetActive(false);
  builder.Build(16.0f / 9.0f, frame);
  EXPECT_EQ(frame.drawnInstances, 1);
}

TEST_F(RenderComponents, SkinMatricesMoveVerticesWithTheirBone) {
  auto skeleton = std::make_shared<Skeleton>();
  skeleton->bones.push_back({"root", -1, {0, 0, 0}, {1, 0, 0, 0}});
  skeleton->bones.push_back({"neck", 0, {0, 1, 1}, {1, 0, 0, 0}});
  GameObject* o = GameObject::Create("Creature");
  auto* skin = o->AddComponent<SkinnedMeshRenderer>();
  skin->SetSkeleton(skeleton);
  std::vector<glm::mat4> m;
  skin->SkinMatrices(m);
  ASSERT_EQ(m.size(), 2u);
  for (const glm::mat4& x : m) EXPECT_EQ(x, glm::mat4(1.0f)) << "the rest pose moves nothing";

  // Turn the neck 90 degrees about +Y: a point one metre ahead of the joint swings to +X.
  skin->pose.rotation[1] = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  skin->pose.offset[0] = {0, 0.5f, 0};  // and lift the whole body
  skin->SkinMatrices(m);
  const glm::vec3 head = glm::vec3(m[1] * glm::vec4(0, 1, 2, 1));
  EXPECT_NEAR(head.x, 1.0f, 1e-5f);
  EXPECT_NEAR(head.y, 1.5f, 1e-5f);
  EXPECT_NEAR(head.z, 1.0f, 1e-5f);
  EXPECT_NEAR(skin->BonePosition(skin->FindBone("neck")).y, 1.5f, 1e-5f);
  EXPECT_EQ(skin->FindBone("tail"), -1);
}

TEST_F(RenderComponents, ParticlesPlayAndStopOnTheGameClockWithoutTouchingTheGameRandom) {
  GameObject* o = GameObject::Create("Puff");
  auto* ps = o->AddComponent<ParticleSystem>();  // plays on awake, like every effect by default
  EXPECT_TRUE(ps->isPlaying());
  ps->Stop();
  // The engine plays whatever preset it is handed; these stand for a puff and a breath of fire.
  ParticlePreset puff;
  puff.burst = 14;
  puff.duration = 0.55f;
  ParticlePreset breath;
  breath.rate = 140;
  breath.loop = true;
  ps->SetPreset("puff", puff);
  Random::Seed(7);
  const Random::State before = Random::GetState();
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  Frames(60);  // one second: past the puff's duration
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->particles().empty()) << "nothing simulates particles in a run without a renderer";

  ps->SetPreset("breath", breath);  // loops until stopped
  ps->Play();
  Frames(120);
  EXPECT_TRUE(ps->isPlaying());
  ps->Simulate(0.1f);
  EXPECT_FALSE(ps->particles().empty());
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(Random::GetState(), before);

  // Play on awake: shown objects start their effect; hidden ones drop it.
  auto* coin = GameObject::Create("Sparkle")->AddComponent<ParticleSystem>();
  coin->SetPreset("puff", puff);
  coin->gameObject().SetActive(false);
  coin->gameObject().SetActive(true);
  EXPECT_TRUE(coin->isPlaying());
  coin->gameObject().SetActive(false);
  EXPECT_FALSE(coin->isPlaying());
}

TEST_F(RenderComponents, TheMinimapArrowPointsAlongTheHeadingAtEveryCompassPoint) {
  auto* map = GameObject::Create("Map")->AddComponent<Minimap>();
  GameObject* creature = GameObject::Create("Creature");
  const glm::vec2 centre{100, 100};
  // Headings clockwise from north; on the map north is up and east is right.
  for (int i = 0; i < 8; ++i) {
    const float heading = 45.0f * static_cast<float>(i);
    creature->transform().SetRotation(glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)));
    const auto points = map->ArrowPoints(centre, 10, creature->transform().forward());
    const glm::vec2 tip = points[0] - centre;
    EXPECT_NEAR(glm::degrees(std::atan2(tip.x, tip.y)), heading > 180 ? heading - 360 : heading, 0.5f) << heading;
    // The tip stands out: no other point could be read as the arrow's point.
    for (int k = 1; k < 4; ++k) EXPECT_GT(glm::length(tip), 1.4f * glm::length(points[k] - centre)) << heading;
  }
  // A map that turns with its target shows the heading straight up.
  map->rotateWithTarget = true;
  const glm::vec2 up = map->ArrowPoints(centre, 10, creature->transform().forward())[0] - centre;
  EXPECT_NEAR(up.x, 0, 1e-4f);
  EXPECT_GT(up.y, 0);
}

TEST_F(RenderComponents, AMinimapIconAskedToRemoveItselfFadesOrGoesAtOnce) {
  auto* later = GameObject::Create("Trigger")->AddComponent<MinimapIcon>();
  auto* now = GameObject::Create("Goat")->AddComponent<MinimapIcon>();
  later->fadeSeconds = 0.5f;
  EXPECT_TRUE(later->visible());
  later->RemoveIcon();
  now->RemoveIcon(true);
  EXPECT_FALSE(now->visible());
  EXPECT_TRUE(later->visible()) << "not immediately";
  Frames(15);
  EXPECT_GT(later->opacity(), 0.0f);
  EXPECT_LT(later->opacity(), 1.0f);
  Frames(20);
  EXPECT_FALSE(later->visible());
  // Gone for good: showing the object again does not bring it back.
  later->gameObject().SetActive(false);
  later->gameObject().SetActive(true);
  EXPECT_FALSE(later->visible());
}

TEST_F(RenderComponents, MinimapPlacesTheWorldAroundItsTarget) {
  GameObject* player = GameObject::Create("Player");
  player->transform().SetPosition({10, 0, 10});
  auto* map = GameObject::Create("Minimap")->AddComponent<Minimap>();
  map->target = player;
  map->worldRadius = 50;
  const Rect r = map->screenRect();
  bool inside = false;
  EXPECT_EQ(map->MapPoint({10, 0, 10}, &inside), r.center());
  EXPECT_TRUE(inside);
  const glm::vec2 north = map->MapPoint({10, 0, 35}), east = map->MapPoint({35, 0, 10});
  EXPECT_NEAR(north.y - r.center().y, r.size.y * 0.25f, 1e-3f);
  EXPECT_NEAR(east.x - r.center().x, r.size.x * 0.25f, 1e-3f);
  map->MapPoint({10, 0, 70}, &inside);
  EXPECT_FALSE(inside);
}

TEST_F(RenderComponents, AWorldSpaceCanvasLiesOnItsObjectsPlane) {
  GameObject* o = GameObject::Create("Bar");
  o->transform().SetPosition({5, 2, 1});
  o->transform().SetEulerAngles({0, 90, 0});  // its +X now points along world -Z
  auto* canvas = o->AddComponent<Canvas>();
  auto* world = o->AddComponent<WorldSpaceCanvas>();
  world->metresPerUnit = 0.01f;
  const glm::vec2 centre = canvas->size() * 0.5f;
  const glm::vec3 c = world->CanvasToWorld(centre);
  EXPECT_NEAR(glm::distance(c, glm::vec3(5, 2, 1)), 0.0f, 1e-4f);
  const glm::vec3 right = world->CanvasToWorld(centre + glm::vec2(100, 50));
  EXPECT_NEAR(right.x, 5.0f, 1e-4f);
  EXPECT_NEAR(right.y, 2.5f, 1e-4f);
  EXPECT_NEAR(right.z, 0.0f, 1e-4f);
  EXPECT_EQ(WorldSpaceCanvas::Of(*canvas), world);
  // A world-mode canvas lays out about its pivot already: its origin is the object's point.
  canvas->renderMode = CanvasRenderMode::WorldSpace;
  EXPECT_NEAR(glm::distance(world->CanvasToWorld({0, 0}), glm::vec3(5, 2, 1)), 0.0f, 1e-4f);
  EXPECT_NEAR(world->CanvasToWorld({100, 50}).z, 0.0f, 1e-4f);
  world->SetEnabled(false);
  EXPECT_EQ(WorldSpaceCanvas::Of(*canvas), nullptr);
}

TEST_F(RenderComponents, PicturesRefuseAPixelCountThatDoesNotMatchTheSize) {
  Picture bad;
  bad.width = 4;
  bad.height = 4;
  bad.rgba.assign(10, 0);
  EXPECT_FALSE(Pictures::Register("bad", bad));
  EXPECT_EQ(Pictures::Find("bad"), nullptr);
  Picture good = bad;
  good.rgba.assign(64, 255);
  EXPECT_TRUE(Pictures::Register("good", good));
  ASSERT_NE(Pictures::Find("good"), nullptr);
  const auto first = Pictures::Find("good")->revision;
  EXPECT_TRUE(Pictures::Register("good", good));
  EXPECT_GT(Pictures::Find("good")->revision, first) << "a replaced picture is uploaded again";
}

}  // namespace
}  // namespace wr
