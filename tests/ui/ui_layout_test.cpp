// Layout: anchors, pivot, size and offset inside the parent, the canvas scale at other screen
// sizes, and the transform scale of a branch.

#include <cmath>
#include <ostream>
#include <vector>

#include "ui/UiFixture.hpp"

namespace wr::test {
namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.min.x, x, 1e-3f);
  EXPECT_NEAR(r.min.y, y, 1e-3f);
  EXPECT_NEAR(r.size.x, w, 1e-3f);
  EXPECT_NEAR(r.size.y, h, 1e-3f);
}

struct LayoutCase {
  const char* what;
  int screenW, screenH;
  float match;                   // canvas matchWidthOrHeight
  glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
  float x, y, w, h;              // expected screen rectangle
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

class UiLayout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(UiLayout, ScreenRectangle) {
  const LayoutCase& c = GetParam();
  Screen::SetSize(c.screenW, c.screenH);
  GameObject* canvas = MakeCanvas("Canvas");
  canvas->GetComponent<Canvas>()->matchWidthOrHeight = c.match;
  auto* rt = GameObject::Create("E", canvas)->AddComponent<RectTransform>();
  rt->anchorMin = c.anchorMin;
  rt->anchorMax = c.anchorMax;
  rt->pivot = c.pivot;
  rt->sizeDelta = c.sizeDelta;
  rt->anchoredPosition = c.position;
  ExpectRect(rt->screenRect(), c.x, c.y, c.w, c.h);
}

INSTANTIATE_TEST_SUITE_P(
    AnchorsAndScreens, UiLayout,
    ::testing::Values(
        // Centred box at the reference size, then at half the size: the same share of the screen.
        LayoutCase{"centre", 1920, 1080, 0, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {0, 0}, 860, 490, 200, 100},
        LayoutCase{"centre half", 960, 540, 0, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {0, 0}, 430, 245, 100, 50},
        // Pinned 10 units in from the top-right corner by a top-right pivot.
        LayoutCase{"corner", 1920, 1080, 0, {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, 1810, 1020, 100, 50},
        // A squarer screen, matching width: units shrink to 2/3 and the canvas grows taller.
        LayoutCase{"corner by width", 1280, 1080, 0, {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, 1280 - 110 * 2 / 3.f,
                   1080 - 60 * 2 / 3.f, 100 * 2 / 3.f, 50 * 2 / 3.f},
        // The same screen matching height: one unit per pixel, the canvas narrower.
        LayoutCase{"corner by height", 1280, 1080, 1, {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, 1170, 1020, 100, 50},
        // Stretched with insets: the margins scale, the box follows the screen.
        LayoutCase{"stretch", 1920, 1080, 0, {0, 0}, {1, 1}, {.5f, .5f}, {-40, -20}, {0, 0}, 20, 10, 1880, 1060},
        LayoutCase{"stretch half", 960, 540, 0, {0, 0}, {1, 1}, {.5f, .5f}, {-40, -20}, {0, 0}, 10, 5, 940, 530},
        // A bottom bar stretched across, 80 units high, lifted 5 by a bottom pivot.
        LayoutCase{"bar", 960, 540, 0, {0, 0}, {1, 0}, {.5f, 0}, {0, 80}, {0, 5}, 0, 2.5f, 960, 40},
        // Half way between width and height is a geometric blend of the two ratios.
        LayoutCase{"blend", 960, 1080, .5f, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0}, 0, 0, 100 / std::sqrt(2.f),
                   100 / std::sqrt(2.f)}),
    [](const auto& testCase) {
      std::string n = testCase.param.what;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(UiTest, ChildrenLayOutInTheirParentAndFollowItsScale) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* panel = Box(canvas, "Panel", 100, 100, 400, 200);
  auto* column = GameObject::Create("Column", panel)->AddComponent<RectTransform>();
  column->anchorMin = {0.5f, 0};
  column->anchorMax = {0.5f, 1};
  column->sizeDelta = {50, 0};
  ExpectRect(column->screenRect(), 275, 100, 50, 200);
  // An object without a RectTransform covers its parent.
  EXPECT_EQ(RectTransform::ScreenRectOf(*GameObject::Create("Plain", panel)), panel->GetComponent<RectTransform>()->screenRect());

  // The panel's pivot is its bottom-left corner, so doubling it grows up and to the right.
  panel->transform().SetLocalScale({2, 2, 1});
  ExpectRect(panel->GetComponent<RectTransform>()->screenRect(), 100, 100, 800, 400);
  ExpectRect(column->screenRect(), 450, 100, 100, 400);

  Screen::SetSize(960, 540);
  ExpectRect(column->screenRect(), 225, 50, 50, 200);
}

TEST_F(UiTest, ACompactCanvasGrowsOnlyOnShortScreens) {
  GameObject* root = MakeCanvas("Canvas");
  auto* canvas = root->GetComponent<Canvas>();
  canvas->matchWidthOrHeight = 1;
  canvas->compactHeight = 540;
  canvas->compactBoost = 1.2f;
  const struct {
    int w, h;
    float scale;
  } cases[] = {{1920, 1080, 1.0f}, {960, 540, 0.5f}, {800, 360, 1.2f / 3}};
  for (const auto& c : cases) {
    Screen::SetSize(c.w, c.h);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.w << " x " << c.h;
    EXPECT_NEAR(canvas->size().y * canvas->scaleFactor(), static_cast<float>(c.h), 1e-2f);
  }
}

TEST_F(UiTest, MarkersArePlacedAtScreenPixels) {
  Screen::SetSize(960, 540);
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* panel = Box(canvas, "Panel", 200, 100, 800, 600);
  auto* marker = GameObject::Create("Marker", panel)->AddComponent<RectTransform>();
  marker->Place({1, 1}, {64, 64});
  for (glm::vec2 px : {glm::vec2(100, 50), glm::vec2(0, 0), glm::vec2(959, 539)}) {
    marker->SetScreenPosition(px);
    EXPECT_NEAR(marker->screenPosition().x, px.x, 1e-3f);
    EXPECT_NEAR(marker->screenPosition().y, px.y, 1e-3f);
  }
  ExpectRect(marker->screenRect(), 959 - 32, 539 - 32, 32, 32);  // pivot at its top-right corner
}

TEST_F(UiTest, WorldSpaceCanvasesStayOffTheScreenList) {
  GameObject* over = MakeCanvas("HealthCanvas");
  auto* canvas = over->GetComponent<Canvas>();
  canvas->renderMode = CanvasRenderMode::WorldSpace;
  over->AddComponent<RectTransform>()->sizeDelta = {200, 20};  // pivot in the middle
  GameObject* bar = GameObject::Create("Bar", over);
  bar->AddComponent<RectTransform>()->Stretch();
  bar->AddComponent<Image>()->SetFillAmount(0.4f);

  std::vector<UiDrawItem> items;
  ui.BuildDrawList(items);
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(ui.Raycast({0, 0}).graphic, nullptr);
  UiSystem::AppendCanvas(*canvas, items);
  ASSERT_EQ(items.size(), 1u);
  ExpectRect(items[0].screenRect, -100, -10, 200, 20);  // in the canvas object's own units
}

}  // namespace
}  // namespace wr::test
