// The picture's quality level: what the automatic choice makes of a driver, how the stored and
// typed choices read, and that a level's values reach the renderer.

#include <gtest/gtest.h>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FrameBuilder.hpp"
#include "platform/render/InstancedMeshRenderer.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderQuality.hpp"
#include "platform/render/RenderSettings.hpp"

namespace wr {
namespace {

TEST(Quality, TheAutomaticChoiceIsLowOnlyOnASoftwareRenderer) {
  const struct {
    QualityChoice choice;
    const char* renderer;
    QualityLevel level;
  } cases[] = {
      {QualityChoice::Auto, "llvmpipe (LLVM 15.0.6, 256 bits), OpenGL 4.5, video driver x11", QualityLevel::Low},
      {QualityChoice::Auto, "softpipe", QualityLevel::Low},
      {QualityChoice::Auto, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", QualityLevel::High},
      {QualityChoice::Auto, "", QualityLevel::High},  // an unknown driver is trusted
      {QualityChoice::High, "llvmpipe (LLVM 15.0.6, 256 bits)", QualityLevel::High},
      {QualityChoice::Low, "NVIDIA GeForce RTX 3060/PCIe/SSE2", QualityLevel::Low},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveQuality(c.choice, c.renderer), c.level) << c.renderer;
}

TEST(Quality, OnlyTheThreeChoicesAreRead) {
  EXPECT_EQ(ParseQualityChoice("auto"), QualityChoice::Auto);
  EXPECT_EQ(ParseQualityChoice("low"), QualityChoice::Low);
  EXPECT_EQ(ParseQualityChoice("high"), QualityChoice::High);
  for (const char* word : {"", "Low", "medium", "low "}) EXPECT_FALSE(ParseQualityChoice(word)) << word;
  for (int stored : {0, 1, 2}) EXPECT_EQ(QualityName(*QualityChoiceFromStored(stored)), QualityName(static_cast<QualityChoice>(stored)));
  for (int stored : {-1, 3, 1 << 30}) EXPECT_FALSE(QualityChoiceFromStored(stored)) << stored;
}

// The levels are the game's to give; what each holds reaches the renderer as it stands, and a
// choice made before they are given changes nothing.
TEST(Quality, TheChosenLevelsValuesReachTheRendererAndTheLowOneCullsWhatLiesBeyond) {
  Engine engine;
  GameObject* eye = GameObject::Create("Camera");
  eye->AddComponent<Camera>()->farClipPlane = 1000.0f;
  MeshPtr box = MakeMesh(BoxMeshData({1, 1, 1}, glm::vec4(1)), "box");
  GameObject* far = GameObject::Create("Far");
  far->transform().SetPosition({0, 0, 500});
  far->AddComponent<MeshRenderer>()->mesh = box;

  PictureQuality& quality = PictureQuality::Current();
  ApplyQuality({});
  EXPECT_FALSE(quality.Choose(QualityChoice::Low));
  EXPECT_EQ(RenderSettings::drawDistance, 0.0f);
  quality.Init({{false, 512, 240.0f, 0.5f, 0.25f}, {true, 4096, 0.0f, 1.0f, 1.0f}});
  quality.SetRenderer("llvmpipe (LLVM 15.0.6, 256 bits)");

  FrameBuilder builder;
  FrameData frame;
  for (const QualityChoice choice : {QualityChoice::High, QualityChoice::Auto, QualityChoice::High}) {
    const QualityLevel level = *quality.Choose(choice);
    const bool low = choice == QualityChoice::Auto;
    EXPECT_EQ(level, low ? QualityLevel::Low : QualityLevel::High);
    builder.Build(16.0f / 9.0f, frame);
    EXPECT_FLOAT_EQ(frame.camera.farPlane, low ? 240.0f : 1000.0f);
    EXPECT_EQ(frame.drawnInstances, low ? 0 : 1) << QualityName(level);
    EXPECT_EQ(RenderSettings::shadowMapSize, low ? 512 : 4096);
    EXPECT_EQ(RenderSettings::shadows == ShadowQuality::Soft, !low);
    EXPECT_FLOAT_EQ(RenderSettings::resolutionScale, low ? 0.5f : 1.0f);
    EXPECT_FLOAT_EQ(RenderSettings::grassDensity, low ? 0.25f : 1.0f);
  }
  // A run started without shadows keeps them off through any later choice; the rest applies.
  quality.SetShadowsAllowed(false);
  quality.Choose(QualityChoice::High);
  EXPECT_EQ(RenderSettings::shadows, ShadowQuality::Off);
  EXPECT_EQ(RenderSettings::shadowMapSize, 4096);
  ApplyQuality({});
}

// Grass is thinned to the level's density by drawing the first share of its scattered tufts;
// other scenery is never thinned.
TEST(Quality, OnlyThinnableSceneryShedsCopiesAtALowerGrassDensity) {
  Engine engine;
  GameObject* eye = GameObject::Create("Camera");
  eye->AddComponent<Camera>()->farClipPlane = 1000.0f;
  MeshPtr box = MakeMesh(BoxMeshData({0.2f, 0.2f, 0.2f}, glm::vec4(1)), "tuft");
  const auto field = [&](const char* name, bool thinnable) {
    auto* copies = GameObject::Create(name)->AddComponent<InstancedMeshRenderer>();
    copies->mesh = box;
    copies->thinnable = thinnable;
    for (int i = 0; i < 10; ++i) copies->instances.push_back(InstancedMeshRenderer::Placement({i * 0.5f, 0, 20}, 0, 1));
  };
  field("Grass", true);
  field("Pebbles", false);
  FrameBuilder builder;
  FrameData frame;
  const struct {
    float density;
    int drawn;
  } cases[] = {{1.0f, 20}, {0.5f, 15}, {0.0f, 10}};
  for (const auto& c : cases) {
    ApplyQuality({true, 2048, 0.0f, 1.0f, c.density});
    builder.Build(16.0f / 9.0f, frame);
    EXPECT_EQ(frame.drawnInstances, c.drawn) << c.density;
  }
  ApplyQuality({});
}

}  // namespace
}  // namespace wr
