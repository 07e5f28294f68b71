// What drawing a frame costs. The scene: rolling ground, a lake, 100 animals of eight kinds
// posed every frame, 40 trees and rocks, 2000 grass tufts, a few effects, the sun and a camera
// that sees most of it. Goal: instancing keeps the draw calls at or below 150 per frame.
//
//   BM_GameLogicFrame   a headless frame of that scene: the game's side (posing included)
//   BM_FrameBuild       the renderer's CPU work to gather, cull and batch it (no GL at all)
//   BM_RenderFrame      a whole frame in a real window with the renderer: CPU time only, the
//                       GPU is never waited for (no glFinish); counters report the draw calls,
//                       triangles and the build and submit halves. Skipped without a display
//                       (run it under xvfb-run for Mesa's software renderer).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "content/GameEffects.hpp"
#include "content/models/CreaturePoser.hpp"
#include "content/models/ModelLibrary.hpp"
#include "platform/Behaviour.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Time.hpp"
#include "platform/physics/Terrain.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FrameBuilder.hpp"
#include "platform/render/InstancedMeshRenderer.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/render/Water.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/window/Window.hpp"

namespace {

using namespace wr;

class Walker : public Behaviour {
 public:
  const CreatureModel* model = nullptr;
  SkinnedMeshRenderer* skin = nullptr;
  float phase = 0;
  void Update() override {
    phase += Time::deltaTime();
    CreaturePoser::Sample(*model, Motion::Walk, phase, skin->pose);
  }
};

// Builds the scene into the running engine.
void BuildScene() {
  HeightField f = HeightField::Flat(120.0f, 121);
  for (int z = 0; z < 121; ++z)
    for (int x = 0; x < 121; ++x) f.heights[static_cast<std::size_t>(z * 121 + x)] = std::sin(x * 0.1f) * std::cos(z * 0.08f);
  GameObject* ground = GameObject::Create("Terrain");
  ground->transform().SetPosition({-60, 0, -60});
  ground->AddComponent<Terrain>()->SetHeights(f);
  GameObject::Create("Lake")->AddComponent<Water>()->size = {20, 20};

  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetEulerAngles({40, 60, 0});
  sun->AddComponent<Light>();
  GameObject* cam = GameObject::Create("Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 12, -45});
  cam->transform().LookAt({0, 0, 10});
  cam->AddComponent<Camera>();

  const char* kinds[] = {"zebra", "antelope", "deer", "buffalo", "goat", "sheep", "hyena", "wolf"};
  std::shared_ptr<const Skeleton> skeletons[8];
  MeshPtr meshes[8];
  for (int k = 0; k < 8; ++k) {
    const CreatureModel* m = ModelLibrary::Creature(kinds[k]);
    meshes[k] = MakeMesh(m->mesh, kinds[k]);
    skeletons[k] = std::make_shared<const Skeleton>(m->skeleton);
  }
  for (int i = 0; i < 100; ++i) {
    const int k = i % 8;
    GameObject* o = GameObject::Create(kinds[k]);
    o->transform().SetPosition({static_cast<float>(i % 10) * 5 - 25, 0, static_cast<float>(i / 10) * 5 - 10});
    o->transform().SetEulerAngles({0, static_cast<float>(i * 37 % 360), 0});
    auto* skin = o->AddComponent<SkinnedMeshRenderer>();
    skin->mesh = meshes[k];
    skin->SetSkeleton(skeletons[k]);
    auto* w = o->AddComponent<Walker>();
    w->model = ModelLibrary::Creature(kinds[k]);
    w->skin = skin;
    w->phase = static_cast<float>(i) * 0.13f;
  }
  const char* props[] = {"tree_acacia", "tree_baobab", "rock", "boulder"};
  for (int i = 0; i < 40; ++i) {
    const PropModel* p = ModelLibrary::Prop(props[i % 4]);
    static MeshPtr propMeshes[4];
    if (!propMeshes[i % 4]) propMeshes[i % 4] = MakeMesh(p->mesh, props[i % 4]);
    GameObject* o = GameObject::Create(props[i % 4]);
    o->transform().SetPosition({std::sin(i * 1.7f) * 50, 0, 20 + std::cos(i * 2.3f) * 25});
    o->AddComponent<MeshRenderer>()->mesh = propMeshes[i % 4];
  }
  auto* grass = GameObject::Create("Grass")->AddComponent<InstancedMeshRenderer>();
  grass->mesh = MakeMesh(ModelLibrary::Prop("grass_tuft")->mesh, "grass_tuft");
  for (int i = 0; i < 2000; ++i)
    grass->instances.push_back(InstancedMeshRenderer::Placement({std::sin(i * 0.37f) * 55, 0, std::cos(i * 0.71f) * 40 + 10}, i * 13.0f, 1.0f));
  for (std::string_view name : {effect::kFlames, effect::kFireBreath, effect::kWaterRipple})
    UseEffect(*GameObject::Create("Effect")->AddComponent<ParticleSystem>(), name);
}

void BM_GameLogicFrame(benchmark::State& state) {
  Engine engine;
  BuildScene();
  engine.Frame(1.0 / 60);
  for (auto _ : state) engine.Frame(1.0 / 60);
}
BENCHMARK(BM_GameLogicFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameBuild(benchmark::State& state) {
  Engine engine;
  BuildScene();
  engine.Frame(1.0 / 60);
  FrameBuilder builder;
  FrameData frame;
  for (auto _ : state) {
    builder.Build(16.0f / 9.0f, frame);
    benchmark::DoNotOptimize(frame.batches.data());
  }
  state.counters["batches"] = static_cast<double>(frame.batches.size());
  state.counters["instances"] = frame.drawnInstances;
  state.counters["culled"] = frame.culledInstances;
}
BENCHMARK(BM_FrameBuild)->Unit(benchmark::kMicrosecond);

void BM_RenderFrame(benchmark::State& state) {
  Engine engine;  // first, as in the game: the window tells it the screen's size
  std::string error;
  WindowSettings settings;
  settings.vsync = false;
  std::unique_ptr<Window> window = Window::Open(settings, error);
  if (!window) {
    state.SkipWithError(("no window: " + error).c_str());
    for (auto _ : state) {
    }
    return;
  }
  {
    std::unique_ptr<RenderSystem> renderer = RenderSystem::Create(error);
    if (!renderer) {
      state.SkipWithError(error.c_str());
      for (auto _ : state) {
      }
      return;
    }
    engine.AddSystem(renderer.get());
    BuildScene();
    engine.Frame(1.0 / 60);
    double build = 0, submit = 0;
    for (auto _ : state) {
      engine.Frame(1.0 / 60);
      build += renderer->stats().buildSeconds;
      submit += renderer->stats().submitSeconds;
      window->Swap();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["drawCalls"] = renderer->stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer->stats().triangles);
    state.counters["buildMs"] = build / n * 1e3;
    state.counters["submitMs"] = submit / n * 1e3;
    engine.RemoveSystem(renderer.get());
  }
  window.reset();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
