// The picture's quality level: what the automatic choice makes of a driver, how the stored and
// typed choices read, and that a lighter level draws less far.

#include <gtest/gtest.h>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FrameBuilder.hpp"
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

TEST(Quality, TheLowLevelDrawsLessFarAndCullsWhatLiesBeyond) {
  Engine engine;
  GameObject* eye = GameObject::Create("Camera");
  eye->AddComponent<Camera>()->farClipPlane = 1000.0f;
  MeshPtr box = MakeMesh(BoxMeshData({1, 1, 1}, glm::vec4(1)), "box");
  GameObject* far = GameObject::Create("Far");
  far->transform().SetPosition({0, 0, 500});
  far->AddComponent<MeshRenderer>()->mesh = box;

  FrameBuilder builder;
  FrameData frame;
  for (const QualityLevel level : {QualityLevel::High, QualityLevel::Low, QualityLevel::High}) {
    ApplyQuality(level);
    builder.Build(16.0f / 9.0f, frame);
    const bool low = level == QualityLevel::Low;
    EXPECT_FLOAT_EQ(frame.camera.farPlane, low ? ProfileOf(level).drawDistance : 1000.0f);
    EXPECT_EQ(frame.drawnInstances, low ? 0 : 1) << QualityName(level);
    EXPECT_EQ(RenderSettings::shadowMapSize, ProfileOf(level).shadowMapSize);
    EXPECT_EQ(RenderSettings::shadows == ShadowQuality::Soft, !low);
    EXPECT_LE(RenderSettings::resolutionScale, 1.0f);
  }
  EXPECT_EQ(RenderSettings::resolutionScale, 1.0f);  // high is the full picture
}

}  // namespace
}  // namespace wr
