// Widget rules: slider range and whole numbers, input field limits and UTF-8 repair, the
// image fill, text layout by glyph metrics, and the touch stick and look area.

#include <string>
#include <vector>

#include "platform/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Joystick.hpp"
#include "platform/ui/LookArea.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Utf8.hpp"
#include "ui/UiFixture.hpp"

namespace wr::test {
namespace {

// ---- slider ----

class UiSlider : public UiTest {
 protected:
  // The slider exists before its fill is assigned. The listener appends each notified value to
  // changes, so a test can check both which values were sent and how often.
  UiSlider() {
    GameObject* canvas = MakeCanvas("Canvas");
    // The box runs from x 100 to 1100, so a pointer at x stands for (x - 100) / 1000 of the range.
    // The drag test below depends on these numbers.
    GameObject* o = Box(canvas, "Slider", 100, 100, 1000, 40);
    o->AddComponent<Image>();
    slider = o->AddComponent<Slider>();
    fill = Box(o, "Fill", 0, 0, 0, 0)->GetComponent<RectTransform>();
    fill->Stretch();
    slider->fillRect = fill;
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }
  Slider* slider;
  RectTransform* fill;
  std::vector<float> changes;
};

TEST_F(UiSlider, ValueStaysInRangeAndWhole) {
  struct Case {
    float min, max;
    bool whole;
    float in, out;
  };
  // The cases share one slider, so each starts from the value the last one left. A range given
  // backwards, 10 to 0, still accepts 5. With whole numbers in 0.5 to 2.5, 0.6 becomes 1 and 2.4
  // becomes 2, both still inside the ends.
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 2, 1},       {0, 1, false, -3, 0},
      {0, 10, true, 3.4f, 3},      {0, 10, true, 3.6f, 4},    {0, 10, true, 12, 10},
      {10, 0, false, 5, 5},        {0.5f, 2.5f, true, 0.6f, 1}, {0.5f, 2.5f, true, 2.4f, 2},
      {0, 1, false, 1e30f, 1},
  };
  for (const Case& c : cases) {
    slider->SetWholeNumbers(c.whole);
    slider->SetRange(c.min, c.max);
    slider->SetValue(c.in);
    EXPECT_FLOAT_EQ(slider->value(), c.out) << c.min << ".." << c.max << (c.whole ? " whole " : " ") << c.in;
    // This must hold for the 10 to 0 case too, so the slider may not report the ends in the order
    // they were given.
    EXPECT_LE(slider->minValue(), slider->maxValue());
  }
  const float before = slider->value();
  // NaN compares false with both ends, so a plain clamp would let it through. The slider has to
  // ignore it and keep the 1 left by the last case.
  slider->SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider->value(), before);
}

TEST_F(UiSlider, NotifiesOnlyRealChangesAndMovesItsFill) {
  // The fill was wired (stretched full) after the slider woke; its first frame puts it right.
  engine.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.0f);
  slider->SetValue(0.5f);
  slider->SetValue(0.5f);
  // Repeating 0.5 notifies nobody, and this silent 0.75 moves the fill without reaching the
  // listener, so changes holds a single 0.5.
  slider->SetValueWithoutNotify(0.75f);
  EXPECT_EQ(changes, (std::vector<float>{0.5f}));
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.75f);
  EXPECT_FLOAT_EQ(fill->anchorMin.x, 0.0f);

  // Dragging along it sets the value from where the pointer is.
  Down({350, 120});
  // The press at x 350 has already set (350 - 100) / 1000 = 0.25, and this move sets 0.75. The
  // release at the same spot adds no further notification.
  Move({850, 120});
  Up({850, 120});
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  EXPECT_EQ(changes, (std::vector<float>{0.5f, 0.25f, 0.75f}));

  slider->interactable = false;
  // x 100 is the slider's left end, so a press that got through would set 0.
  Down({100, 120});
  Up({100, 120});
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
}

// ---- input field ----

class UiInputField : public UiTest {
 protected:
  UiInputField() {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* o = Box(canvas, "Name", 100, 100, 600, 80);
    o->AddComponent<Image>();
    field = o->AddComponent<InputField>();
    shown = Box(o, "Text", 0, 0, 600, 80)->AddComponent<Text>();
    // The text covers the whole field, so it is left out of pointer hits and the click goes to the
    // field itself.
    shown->raycastTarget = false;
    hint = Box(o, "Placeholder", 0, 0, 600, 80);
    field->textComponent = shown;
    field->placeholder = hint;
    field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
  }
  InputField* field;
  Text* shown;
  GameObject* hint;
  std::vector<std::string> ended;
};

TEST(Utf8, InvalidSequencesAreFoundAndReplaced) {
  struct Case {
    std::string in;
    // A byte offset, not a character index; npos means the whole string is valid.
    std::size_t firstBad;
    std::string repaired;
  };
  const std::string fffd = "\xEF\xBF\xBD";
  // E2 82 is a good start that lacks its last byte, so it gets one replacement mark. C0 AF, ED A0
  // and F4 90 cannot begin a character at all, so there each byte gets its own mark.
  const Case cases[] = {
      {"plain", std::string::npos, "plain"},
      {"h\xC3\xA9llo \xF0\x9F\xA6\x81", std::string::npos, "h\xC3\xA9llo \xF0\x9F\xA6\x81"},
      {"a\xC3", 1, "a" + fffd},                      // cut short at the end
      {"\xC0\xAF!", 0, fffd + fffd + "!"},           // overlong slash
      {"x\xED\xA0\x80y", 1, "x" + fffd + fffd + fffd + "y"},  // a surrogate
      {"\xF4\x90\x80\x80", 0, fffd + fffd + fffd + fffd},     // above U+10FFFF
      {"\xE2\x82z", 0, fffd + "z"},                  // one broken sequence, one replacement
      {"\xFF", 0, fffd},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8::FirstInvalid(c.in), c.firstBad) << c.in;
    EXPECT_EQ(utf8::Repair(c.in), c.repaired) << c.in;
    EXPECT_TRUE(utf8::IsValid(utf8::Repair(c.in)));
  }
}

TEST_F(UiInputField, LimitCountsCodePointsAndBrokenTextIsRepaired) {
  field->SetCharacterLimit(5);
  field->SetText("h\xC3\xA9llo w\xC3\xB6rld");
  // The accented letter takes two bytes, so these five code points are six bytes. A limit counted
  // in bytes would have lost the last letter.
  EXPECT_EQ(field->text(), "h\xC3\xA9llo");
  field->SetText("\xF0\x9F\xA6\x81\xF0\x9F\xA6\x81\xF0\x9F\xA6\x81\xF0\x9F\xA6\x81\xF0\x9F\xA6\x81\xF0\x9F\xA6\x81");
  EXPECT_EQ(utf8::Length(field->text()), 5u);
  EXPECT_EQ(field->text().size(), 20u);

  // Zero means no limit, so all four code points below stay. C3 needs a continuation byte and "o"
  // is not one, so only C3 is replaced and the "o" survives.
  field->SetCharacterLimit(0);
  field->SetText("Le\xC3o");
  EXPECT_EQ(field->text(), "Le\xEF\xBF\xBDo");
  EXPECT_EQ(shown->text(), field->text());
  shown->SetText("\xE2\x82");
  EXPECT_TRUE(utf8::IsValid(shown->text()));
}

TEST_F(UiInputField, ClickEditsTypingReplacesReturnEnds) {
  field->SetText("Old");
  EXPECT_FALSE(hint->activeSelf());
  // The click selects the whole text, which is why the first typed piece replaces "Old" instead of
  // adding to it.
  Click({200, 120});
  ASSERT_TRUE(field->isFocused());
  ui.QueueText("Lio");
  ui.QueueText("n\n\x01");  // control characters are not typed
  // Text and keys take effect in the order they were queued: Backspace turns "Lion" into "Lio"
  // before the accented letter arrives, and Submit comes last.
  ui.QueueKey(UiKey::Backspace);
  ui.QueueText("\xC3\xA9");
  ui.QueueKey(UiKey::Submit);
  ui.Flush();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "Lio\xC3\xA9");
  EXPECT_EQ(ended, (std::vector<std::string>{"Lio\xC3\xA9"}));

  // Typing with the whole text selected, then a click elsewhere ends the edit too.
  field->SetCharacterLimit(3);
  Click({200, 120});
  ui.QueueText("Leopard");
  ui.Flush();
  EXPECT_EQ(field->text(), "Leo");
  // This point lies outside the field, which spans x 100 to 700 and y 100 to 180. Focus is lost,
  // so the "x" queued next must go nowhere.
  Click({1500, 900});
  EXPECT_EQ(ended.back(), "Leo");
  ui.QueueText("x");
  ui.Flush();
  EXPECT_EQ(field->text(), "Leo");

  // Escape puts back what the edit started with.
  Click({200, 120});
  ui.QueueText("Tiger");
  ui.QueueKey(UiKey::Cancel);
  ui.Flush();
  EXPECT_EQ(field->text(), "Leo");
  EXPECT_FALSE(field->isFocused());

  field->SetText("");
  EXPECT_TRUE(hint->activeSelf());
  field->interactable = false;
  Click({200, 120});
  EXPECT_FALSE(field->isFocused());
}

// ---- image, text ----

TEST_F(UiTest, FillAmountIsClampedAndTheFillIsKept) {
  Image* bar = Picture(MakeCanvas("Canvas"), "Bar", 0, 0, 100, 10);
  bar->fillMethod = FillMethod::Radial360;
  bar->fillOrigin = 2;
  bar->fillClockwise = false;
  bar->SetFillAmount(0.3f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.3f);
  bar->SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
  // NaN leaves the amount at the 1.0 set just before, as with the slider's value.
  bar->SetFillAmount(std::nanf(""));
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
  // The lower end is tried under another fill method, so the clamp may not depend on the radial
  // one.
  bar->fillMethod = FillMethod::Horizontal;
  bar->SetFillAmount(-1);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
}

TEST(UiText, MeasuresWithTheInstalledFaces) {
  // Both faces are asserted first, because the widths below mean nothing without them. A failure
  // prints the path that was tried.
  ASSERT_TRUE(Fonts::Loaded(FontFace::Body)) << Fonts::PathOf(FontFace::Body);
  ASSERT_TRUE(Fonts::Loaded(FontFace::Title)) << Fonts::PathOf(FontFace::Title);
  const float body = Fonts::Advance(FontFace::Body, U'W', 40);
  EXPECT_GT(body, 20);
  EXPECT_LT(body, 60);
  EXPECT_NE(body, Fonts::Advance(FontFace::Title, U'W', 40));
  EXPECT_FLOAT_EQ(Fonts::Advance(FontFace::Body, U'W', 80), 2 * body);
  EXPECT_GT(Fonts::Metrics(FontFace::Body, 40).lineHeight, 40);
}

TEST(UiText, WrapsAtSpacesBreaksLongWordsAlignsAndTruncates) {
  TextStyle st;
  st.fontSize = 20;
  const std::string sentence = " Bring Your Mate Home  ";
  // With overflow in both directions the {0, 0} box sets no limit, so this is the sentence's width
  // on one line, the yardstick for the wrapping below.
  const float full = Text::LayoutIn(sentence, {st.font, 20, 1, TextAnchor::UpperLeft, HorizontalWrap::Overflow,
                                               VerticalWrap::Overflow},
                                    {0, 0})
                         .width;
  const TextLayout wrapped = Text::LayoutIn(sentence, st, {full * 0.6f, 1000});
  ASSERT_GE(wrapped.lines.size(), 2u);
  for (const TextLine& l : wrapped.lines) EXPECT_LE(l.width, full * 0.6f + 1e-3f);

  const TextLayout word = Text::LayoutIn("Aaaaaaaaaaaaaaaaaaaa", st, {60, 1000});
  ASSERT_GE(word.lines.size(), 3u);
  std::size_t bytes = 0;
  for (const TextLine& l : word.lines) bytes += l.length;
  // The word has no spaces and must be split inside. The line lengths adding up to its 20 bytes
  // shows that no letter was lost or repeated.
  EXPECT_EQ(bytes, 20u);

  st.alignment = TextAnchor::MiddleCenter;
  const TextLayout centred = Text::LayoutIn("Go", st, {400, 100});
  ASSERT_EQ(centred.lines.size(), 1u);
  EXPECT_NEAR(centred.lines[0].x, (400 - centred.lines[0].width) / 2, 1e-3f);

  st.alignment = TextAnchor::UpperLeft;
  // Two and a half line heights hold two whole lines, so the third is dropped.
  const TextLayout two = Text::LayoutIn("one\ntwo\nthree", st, {400, wrapped.lineHeight * 2.5f});
  ASSERT_EQ(two.lines.size(), 2u);
  // Y grows upwards, so the first line has the larger baseline.
  EXPECT_GT(two.lines[0].baseline, two.lines[1].baseline);
}

// ---- touch controls ----

TEST_F(UiTest, JoystickWritesMovementAxesInsideTheUnitCircle) {
  GameObject* canvas = MakeCanvas("Canvas");
  // The stick's centre is (200, 200) and its radius 100, so a pointer at x 250 gives 50 / 100 =
  // 0.5.
  GameObject* o = Box(canvas, "JoyStick", 100, 100, 200, 200);
  o->AddComponent<Image>();
  auto* stick = o->AddComponent<Joystick>();
  auto* knob = Box(o, "Knob", 75, 75, 50, 50)->GetComponent<RectTransform>();
  knob->Place({0.5f, 0.5f}, {50, 50});
  stick->handle = knob;

  Down({200, 200});
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
  Move({250, 200});
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(knob->anchoredPosition.x, 50);
  Move({200, 0});  // beyond the rim: full deflection, straight down
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0, 1e-6);
  Up({200, 0});
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);

  // Controls hidden while held: the stick lets go.
  Down({300 - 1, 200});
  // The press alone deflects the stick, by 99 / 100, without any move.
  EXPECT_GT(Input::GetAxis("Horizontal"), 0.9f);
  o->SetActive(false);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_EQ(stick->value(), glm::vec2(0.0f));
}

TEST_F(UiTest, LookAreaTurnsDragsIntoMouseAxesWhileTheStickIsHeld) {
  Screen::SetSize(960, 540);  // half the reference size: a pixel is two canvas units
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* look = Box(canvas, "Look", 960, 0, 960, 1080);
  // A fully transparent image still takes the pointer, so the look area works without being seen.
  look->AddComponent<Image>()->color = Color::Clear();
  look->AddComponent<LookArea>()->sensitivity = 0.1f;
  GameObject* stick = Box(canvas, "JoyStick", 0, 0, 400, 400);
  stick->AddComponent<Image>();
  stick->AddComponent<Joystick>();

  Down({100, 100}, 1);       // one finger on the stick
  Move({150, 100}, 1);
  Down({700, 200}, 2);       // another drags across the look area
  Move({710, 195}, 2);
  // 10 pixels are 20 canvas units, times 0.1 gives 2; 5 pixels down give -1. The stick's radius is
  // 100 pixels here, so its finger's 50 pixels still read 0.5.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);

  Up({710, 195}, 2);
  Up({150, 100}, 1);

  // Two fingers on the look area pinch: spreading them zooms in and turns nothing.
  Input::BeginFrame();
  Down({600, 300}, 3);
  Down({700, 300}, 4);
  Move({750, 300}, 4);  // 50 pixels further apart: 100 canvas units
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 100 * look->GetComponent<LookArea>()->pinchSensitivity);
  // Taken as a plain drag, the same 50 pixels would have turned the view by 10.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
  Up({750, 300}, 4);
  Move({610, 300}, 3);  // one finger left: it looks again
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
  Up({610, 300}, 3);

  // A touch area with nothing to take the pointer says so when it starts.
  Box(canvas, "Bare", 0, 0, 100, 100)->AddComponent<LookArea>();
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(Log::Contains("LookArea on 'Canvas/Bare' has no graphic that takes the pointer"));
  EXPECT_FALSE(Log::Contains("'Canvas/Look' has no graphic"));
}

}  // namespace
}  // namespace wr::test
