// What the cameras see: the test the floating bars and the animals' poses use to skip their work
// out of view.

#include <gtest/gtest.h>

#include "../support/EngineFixture.hpp"
#include "creature/CameraView.hpp"
#include "platform/GameObject.hpp"
#include "platform/render/Camera.hpp"

namespace wr::test {
namespace {

class CameraViewTest : public EngineTest {
 protected:
  // The tag decides whether the camera counts as the main one. Yaw turns it about the vertical
  // axis: 0 looks along +Z and 180 along -Z.
  Camera* MakeCamera(const char* tag, glm::vec3 at, float yawDegrees) {
    GameObject* o = GameObject::Create("Cam");
    o->tag = tag;
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles({0, yawDegrees, 0});
    Camera* cam = o->AddComponent<Camera>();
    // The far plane is set outright because the cases at 102 and 150 are placed around it.
    cam->farClipPlane = 100.0f;
    return cam;
  }
};

TEST_F(CameraViewTest, APointShowsInsideTheFrustumOrWithinTheMarginOfIt) {
  MakeCamera("MainCamera", {0, 0, 0}, 0);  // looking along +Z
  // A frame has to run after the cameras are made or moved, since the view is measured once per
  // frame.
  engine.Frame(0.02);
  struct Case {
    const char* what;
    glm::vec3 point;
    // How far outside the frustum a point may lie and still count as seen, in world units.
    float margin;
    bool seen;
  };
  // The margin applies to the near side as well as the far: a point 1 behind the camera shows with
  // a margin of 2, and one 2 past the far plane at 100 shows with a margin of 3.
  const Case cases[] = {
      {"ahead", {0, 0, 10}, 0, true},
      {"behind", {0, 0, -10}, 1, false},
      {"behind, within the margin of the camera's plane", {8, 0, -1}, 2, true},
      {"beyond the far plane", {0, 0, 150}, 3, false},
      {"past the far plane by less than the margin", {0, 0, 102}, 3, true},
      {"far out to the side", {80, 0, 10}, 3, false},
      {"high above", {0, 60, 20}, 3, false},
      {"just outside the side plane, within the margin", {0, 12.5f, 20}, 3, true},
  };
  const CameraView& view = CameraView::ThisFrame();
  for (const Case& c : cases) {
    // With a single camera, which is also the main one, both questions must give the same answer.
    EXPECT_EQ(view.AnySees(c.point, c.margin), c.seen) << c.what;
    EXPECT_EQ(view.MainSees(c.point, c.margin), c.seen) << c.what;
  }
}

TEST_F(CameraViewTest, AnyCameraCountsButOnlyTheMainOneIsMainAndMovesShowTheNextFrame) {
  MakeCamera("MainCamera", {0, 0, 0}, 0);
  // It stands where the main camera does but faces the other way, so the point at z = -20 is
  // behind one and ahead of the other.
  Camera* back = MakeCamera("Untagged", {0, 0, 0}, 180);  // looking along -Z
  engine.Frame(0.02);
  const glm::vec3 behindMain{0, 0, -20};
  EXPECT_TRUE(CameraView::ThisFrame().AnySees(behindMain, 0));
  EXPECT_FALSE(CameraView::ThisFrame().MainSees(behindMain, 0));
  EXPECT_EQ(CameraView::ThisFrame().mainPosition(), glm::vec3(0.0f));

  // Both cameras now look along +Z, which leaves nobody to see the point behind them.
  back->transform().SetEulerAngles({0, 0, 0});
  engine.Frame(0.02);
  EXPECT_FALSE(CameraView::ThisFrame().AnySees(behindMain, 0)) << "measured again in the new frame";
  back->SetEnabled(false);
  // The disabled camera now carries the main tag too. The first one is still enabled with the same
  // tag, so a main camera must still be found.
  back->gameObject().tag = "MainCamera";
  engine.Frame(0.02);
  EXPECT_TRUE(CameraView::ThisFrame().hasMain());
}

}  // namespace
}  // namespace wr::test
