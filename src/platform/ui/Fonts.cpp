/*
 * Measures text from font files. A face is opened the first time something asks for it, and its
 * metrics are kept in ems, so one stored value serves any size by a multiplication. Advances are
 * looked up glyph by glyph and remembered per face, and a face that did not open answers with the
 * fixed defaults instead.
 */
#include "platform/ui/Fonts.hpp"

#include <array>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "platform/Log.hpp"

namespace wr {

namespace {

constexpr const char* kFontRoot = "/usr/share/fonts/truetype/";

struct Face {
  bool tried = false;                           // opening was attempted
  FT_Face face = nullptr;                       // null when the file could not be read
  float unitsPerEm = 1;                         // design units of one em
  float ascender = 0.8f, descender = -0.2f, height = 1.2f;  // in ems
  std::unordered_map<char32_t, float> advance;  // code point -> advance in ems
};

class Library {
 public:
  // Faces go before the library: FT_Done_FreeType destroys the faces still open, so closing them
  // afterwards would free them twice.
  ~Library() {
    for (Face& f : faces_)
      if (f.face) FT_Done_Face(f.face);
    if (lib_) FT_Done_FreeType(lib_);
  }

  Face& Get(FontFace which) {
    Face& f = faces_[static_cast<std::size_t>(which)];
    if (!f.tried) Open(which, f);
    return f;
  }

 private:
  void Open(FontFace which, Face& f) {
    // Set before anything can fail, so a missing file is tried and logged once and not at each
    // measurement.
    f.tried = true;
    const std::string path = Fonts::PathOf(which);
    // If FreeType does not start, the handle stays null and the other face makes its own attempt
    // later.
    if (!lib_ && FT_Init_FreeType(&lib_) != 0) {
      lib_ = nullptr;
      Log::Write("Fonts: FreeType could not start; text is measured with fixed metrics");
      return;
    }
    // A face without units per em is turned down as well, because the metrics below are divided by
    // that number.
    if (FT_New_Face(lib_, path.c_str(), 0, &f.face) != 0 || !f.face->units_per_EM) {
      if (f.face) FT_Done_Face(f.face);
      f.face = nullptr;
      Log::Write("Fonts: cannot read " + path + "; text in that face is measured with fixed metrics");
      return;
    }
    f.unitsPerEm = f.face->units_per_EM;
    f.ascender = f.face->ascender / f.unitsPerEm;
    f.descender = f.face->descender / f.unitsPerEm;
    f.height = f.face->height / f.unitsPerEm;
  }

  FT_Library lib_ = nullptr;    // shared by both faces
  std::array<Face, 2> faces_;   // by FontFace
};

Library& Lib() {
  static Library lib;
  return lib;
}

// A code point the font lacks maps to glyph 0, the font's missing-glyph shape, and that advance is
// remembered like the rest.
float AdvanceEm(Face& f, char32_t cp) {
  if (!f.face) return 0.5f;
  auto it = f.advance.find(cp);
  if (it != f.advance.end()) return it->second;
  float em = 0.5f;
  const FT_UInt glyph = FT_Get_Char_Index(f.face, cp);
  FT_Fixed units = 0;
  // FT_LOAD_NO_SCALE returns the advance in font units, with no pixel size needed: 1024 units at
  // 2048 per em give 0.5.
  if (FT_Get_Advance(f.face, glyph, FT_LOAD_NO_SCALE, &units) == 0) em = static_cast<float>(units) / f.unitsPerEm;
  f.advance.emplace(cp, em);
  return em;
}

}  // namespace

std::string Fonts::PathOf(FontFace face) {
  return std::string(kFontRoot) + (face == FontFace::Title ? "comfortaa/Comfortaa-Bold.ttf" : "dejavu/DejaVuSans.ttf");
}

float Fonts::Advance(FontFace face, char32_t codePoint, float size) { return AdvanceEm(Lib().Get(face), codePoint) * size; }

FontMetrics Fonts::Metrics(FontFace face, float size) {
  const Face& f = Lib().Get(face);
  return {f.ascender * size, f.descender * size, f.height * size};
}

bool Fonts::Loaded(FontFace face) { return Lib().Get(face).face != nullptr; }

}  // namespace wr
