// Health bars: the HUD's bar of the player and the bars that float over animals.

#include <gtest/gtest.h>

#include "creature_fixture.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/WorldSpaceCanvas.hpp"
#include "platform/ui/Canvas.hpp"

namespace wr::test {
namespace {

class HealthBars : public CreatureTest {};

TEST_F(HealthBars, AnAnimalsBarStartsAtItsHealthAndFacesTheCamera) {
  Build();
  GameObject* cam = GameObject::Create("MainCamera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  cam->transform().SetPosition({0, 2, -20});
  GameObject* zebra = GameObject::Create("Zebra");
  zebra->transform().SetPosition({0, 2, 0});
  auto* zebraHealth = zebra->AddComponent<Tarv_Health>();
  GameObject* bar = GameObject::Create("Bar", zebra);
  Image* fill = GameObject::Create("Fill", bar)->AddComponent<Image>();
  fill->fillMethod = FillMethod::Horizontal;
  auto* healthBar = bar->AddComponent<HealthBar>();
  Run(0.02);
  zebraHealth->HitPoints = 30;
  Mark();
  RunTo(0.06);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
  RunTo(0.14);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f);
  EXPECT_EQ(healthBar->healthBar.get(), fill);
  // Read from behind its forward, like a screen canvas: it looks the way the camera looks.
  EXPECT_NEAR(bar->transform().forward().z, 1.0f, 1e-4f);
}

TEST_F(HealthBars, ABarOutOfViewWaitsAndTurnsOnceTheCameraSeesIt) {
  Build();
  GameObject* cam = GameObject::Create("MainCamera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>()->farClipPlane = 100.0f;
  cam->transform().SetPosition({0, 2, -20});  // looking along +Z
  auto barAt = [](const char* name, glm::vec3 at) {
    GameObject* animal = GameObject::Create(name);
    animal->transform().SetPosition(at);
    GameObject* bar = GameObject::Create("Bar", animal);
    bar->AddComponent<HealthBar>();
    return bar;
  };
  GameObject* ahead = barAt("Ahead", {0, 2, 0});
  GameObject* behind = barAt("Behind", {0, 2, -40});
  GameObject* edge = barAt("Edge", {10, 2, -21});  // its middle 1 m behind the camera's plane
  GameObject* past = barAt("Past", {0, 2, 200});   // beyond the far plane
  Run(0.05);
  EXPECT_NEAR(ahead->transform().forward().z, 1.0f, 1e-4f);
  EXPECT_NEAR(edge->transform().forward().x, 1.0f, 0.01f);
  EXPECT_EQ(behind->transform().rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(past->transform().rotation(), glm::quat(1, 0, 0, 0));

  cam->transform().SetEulerAngles({0, 180, 0});  // now looking along -Z
  Run(0.05);
  EXPECT_NEAR(behind->transform().forward().z, -1.0f, 1e-4f);
}

// Beyond its world canvas's draw range a bar is not drawn, so it waits there as it does out of
// view; brought within the range by any means it faces the camera in that same frame.
TEST_F(HealthBars, ABarBeyondItsPanelsDrawRangeWaitsUntilItComesWithinIt) {
  Build();
  GameObject* cam = GameObject::Create("MainCamera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  cam->transform().SetPosition({0, 2, -20});  // looking along +Z
  GameObject* animal = GameObject::Create("Zebra");
  animal->transform().SetPosition({20, 2, 60});  // 85 m off, well in view
  GameObject* panel = GameObject::Create("Panel", animal);
  panel->AddComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
  panel->AddComponent<WorldSpaceCanvas>()->drawRange = 40.0f;
  panel->AddComponent<HealthBar>();
  Run(0.05);
  EXPECT_EQ(panel->transform().rotation(), glm::quat(1, 0, 0, 0));
  animal->transform().SetPosition({20, 2, 0});  // a teleport to 28 m
  Run(1.0 / 60);
  const glm::vec3 toBar = glm::normalize(glm::vec3(20, 0, 20));
  EXPECT_NEAR(glm::dot(panel->transform().forward(), toBar), 1.0f, 1e-4f);
}

// A bar that faces the camera is left alone until something changes what facing it means: the
// camera moving, its animal walking or turning on the spot (the bar stays where it is, but its
// parent's turn carries it round), the bar moving to another animal, or anything else setting
// its rotation.
TEST_F(HealthBars, AStillBarFacesTheCameraAgainAfterEitherOfThemMoves) {
  Build();
  GameObject* cam = GameObject::Create("MainCamera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  cam->transform().SetPosition({0, 2, -20});
  GameObject* animal = GameObject::Create("Zebra");
  animal->transform().SetPosition({0, 2, 0});
  GameObject* bar = GameObject::Create("Bar", animal);
  bar->AddComponent<HealthBar>();
  const auto facesCamera = [&] {
    const glm::vec3 fromCamera = glm::normalize(bar->transform().position() - cam->transform().position());
    return glm::dot(bar->transform().forward(), fromCamera) > 0.9999f;
  };
  Run(0.05);
  EXPECT_TRUE(facesCamera());

  cam->transform().SetPosition({8, 2, -18});
  Run(0.05);
  EXPECT_TRUE(facesCamera()) << "after the camera moved";

  animal->transform().SetRotation(glm::angleAxis(glm::radians(70.0f), glm::vec3(0, 1, 0)));
  Run(0.05);
  EXPECT_TRUE(facesCamera()) << "after its animal turned on the spot";

  animal->transform().SetPosition({-9, 2, 4});
  Run(0.05);
  EXPECT_TRUE(facesCamera()) << "after its animal walked";

  GameObject* other = GameObject::Create("Gnu");
  other->transform().SetPositionAndRotation({7, 2, 3}, glm::angleAxis(glm::radians(-40.0f), glm::vec3(0, 1, 0)));
  bar->SetParent(other, false);  // its local place kept: it lands beside the new animal
  Run(0.05);
  EXPECT_TRUE(facesCamera()) << "after it moved to another animal";

  bar->transform().SetRotation(glm::quat(1, 0, 0, 0));
  Run(0.05);
  EXPECT_TRUE(facesCamera()) << "after its rotation was set from outside";
}

TEST_F(HealthBars, TheHudBarShowsAHealAboveTheMaximumAsFullAndNeverTurns) {
  Build();
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* bar = GameObject::Create("HudBar", canvas);
  Image* fill = GameObject::Create("Fill", bar)->AddComponent<Image>();
  fill->fillMethod = FillMethod::Horizontal;
  auto* hudBar = bar->AddComponent<HealthBar>();  // not marked as the player's: it lies on the screen
  GameObject* cam = GameObject::Create("MainCamera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  cam->transform().SetPosition({5, 5, 5});
  Run(0.2);
  EXPECT_EQ(bar->transform().rotation(), glm::quat(1, 0, 0, 0));
  health->HitPoints = 120;
  hudBar->UpdateHealthBar(*health);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
  health->HitPoints = 40;
  hudBar->UpdateHealthBar(*health);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.4f);
}

}  // namespace
}  // namespace wr::test
