#pragma once
// Glyph bitmaps rasterised with FreeType from the two UI faces into one coverage texture,
// packed in shelves. Glyphs are keyed by face, pixel size and code point; when the texture
// is full it starts over (the next frame re-adds what it draws).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/ui/Fonts.hpp"

namespace wr {

struct Glyph {
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // in the atlas texture
  glm::vec2 size{0.0f};                // bitmap pixels
  glm::vec2 bearing{0.0f};             // left and top of the bitmap from the pen, pixels
  bool empty = true;                   // nothing to draw (a space)
};

class GlyphAtlas {
 public:
  GlyphAtlas();
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Empty on success. Missing font files are not an error: their glyphs draw as boxes.
  std::string Init();
  const Glyph& Get(FontFace face, int pixelSize, char32_t codePoint);
  unsigned texture() const { return texture_; }

 private:
  struct Faces;
  bool Place(int w, int h, glm::ivec2& at);
  void Reset();

  static constexpr int kSize = 1024;     // atlas side, pixels
  unsigned texture_ = 0;                 // GL_R8 coverage
  std::unique_ptr<Faces> faces_;         // FreeType state
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  glm::ivec2 pen_{1, 1};                 // next free spot on the current shelf
  int shelfHeight_ = 0;                  // tallest glyph on the current shelf
};

}  // namespace wr
