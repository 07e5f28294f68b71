/*
 * Renders glyphs with FreeType on first request and packs them into one single-channel texture,
 * remembering where each one went. Init must run first, with a GL context current, to open the
 * fonts and create the texture. Get looks in the cache, then renders, places and uploads; when the
 * texture is full it clears the cache and starts packing again. Glyphs fetched before such a
 * restart must be fetched anew.
 */
#include "platform/render/GlyphAtlas.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include <epoxy/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/Log.hpp"

namespace wr {

struct GlyphAtlas::Faces {
  FT_Library library = nullptr;
  FT_Face faces[2] = {nullptr, nullptr};  // by FontFace
  ~Faces() {
    // Faces belong to the library, so they are released before it.
    for (FT_Face f : faces)
      if (f) FT_Done_Face(f);
    if (library) FT_Done_FreeType(library);
  }
};

GlyphAtlas::GlyphAtlas() = default;

GlyphAtlas::~GlyphAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

std::string GlyphAtlas::Init() {
  faces_ = std::make_unique<Faces>();
  if (FT_Init_FreeType(&faces_->library) != 0) return "FreeType could not start";
  for (FontFace face : {FontFace::Body, FontFace::Title}) {
    const std::string path = Fonts::PathOf(face);
    FT_Face& f = faces_->faces[static_cast<int>(face)];
    if (FT_New_Face(faces_->library, path.c_str(), 0, &f) != 0) {
      f = nullptr;
      Log::Write("Renderer: cannot read the font " + path + "; its text draws as boxes");
    }
  }
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Uploaded as zeros because a texture created without data has undefined contents.
  std::vector<std::uint8_t> clear(static_cast<std::size_t>(kSize) * kSize, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, clear.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A solid texel at (0, 0) for the boxes that stand in for glyphs of a missing font.
  const std::uint8_t solid = 255;
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RED, GL_UNSIGNED_BYTE, &solid);
  return {};
}

void GlyphAtlas::Reset() {
  glyphs_.clear();
  // Packing starts at (1, 1), which leaves the solid texel at (0, 0) alone.
  pen_ = {1, 1};
  shelfHeight_ = 0;
}

// Fills shelves from left to right with a one-texel gap, so linear filtering does not pick up a
// neighbour. A 10 x 12 glyph at (1, 1) moves the pen to x = 12, and the next shelf starts at y =
// 14 if nothing taller joins it.
bool GlyphAtlas::Place(int w, int h, glm::ivec2& at) {
  if (w + 2 > kSize || h + 2 > kSize) return false;
  if (pen_.x + w + 1 > kSize) {
    pen_ = {1, pen_.y + shelfHeight_ + 1};
    shelfHeight_ = 0;
  }
  if (pen_.y + h + 1 > kSize) return false;
  at = pen_;
  pen_.x += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  return true;
}

const Glyph& GlyphAtlas::Get(FontFace face, int px, char32_t cp) {
  px = std::clamp(px, 4, 256);
  // Face, size and code point take separate bits. Clamping px first keeps it within its field and
  // lets sizes 256 and 300 share an entry.
  const std::uint64_t key = (static_cast<std::uint64_t>(face) << 60) | (static_cast<std::uint64_t>(px) << 32) | cp;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph g;
  FT_Face f = faces_ ? faces_->faces[static_cast<int>(face)] : nullptr;
  if (!f) {
    // A box the size of a lower-case letter, from the solid texel.
    g.empty = cp == U' ';
    // At px 20 the box is 9 x 11, and its bearing of 11 stands it on the baseline.
    g.size = {px * 0.45f, px * 0.55f};
    g.bearing = {px * 0.05f, px * 0.55f};
    // Both corners are the centre of the solid texel, so the whole box samples full coverage.
    g.uvMin = g.uvMax = glm::vec2(0.5f / kSize);
    return glyphs_.emplace(key, g).first->second;
  }
  FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(px));
  // A failed load is cached as well, so it is not tried again on each request.
  if (FT_Load_Char(f, cp, FT_LOAD_RENDER) != 0) return glyphs_.emplace(key, g).first->second;
  const FT_Bitmap& bm = f->glyph->bitmap;
  const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
  g.bearing = {static_cast<float>(f->glyph->bitmap_left), static_cast<float>(f->glyph->bitmap_top)};
  g.size = {static_cast<float>(w), static_cast<float>(h)};
  if (w == 0 || h == 0) return glyphs_.emplace(key, g).first->second;
  glm::ivec2 at;
  if (!Place(w, h, at)) {
    Reset();
    // On a freshly reset atlas this fails only for a glyph larger than the texture allows.
    if (!Place(w, h, at)) return glyphs_.emplace(key, g).first->second;
  }
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h);
  // FreeType's rows may be padded to bm.pitch bytes, so they are copied into tight rows of w
  // bytes, which the unpack alignment of 1 then matches.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rows[static_cast<std::size_t>(y) * w + x] = bm.buffer[y * bm.pitch + x];
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, w, h, GL_RED, GL_UNSIGNED_BYTE, rows.data());
  // Row 0 of the bitmap is its top; it sits at the atlas row `at.y`.
  g.uvMin = glm::vec2(at) / static_cast<float>(kSize);
  g.uvMax = glm::vec2(at + glm::ivec2(w, h)) / static_cast<float>(kSize);
  g.empty = false;
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace wr
