// Objective markers: margins, where the icon goes for targets in view, behind and above, the
// distance label and the fading.

#include <cmath>

#include <gtest/gtest.h>

#include "platform/Log.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Text.hpp"
#include "wildlife/WayPoint.hpp"
#include "wildlife_fixture.hpp"

namespace wr::test {
namespace {

// Builds a camera, a player, a target and a canvas holding one 60 by 60 icon, then checks where
// the marker puts that icon as the target moves. No frame runs during setup, so each test places
// its target first and then steps the engine with Steps or Run. Results are read back from the
// icon's screen position, ClampDirection, the arrow and the group's alpha. ClampDirection is -1
// for a target in view, otherwise the angle in degrees of the edge the icon is pinned to.
class Marker : public WildlifeTest {
 protected:
  void SetUp() override {
    BuildScope scope;
    GameObject* eye = GameObject::Create("Camera");
    cam = eye->AddComponent<Camera>();
    player = GameObject::Create("Player");
    target = GameObject::Create("Target");
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* root = GameObject::Create("Marker", canvas);
    root->AddComponent<RectTransform>()->Stretch();
    GameObject* icon = GameObject::Create("Icon", root);
    icon->AddComponent<RectTransform>()->Place({0, 0}, {60, 60}, {960, 540});
    w = root->AddComponent<WayPoint>();
    w->UIWayPoint = icon->AddComponent<Image>();
    w->DistanceTxt = GameObject::Create("Distance", icon)->AddComponent<Text>();
    w->Arrow = GameObject::Create("Arrow", icon);
    w->HideOnClamp = GameObject::Create("OnScreen", icon);
    w->Group = root->AddComponent<CanvasGroup>();
    w->cam = cam;
    w->Player = player;
    w->target = target;
    w->Hide_Range = 5;
    Ref<WayPoint> self = w;
    w->onClick().Add([self] { self->Clamping(); });
  }

  // In screen pixels, so it compares directly with WorldToScreenPoint and with the margins.
  glm::vec2 Icon() const { return w->UIWayPoint->gameObject().GetComponent<RectTransform>()->screenPosition(); }

  Camera* cam = nullptr;
  GameObject* player = nullptr;
  GameObject* target = nullptr;
  WayPoint* w = nullptr;
};

TEST_F(Marker, FixesItsMarginsFromTheIconAndTheScreenOnce) {
  Steps(1);
  EXPECT_EQ(w->minX, 60);
  // On a 1920 by 1080 screen the right margin is 1920 - 60 = 1860, while the top one is wider:
  // 1080 - 220 = 860.
  EXPECT_EQ(w->maxX, 1860);
  EXPECT_EQ(w->minY, 60);
  EXPECT_EQ(w->maxY, 860);
  for (const char* line : {"MinY60", "MaxY860", "MinX60", "MaxX1860"}) EXPECT_TRUE(Log::Contains(line)) << line;
  // A later resize must leave the margins alone, so maxX stays 1860 even on a screen 800 wide.
  Screen::SetSize(800, 600);
  Steps(1);
  EXPECT_EQ(w->maxX, 1860);
}

TEST_F(Marker, SitsOverATargetInViewAndShowsTheDistance) {
  target->transform().SetPosition({2, 0, 36.6f});
  Run(1);
  const glm::vec3 seen = cam->WorldToScreenPoint(target->transform().position());
  EXPECT_NEAR(Icon().x, seen.x, 0.5f);
  EXPECT_NEAR(Icon().y, seen.y, 0.5f);
  EXPECT_EQ(w->ClampDirection, -1);
  EXPECT_FALSE(w->Arrow->activeSelf());
  EXPECT_TRUE(w->HideOnClamp->activeSelf());
  // The distance is sqrt(4 + 36.6²), about 36.65, so the label must round to 37 rather than cut to
  // 36.
  EXPECT_EQ(w->DistanceTxt->text(), "37m");
}

TEST_F(Marker, ATargetBehindPinsToTheSideOppositeItsMirrorImage) {
  for (const float x : {-0.5f, 0.5f}) {
    target->transform().SetPosition({x, 0, -30});
    const bool mirroredLeft = cam->WorldToScreenPoint(target->transform().position()).x < 960;
    Run(1);
    EXPECT_EQ(w->ClampDirection, mirroredLeft ? 0 : 180) << x;
    // A pinned icon rests 2 pixels beyond its margin: 1862 on the right, 58 on the left.
    EXPECT_NEAR(Icon().x, mirroredLeft ? w->maxX + 2 : w->minX - 2, 0.5f) << x;
    EXPECT_TRUE(w->Arrow->activeSelf());
    EXPECT_FALSE(w->HideOnClamp->activeSelf());
    // Comparing the turned +X axis with the expected direction avoids depending on how the
    // rotation is expressed as angles.
    const glm::vec3 pointing = w->Arrow->transform().localRotation() * glm::vec3(1, 0, 0);
    const float a = glm::radians(w->ClampDirection);
    EXPECT_NEAR(glm::distance(pointing, glm::vec3(std::cos(a), std::sin(a), 0)), 0, 1e-4) << x;
  }
}

TEST_F(Marker, ATargetUnderTheTopBandPinsToTheTop) {
  target->transform().SetPosition({0, 9, 20});  // in view, within 220 pixels of the top edge
  const glm::vec3 seen = cam->WorldToScreenPoint(target->transform().position());
  ASSERT_GT(seen.y, 860);
  ASSERT_LT(seen.y, 1080);
  Run(1);
  EXPECT_EQ(w->ClampDirection, 90);
  EXPECT_NEAR(Icon().y, 862, 0.5f);
}

TEST_F(Marker, FadesInToNineTenthsAndOutWhenClose) {
  target->transform().SetPosition({0, 0, 30});
  w->Group->alpha = 0;
  Run(5);
  // The fade-in stops just past 0.9 and never reaches full opacity, hence the upper bound below.
  EXPECT_GE(w->Group->alpha, 0.9f);
  EXPECT_LT(w->Group->alpha, 0.95f);

  target->transform().SetPosition({60, 0, -2});  // off to the right: pinned with the arrow
  Run(1);
  ASSERT_EQ(w->ClampDirection, 0);
  // The distance is sqrt(1 + 9), about 3.2, under the Hide_Range of 5. Being in view would
  // otherwise set ClampDirection to -1, so the 0 checked below shows that a hidden marker stops
  // updating it.
  target->transform().SetPosition({1, 0, 3});  // within Hide_Range, in view
  Run(2);
  EXPECT_TRUE(w->isHide);
  EXPECT_LT(w->Group->alpha, 0.01f);
  EXPECT_EQ(w->ClampDirection, 0);  // the last visible frame's edge stays
  EXPECT_TRUE(w->Arrow->activeSelf());
}

}  // namespace
}  // namespace wr::test
