// Pointer routing: the topmost element takes the press; hidden, covered, non-interactable,
// disabled and group-blocked buttons ignore it; a click is a press and release on one button;
// the draw list shows the same order with the tints.

#include <ostream>
#include <vector>

#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"
#include "ui/UiFixture.hpp"

namespace wr::test {
namespace {

class UiPointer : public UiTest {
 protected:
  UiPointer() {
    canvas = MakeCanvas("Canvas");
    under = MakeButton(canvas, "Under", 100, 100, 200, 100, &underClicks);
  }
  GameObject* canvas;
  Button* under;
  int underClicks = 0;
  const glm::vec2 inside{150, 150};  // inside Under (one unit per pixel at the reference size)
};

TEST_F(UiPointer, LaterSiblingsAndChildrenAreOnTop) {
  int overClicks = 0, childClicks = 0;
  Button* over = MakeButton(canvas, "Over", 120, 120, 200, 100, &overClicks);
  Click(inside);
  EXPECT_EQ(overClicks, 1);
  EXPECT_EQ(underClicks, 0);

  MakeButton(&over->gameObject(), "Child", 10, 10, 50, 50, &childClicks);
  Click({140, 140});  // inside the child, which lies inside Over
  EXPECT_EQ(childClicks, 1);
  EXPECT_EQ(overClicks, 1);

  // A text label on a button passes the press on to the button it belongs to.
  GameObject* label = Box(&over->gameObject(), "Label", 100, 50, 90, 40);
  label->AddComponent<Text>()->SetText("Play");
  Click({250, 190});
  EXPECT_EQ(overClicks, 2);
  EXPECT_EQ(ui.Raycast({250, 190}).graphic, label->GetComponent<Text>());
}

TEST_F(UiPointer, HigherSortingOrderWinsThenTheCanvasActivatedLater) {
  int topClicks = 0, lateClicks = 0;
  // Made before Canvas but sorted above it.
  GameObject* overlay = MakeCanvas("Overlay", 5);
  MakeButton(overlay, "Top", 100, 100, 200, 100, &topClicks);
  Click(inside);
  EXPECT_EQ(topClicks, 1);
  EXPECT_EQ(underClicks, 0);

  overlay->SetActive(false);
  GameObject* late = MakeCanvas("Late", 0);
  MakeButton(late, "LateButton", 100, 100, 200, 100, &lateClicks);
  Click(inside);
  EXPECT_EQ(lateClicks, 1);
  EXPECT_EQ(underClicks, 0);
}

// Things in front of (or about) a button, and whether a press reaches the button beneath.
struct BlockCase {
  const char* what;
  void (*setup)(Button& front, GameObject& frontObject);
  bool frontClicked;  // the covering button fires
  bool underClicked;  // the press falls through to Under
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.what; }

class UiBlocking : public UiPointer, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(UiBlocking, PressGoesWhereItShould) {
  const BlockCase& c = GetParam();
  int frontClicks = 0;
  Button* front = MakeButton(canvas, "Front", 100, 100, 200, 100, &frontClicks);
  c.setup(*front, front->gameObject());
  Click(inside);
  EXPECT_EQ(frontClicks, c.frontClicked ? 1 : 0) << c.what;
  EXPECT_EQ(underClicks, c.underClicked ? 1 : 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiBlocking,
    ::testing::Values(
        BlockCase{"plain", [](Button&, GameObject&) {}, true, false},
        BlockCase{"hidden", [](Button&, GameObject& o) { o.SetActive(false); }, false, true},
        BlockCase{"not interactable swallows", [](Button& b, GameObject&) { b.interactable = false; }, false, false},
        BlockCase{"disabled button, image still covers", [](Button& b, GameObject&) { b.SetEnabled(false); }, false, false},
        BlockCase{"no raycast target", [](Button&, GameObject& o) { o.GetComponent<Image>()->raycastTarget = false; },
                  false, true},
        BlockCase{"image switched off", [](Button&, GameObject& o) { o.GetComponent<Image>()->SetEnabled(false); },
                  false, true},
        BlockCase{"group not interactable", [](Button&, GameObject& o) { o.AddComponent<CanvasGroup>()->interactable = false; },
                  false, false},
        BlockCase{"group lets the pointer through",
                  [](Button&, GameObject& o) { o.AddComponent<CanvasGroup>()->blocksRaycasts = false; }, false, true},
        BlockCase{"invisible group still takes it", [](Button&, GameObject& o) { o.AddComponent<CanvasGroup>()->alpha = 0; },
                  true, false},
        BlockCase{"disabled group has no say",
                  [](Button&, GameObject& o) {
                    auto* g = o.AddComponent<CanvasGroup>();
                    g->blocksRaycasts = false;
                    g->SetEnabled(false);
                  },
                  true, false}),
    [](const auto& testCase) {
      std::string n = testCase.param.what;
      for (char& ch : n)
        if (ch == ' ' || ch == ',') ch = '_';
      return n;
    });

TEST_F(UiPointer, PlainImageInFrontCoversTheButton) {
  Picture(canvas, "Curtain", 0, 0, 1920, 1080);
  Click(inside);
  EXPECT_EQ(underClicks, 0);
  EXPECT_EQ(ui.Raycast(inside).target, nullptr);
}

TEST_F(UiPointer, TurnedElementsTakeThePointerInsideTheirTurnedRectangle) {
  // A wheel centred at (900, 400), with a segment button out on its right-hand side.
  GameObject* wheel = Box(canvas, "Wheel", 900, 400, 400, 400);
  wheel->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  int segmentClicks = 0;
  Button* segment = MakeButton(wheel, "Segment", 300, 150, 100, 100, &segmentClicks);
  EXPECT_EQ(ui.Raycast({1050, 400}).target, segment);  // 150 right of the wheel's centre

  wheel->transform().SetLocalEulerAngles({0, 0, 90});  // counter-clockwise: the segment goes to the top
  const Rect r = segment->gameObject().GetComponent<RectTransform>()->screenRect();
  EXPECT_NEAR(r.center().x, 900, 1e-3f);
  EXPECT_NEAR(r.center().y, 550, 1e-3f);
  EXPECT_EQ(ui.Raycast({1050, 400}).target, nullptr);
  Click({900, 550});
  EXPECT_EQ(segmentClicks, 1);
}

TEST_F(UiPointer, GroupFlagsReachDownTheTree) {
  GameObject* panel = Box(canvas, "Panel", 0, 0, 1920, 1080);
  auto* group = panel->AddComponent<CanvasGroup>();
  int inner = 0;
  Button* b = MakeButton(panel, "Inner", 500, 500, 100, 100, &inner);
  group->interactable = false;
  EXPECT_FALSE(b->IsInteractable());
  Click({550, 550});
  EXPECT_EQ(inner, 0);
  group->interactable = true;
  Click({550, 550});
  EXPECT_EQ(inner, 1);
}

TEST_F(UiPointer, ClickNeedsPressAndReleaseOnTheSameButton) {
  int otherClicks = 0;
  MakeButton(canvas, "Other", 400, 100, 100, 100, &otherClicks);
  Down(inside);
  Up({450, 150});
  Down({450, 150});
  Up(inside);
  EXPECT_EQ(underClicks + otherClicks, 0);

  // Sliding off and back before letting go still clicks.
  Down(inside);
  Move({450, 150});
  Move(inside);
  Up(inside);
  EXPECT_EQ(underClicks, 1);

  // Hidden between press and release: no click, and nothing is left held.
  Down(inside);
  under->gameObject().SetActive(false);
  Up(inside);
  under->gameObject().SetActive(true);
  EXPECT_EQ(underClicks, 1);
  EXPECT_FALSE(under->pressed());

  // The same button can be clicked again from a listener's point of view: listeners run in order
  // and may switch the button off as they go.
  std::vector<int> order;
  under->onClick.AddListener([&] { order.push_back(1); under->gameObject().SetActive(false); });
  under->onClick.AddListener([&] { order.push_back(2); });
  Click(inside);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(UiPointer, DrawListIsTheHitOrderWithTintsAndGroupAlpha) {
  GameObject* panel = Box(canvas, "Panel", 0, 0, 1920, 1080);
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Button* front = MakeButton(panel, "Front", 100, 100, 200, 100, nullptr);
  front->gameObject().GetComponent<Image>()->color = {1, 0, 0, 1};

  std::vector<UiDrawItem> items;
  ui.BuildDrawList(items);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].graphic, under->gameObject().GetComponent<Image>());
  EXPECT_EQ(items[1].graphic, front->gameObject().GetComponent<Image>());
  EXPECT_EQ(items[1].color, (Color{1, 0, 0, 0.5f}));

  Down(inside);
  ui.BuildDrawList(items);
  EXPECT_EQ(items[1].color, (Color{0.784f, 0, 0, 0.5f}));
  Up(inside);

  front->interactable = false;
  ui.BuildDrawList(items);
  EXPECT_EQ(items[1].color, (Color{0.784f, 0, 0, 0.25f}));
}

}  // namespace
}  // namespace wr::test
