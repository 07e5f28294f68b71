#pragma once
// A string drawn in the element's rectangle: laid out in lines by glyph advances (wrapped at
// spaces, or inside a word that is wider than the box), aligned to one of nine anchors.
// Text is always stored as well-formed UTF-8; broken input is repaired on the way in.
// The size is fixed: no best fit.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Fonts.hpp"
#include "platform/ui/Graphic.hpp"

namespace wr {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrap { Wrap, Overflow };  // lines break at the box's width, or run on
enum class VerticalWrap { Truncate, Overflow };  // lines below the box are dropped, or kept

struct TextStyle {
  FontFace font = FontFace::Body;
  float fontSize = 14;      // canvas units per em
  float lineSpacing = 1;    // multiplies the face's line height
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
  VerticalWrap verticalOverflow = VerticalWrap::Truncate;
};

struct TextLine {
  std::size_t begin = 0;   // byte offset of the line in the text
  std::size_t length = 0;  // bytes, without the space or newline it broke at
  float x = 0;             // left end, from the box's left edge
  float baseline = 0;      // from the box's bottom edge
  float width = 0;         // advance of the line's glyphs
};

struct TextLayout {
  std::vector<TextLine> lines;  // top to bottom
  float lineHeight = 0;         // baseline to baseline
  float width = 0;              // widest line
  float height = 0;             // lines times the line height (before truncation)
};

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string_view utf8);  // ill-formed UTF-8 is repaired, never stored

  FontFace font = FontFace::Body;
  int fontSize = 14;  // canvas units per em
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrap horizontalOverflow = HorizontalWrap::Wrap;
  VerticalWrap verticalOverflow = VerticalWrap::Truncate;

  TextStyle style() const;
  // The lines as they fall in the element's current rectangle.
  TextLayout Layout() const;
  // Width of the longest line with no wrapping, in canvas units.
  float preferredWidth() const;

  // Lays out `text` (well-formed UTF-8) in a box of `box` canvas units.
  static TextLayout LayoutIn(std::string_view text, const TextStyle& style, glm::vec2 box);

 private:
  std::string text_;  // well-formed UTF-8
};

}  // namespace wr
