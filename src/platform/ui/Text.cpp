/*
 * Splits a string into lines and places them in a box whose y axis points up. LayoutIn cuts the
 * text at newlines, BreakParagraph wraps each piece, and the finished lines are then measured,
 * truncated and aligned, in that order. Lines hold byte offsets into the text rather than copies,
 * so a layout is only meaningful together with the string it was made from.
 */
#include "platform/ui/Text.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Utf8.hpp"

namespace wr {

namespace {

// Breaks one paragraph (no newlines) into lines no wider than `maxWidth` when wrapping.
void BreakParagraph(std::string_view text, std::size_t from, std::size_t to, const TextStyle& st, float maxWidth,
                    std::vector<TextLine>& out) {
  const bool wrap = st.horizontalOverflow == HorizontalWrap::Wrap;
  std::size_t lineStart = from, spaceBegin = std::string_view::npos, spaceEnd = 0;
  float width = 0, widthBeforeSpace = 0, widthAfterSpace = 0;
  for (std::size_t pos = from; pos < to;) {
    std::size_t next = pos;
    const char32_t cp = utf8::Next(text, next);
    const float adv = Fonts::Advance(st.font, cp, st.fontSize);
    // Breaks before the glyph that would not fit. With glyphs 10 wide and a limit of 40, "aa bb"
    // overflows at the last b: "aa" is emitted with width 20, and the new line keeps 40 - 30 = 10
    // for the first b. The test repeats because the carried part may still be too wide. Requiring
    // pos > lineStart leaves at least one glyph on each line, so a box narrower than a glyph
    // cannot loop forever.
    while (wrap && cp != U' ' && pos > lineStart && width + adv > maxWidth) {
      if (spaceBegin != std::string_view::npos) {
        out.push_back({lineStart, spaceBegin - lineStart, 0, 0, widthBeforeSpace});
        lineStart = spaceEnd;
        width -= widthAfterSpace;
      } else {
        out.push_back({lineStart, pos - lineStart, 0, 0, width});
        lineStart = pos;
        width = 0;
      }
      // The remembered space belongs to the line just emitted; using it again would cut at a place
      // before the new line's start.
      spaceBegin = std::string_view::npos;
    }
    if (cp == U' ') {
      spaceBegin = pos;
      spaceEnd = next;
      widthBeforeSpace = width;
      widthAfterSpace = width + adv;
    }
    width += adv;
    pos = next;
  }
  // Also runs for an empty paragraph, so blank lines and empty text still take up one line.
  out.push_back({lineStart, to - lineStart, 0, 0, width});
}

}  // namespace

void Text::SetText(std::string_view utf8) { text_ = utf8::IsValid(utf8) ? std::string(utf8) : utf8::Repair(utf8); }

TextStyle Text::style() const {
  return {font, static_cast<float>(fontSize), lineSpacing, alignment, horizontalOverflow, verticalOverflow};
}

TextLayout Text::Layout() const { return LayoutIn(text_, style(), RectTransform::FrameOf(gameObject()).local.size); }

float Text::preferredWidth() const {
  TextStyle st = style();
  st.horizontalOverflow = HorizontalWrap::Overflow;
  st.verticalOverflow = VerticalWrap::Overflow;
  // With both modes set to overflow, the zero box neither wraps nor drops a line.
  return LayoutIn(text_, st, glm::vec2(0.0f)).width;
}

TextLayout Text::LayoutIn(std::string_view text, const TextStyle& st, glm::vec2 box) {
  TextLayout out;
  const FontMetrics m = Fonts::Metrics(st.font, st.fontSize);
  out.lineHeight = m.lineHeight * st.lineSpacing;
  for (std::size_t from = 0;;) {
    const std::size_t nl = text.find('\n', from);
    const std::size_t to = nl == std::string_view::npos ? text.size() : nl;
    BreakParagraph(text, from, to, st, box.x, out.lines);
    if (nl == std::string_view::npos) break;
    from = nl + 1;
  }
  out.height = out.lineHeight * static_cast<float>(out.lines.size());
  // Measured before truncation, so a dropped line can still be the widest.
  for (const TextLine& line : out.lines) out.width = std::max(out.width, line.width);
  if (st.verticalOverflow == VerticalWrap::Truncate) {
    // The small slack keeps a last line that fits exactly from being lost to rounding. A line
    // height of zero gives no rows, and the cap below keeps the conversion to an integer in range.
    const float rows = out.lineHeight > 0 ? (std::max(box.y, 0.0f) + 1e-3f) / out.lineHeight : 0.0f;
    const auto fit = static_cast<std::size_t>(std::min(rows, 1e6f));
    if (out.lines.size() > fit) out.lines.resize(fit);
  }
  // Relies on TextAnchor being listed in rows of three: MiddleRight is 5, so column 2 and row 1.
  const int col = static_cast<int>(st.alignment) % 3, row = static_cast<int>(st.alignment) / 3;
  const float shown = out.lineHeight * static_cast<float>(out.lines.size());
  // Top edge of the text block, measured up from the box's bottom. For a box 100 high and 40 of
  // text it is 100, 70 or 40.
  const float top = row == 0 ? box.y : row == 1 ? (box.y + shown) * 0.5f : shown;
  float baseline = top - m.ascender;
  for (TextLine& line : out.lines) {
    line.x = col == 0 ? 0 : col == 1 ? (box.x - line.width) * 0.5f : box.x - line.width;
    line.baseline = baseline;
    baseline -= out.lineHeight;
  }
  return out;
}

}  // namespace wr
