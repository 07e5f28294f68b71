// Flat triggers: the overlap tests, the enter reports of the 2D world, and the wheel's pointer
// ticking on its pegs.

#include "content/menu/MenuPanels.hpp"
#include "content/ui/UiKit.hpp"
#include "economy/SpinManager.hpp"
#include "economy/SpinWheel.hpp"
#include "economy/SpinWheelArrow.hpp"
#include "economy_fixture.hpp"
#include "platform/Behaviour.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/ui/RectTransform.hpp"

namespace wr::test {
namespace {

// Tests flat triggers in three stages: the overlap geometry on shapes placed by hand, the enter
// reports for two colliders on a canvas, and the pointer's ticks during a spin on the menu's
// wheel. Circle and Box fill in shapes for the geometry test and leave their plane at its default,
// while Counter is put beside a collider to count the reports it hears. In the canvas test a
// collider is moved through its anchored position, and a frame must follow before the world
// compares the shapes again.
PlacedShape2D Circle(glm::vec2 c, float r) {
  PlacedShape2D s;
  s.centre = c;
  s.radius = r;
  return s;
}

// half holds half the width and height, and a positive angle turns the box counter-clockwise.
PlacedShape2D Box(glm::vec2 c, glm::vec2 half, float degrees = 0) {
  PlacedShape2D s;
  s.shape = Shape2D::Box;
  s.centre = c;
  const float a = glm::radians(degrees);
  // u and v are the box's own axes after the turn; the corners go round it in order, starting from
  // -u, -v.
  const glm::vec2 u(std::cos(a), std::sin(a)), v(-std::sin(a), std::cos(a));
  s.corners = {c - u * half.x - v * half.y, c + u * half.x - v * half.y, c + u * half.x + v * half.y,
               c - u * half.x + v * half.y};
  return s;
}

TEST(Overlap2D, CirclesAndBoxesInOnePlane) {
  // The distance of 2 equals the sum of the radii.
  EXPECT_TRUE(Overlaps(Circle({0, 0}, 1), Circle({2, 0}, 1))) << "touching counts";
  EXPECT_FALSE(Overlaps(Circle({0, 0}, 1), Circle({2.1f, 0}, 1)));
  EXPECT_TRUE(Overlaps(Circle({0, 0}, 1), Box({1.9f, 0}, {1, 1})));
  // The box's nearest corner is (1.5, 1.5), about 2.12 from the centre and so outside the radius
  // of 1.
  EXPECT_FALSE(Overlaps(Circle({0, 0}, 1), Box({2.5f, 2.5f}, {1, 1})) ) << "corner gap";
  EXPECT_TRUE(Overlaps(Circle({0, 0}, 0.1f), Box({0, 0}, {3, 3}))) << "inside";
  // Turned by 45 degrees, the corner reaches 1.41 and passes the other box's edge at 1.3;
  // unturned, the side ends at 1.
  EXPECT_TRUE(Overlaps(Box({0, 0}, {1, 1}, 45), Box({2.3f, 0}, {1, 1}))) << "a turned corner reaches";
  EXPECT_FALSE(Overlaps(Box({0, 0}, {1, 1}), Box({2.3f, 0}, {1, 1})));
  PlacedShape2D other = Circle({0, 0}, 1);
  // Any address that differs from the default will do. It is no real Canvas and must not be
  // dereferenced.
  other.plane = reinterpret_cast<const Canvas*>(&other);  // another canvas
  EXPECT_FALSE(Overlaps(Circle({0, 0}, 1), other));
}

class Counter : public Behaviour {
 public:
  int entered = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++entered; }
};

class Trigger2D : public EconomyTest {};

TEST_F(Trigger2D, EachOverlapIsReportedOnceWhenItBegins) {
  GameObject* canvas = Canvas();
  GameObject* a = &ui::Element(canvas, "A", {0.5f, 0.5f}, {10, 10}, {0, 0})->gameObject();
  auto* shapeA = a->AddComponent<Collider2D>();
  shapeA->radius = 20;
  shapeA->isTrigger = true;
  auto* hitsA = a->AddComponent<Counter>();
  GameObject* b = &ui::Element(canvas, "B", {0.5f, 0.5f}, {10, 10}, {100, 0})->gameObject();
  auto* shapeB = b->AddComponent<Collider2D>();
  shapeB->radius = 20;
  auto* hitsB = b->AddComponent<Counter>();
  // The centres are 100 apart and the radii add up to 40, so nothing is reported.
  engine.Frame(0.02);
  EXPECT_EQ(hitsA->entered, 0);

  // Now 30 apart, which is within 40. The second frame below shows that a lasting overlap is not
  // reported again.
  b->GetComponent<RectTransform>()->anchoredPosition = {30, 0};
  engine.Frame(0.02);
  engine.Frame(0.02);
  EXPECT_EQ(hitsA->entered, 1);
  EXPECT_EQ(hitsB->entered, 1) << "both sides hear it";

  b->GetComponent<RectTransform>()->anchoredPosition = {100, 0};
  // The world has to see the shapes apart for a frame, or the return would count as the same
  // overlap.
  engine.Frame(0.02);
  b->GetComponent<RectTransform>()->anchoredPosition = {0, 0};
  hitsB->SetEnabled(false);
  engine.Frame(0.02);
  EXPECT_EQ(hitsA->entered, 2) << "left and came back";
  EXPECT_EQ(hitsB->entered, 1) << "a disabled behaviour hears nothing";

  shapeA->isTrigger = false;  // two solid shapes report nothing
  b->GetComponent<RectTransform>()->anchoredPosition = {100, 0};
  engine.Frame(0.02);
  b->GetComponent<RectTransform>()->anchoredPosition = {0, 0};
  engine.Frame(0.02);
  EXPECT_EQ(hitsA->entered, 2);
}

TEST_F(Trigger2D, ThePointerTicksOnThePegsWhileTheWheelTurns) {
  Wallet(0);
  GameObject* root = BuildSpinPanel(Canvas());
  Frames(1);
  auto* spin = root->GetComponent<SpinManager>();
  spin->OpenSpinPanel();
  Frames(1);
  GameObject* pointer = root->FindDescendant("Pointer");
  ASSERT_NE(pointer->GetComponent<SpinWheelArrow>(), nullptr);
  // Sits on the pointer's own object and hears the same enter reports as the arrow.
  auto* ticks = pointer->AddComponent<Counter>();
  spin->UseFreeSpin();
  SpinWheel* wheel = spin->_spinWheel.get();
  for (int i = 0; i < 15 * 60 && wheel->spinning; ++i) Frames(1);
  // At least three whole turns past eight pegs; a few may slip by at full speed.
  EXPECT_GE(ticks->entered, 16);
  // Eight pegs for each whole turn, plus up to one more turn to reach the prize: five turns allow
  // 48 ticks.
  EXPECT_LE(ticks->entered, wheel->randomTime * 8 + 8);
}

}  // namespace
}  // namespace wr::test
