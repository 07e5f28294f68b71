#pragma once
// Glyph metrics of the game's two typefaces, read with FreeType from the Debian font
// packages: a rounded face for titles and buttons and a plain one for body text. Only the
// metrics live here (advances and line heights, in unhinted font units scaled to the size),
// so layout is the same headless and in the window; rasterising is the renderer's business.
//
// When a font file cannot be read, the log says so once and that face falls back to fixed
// metrics (half an em per glyph), so the game still lays out its panels.

#include <string>

namespace wr {

enum class FontFace {
  Body,   // DejaVu Sans
  Title,  // Comfortaa Bold
};

struct FontMetrics {
  float ascender = 0;   // above the baseline, canvas units
  float descender = 0;  // below the baseline, canvas units (negative)
  float lineHeight = 0; // baseline to baseline, canvas units
};

class Fonts {
 public:
  // The file a face is read from.
  static std::string PathOf(FontFace face);
  // Horizontal advance of one code point at `size` canvas units per em.
  static float Advance(FontFace face, char32_t codePoint, float size);
  static FontMetrics Metrics(FontFace face, float size);
  // False when the face's file could not be read and fixed metrics stand in.
  static bool Loaded(FontFace face);
};

}  // namespace wr
