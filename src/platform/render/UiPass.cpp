// The user interface over the world: images (flat, pictured, cut by a fill), text from the
// glyph atlas, outlines behind either, in the UI's own draw order.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.hpp"
#include "platform/Time.hpp"
#include "platform/render/GlyphAtlas.hpp"
#include "platform/render/Pictures.hpp"
#include "platform/render/RenderPasses.hpp"
#include "platform/render/WorldSpaceCanvas.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/Utf8.hpp"

namespace wr {

namespace {

// Corners arrive already in framebuffer pixels, so only x and y go through uProj, while aDepth
// carries the depth PlaceInWorld works out. With w fixed at 1 there is no perspective divide, and
// texture coordinates run linearly across the screen.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
layout(location = 4) in float aDepth;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = aMode;
  gl_Position = vec4((uProj * vec4(aPos, 0.0, 1.0)).xy, aDepth, 1.0);
}
)";

// The thresholds lie halfway between the modes 0, 1 and 2. A glyph takes coverage from the red
// channel and colour from the vertex. Dividing gl_FragCoord.xy by uScreen gives 0..1 coordinates,
// so the depth picture may be smaller than the framebuffer.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vMode;
uniform sampler2D uTex;
uniform sampler2D uSceneDepth;  // the scene's depth when it was drawn into another picture
uniform int uSceneDepthTest;    // 1: test against uSceneDepth by hand
uniform vec2 uScreen;           // pixels of the framebuffer drawn into
out vec4 outColor;
void main() {
  if (uSceneDepthTest == 1 && gl_FragCoord.z > texture(uSceneDepth, gl_FragCoord.xy / uScreen).r) discard;
  if (vMode < 0.5) outColor = vColor;
  else if (vMode < 1.5) outColor = vColor * texture(uTex, vUv);
  else outColor = vec4(vColor.rgb, vColor.a * texture(uTex, vUv).r);
}
)";

// Must agree with the thresholds in kUiFragment. The mode travels with the vertices, so flat
// shapes can share a batch with pictures or glyphs.
constexpr float kFlat = 0, kPicture = 1, kGlyph = 2;

glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Where a ray from the centre at `angle` (radians, 0 = right, counter-clockwise) leaves the
// square -1..1.
glm::vec2 SquareEdge(float angle) {
  // Dividing by the larger component stretches the unit vector to the nearest side: 30 degrees
  // gives (0.866, 0.5), which becomes (1, 0.577). The divisor is at least about 0.707, so it
  // cannot be zero.
  const glm::vec2 d{std::cos(angle), std::sin(angle)};
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

// Layout places an element's pivot with the turns of its ancestors already applied; what is
// left to draw is the element's own rectangle, upright about that pivot, then turned by the
// sum of the turns (its own and those above) in `frame.angle`.
Rect UprightRect(const UiFrame& frame, float pixelsPerUnit) {
  UiFrame upright = frame;
  upright.angle = 0.0f;
  const Rect r = upright.canvasRect();
  return {r.min * pixelsPerUnit, r.size * pixelsPerUnit};
}

}  // namespace

UiPass::UiPass() = default;

UiPass::~UiPass() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteTextures(1, &white_);
}

// Returns an empty string on success, otherwise the reason for the first failure. The pictures
// pointer is kept for DrawImage and must stay valid as long as the pass draws.
std::string UiPass::Init(PictureTextures* pictures) {
  pictures_ = pictures;
  if (std::string e = program_.Build("ui", kUiVertex, kUiFragment); !e.empty()) return e;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, mode)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, depth)));
  glBindVertexArray(0);
  // A batch starts with this white pixel, so there is a texture to bind before a picture or glyph
  // is used. The nearest filter matters: GL's default minifying filter expects mipmaps and would
  // leave the texture incomplete.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glyphs_ = std::make_unique<GlyphAtlas>();
  return glyphs_->Init();
}

// Sets the state that Draw and DrawInWorld both start from. It ends with unit 0 active because
// Flush binds its texture to whichever unit is active.
void UiPass::Begin(int width, int height) {
  screen_ = {static_cast<float>(width), static_cast<float>(height)};
  vertices_.clear();
  boundTexture_ = white_;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha adds up as coverage: half-transparent over an opaque pixel gives 0.5 + 1 * 0.5 = 1. With
  // the colour factors it would be 0.75, leaving the target partly see-through.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  program_.Set("uProj", glm::ortho(0.0f, screen_.x, 0.0f, screen_.y));
  program_.Set("uTex", 0);
  program_.Set("uSceneDepth", 1);
  program_.Set("uSceneDepthTest", 0);
  program_.Set("uScreen", screen_);
  glActiveTexture(GL_TEXTURE0);
}

// Draws the waiting triangles in one call with the texture they were gathered for. Batches go out
// in the order they were filled, which keeps the UI's draw order.
void UiPass::Flush() {
  if (vertices_.empty()) return;
  glBindTexture(GL_TEXTURE_2D, boundTexture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  DrawArrays(GL_TRIANGLES, 0, static_cast<int>(vertices_.size()));
  glBindVertexArray(0);
  vertices_.clear();
}

// Call this before adding vertices that sample the texture, because those already waiting need the
// old one. Pictures A, B, A take three batches; A, flat, A takes one, since flat images do not
// come through here.
void UiPass::UseTexture(unsigned texture) {
  if (texture == boundTexture_) return;
  Flush();
  boundTexture_ = texture;
}

// Corner `a` takes `uva` and the opposite corner `b` takes `uvb`, so swapping coordinates flips
// the picture. Depth keeps its default until PlaceInWorld sets it.
void UiPass::Quad(glm::vec2 a, glm::vec2 b, glm::vec2 uva, glm::vec2 uvb, glm::vec4 color, float mode) {
  const Vertex v00{a, uva, color, mode}, v10{{b.x, a.y}, {uvb.x, uva.y}, color, mode};
  const Vertex v11{b, uvb, color, mode}, v01{{a.x, b.y}, {uva.x, uvb.y}, color, mode};
  vertices_.insert(vertices_.end(), {v00, v10, v11, v00, v11, v01});
}

void UiPass::AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color) { Quad(min, max, {0, 0}, {1, 1}, color, kFlat); }

void UiPass::AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) {
  vertices_.push_back({a, {0, 0}, color, kFlat});
  vertices_.push_back({b, {0, 0}, color, kFlat});
  vertices_.push_back({c, {0, 0}, color, kFlat});
}

// A fan of 20 slices of 18 degrees. One slice's end angle is computed just like the next one's
// start, so neighbours meet without a gap.
void UiPass::AddDisc(glm::vec2 c, float r, glm::vec4 color) {
  constexpr int kSteps = 20;
  for (int i = 0; i < kSteps; ++i) {
    const float a0 = 6.2831853f * i / kSteps, a1 = 6.2831853f * (i + 1) / kSteps;
    vertices_.push_back({c, {0, 0}, color, kFlat});
    vertices_.push_back({c + glm::vec2(std::cos(a0), std::sin(a0)) * r, {0, 0}, color, kFlat});
    vertices_.push_back({c + glm::vec2(std::cos(a1), std::sin(a1)) * r, {0, 0}, color, kFlat});
  }
}

void UiPass::Sliced(glm::vec2 lo, glm::vec2 hi, float border, glm::vec2 uvBorder, glm::vec4 color) {
  const float xs[4] = {lo.x, lo.x + border, hi.x - border, hi.x};
  const float ys[4] = {lo.y, lo.y + border, hi.y - border, hi.y};
  const float us[4] = {0, uvBorder.x, 1 - uvBorder.x, 1};
  const float vs[4] = {0, uvBorder.y, 1 - uvBorder.y, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
        Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color, kPicture);
}

void UiPass::DrawImage(const UiDrawItem& item, glm::vec2 shift, const glm::vec4* overrideColor) {
  const auto& image = static_cast<const Image&>(*item.graphic);
  const glm::vec4 color = overrideColor ? *overrideColor : ToVec4(item.color);
  if (color.a <= 0) return;
  // A picture that is unnamed or not found gives 0, and the image is then drawn as a flat
  // rectangle.
  unsigned tex = image.picture.empty() ? 0 : pictures_->Get(image.picture);
  const float mode = tex ? kPicture : kFlat;
  if (tex) UseTexture(tex);
  const glm::vec2 lo = item.screenRect.min + shift, size = item.screenRect.size, hi = lo + size;
  const float fill = image.fillAmount();
  const auto picture = tex && image.sliceBorder > 0 && image.sliceUnits > 0 ? Pictures::Find(image.picture) : nullptr;
  if (picture && (image.fillMethod == FillMethod::None || image.fillMethod == FillMethod::Horizontal)) {
    const float scale = item.canvas ? item.canvas->scaleFactor() : 1.0f;
    const bool cut = image.fillMethod == FillMethod::Horizontal;
    if (cut && fill <= 0) return;
    // A sliced fill shortens the shape instead of cropping the picture, so both ends stay whole. A
    // width of 200 at a fill of 0.25 becomes 50, kept against the right edge when fillOrigin is 1.
    const float width = cut ? size.x * fill : size.x;
    const glm::vec2 a = cut && image.fillOrigin == 1 ? glm::vec2(hi.x - width, lo.y) : lo;
    const glm::vec2 b = a + glm::vec2(width, size.y);
    // Corners never overlap: on a short shape they shrink, keeping the picture's proportion.
    const float border = std::min({image.sliceUnits * scale, width * 0.5f, size.y * 0.5f});
    // Picture pixels per screen pixel. A sliceBorder of 16 over 8 units at scale 2 gives 1, so a
    // 16 pixel border on a picture 64 wide takes 0.25 of it.
    const float uvPerPixel = image.sliceBorder / (image.sliceUnits * scale);
    const glm::vec2 uv = glm::vec2(border * uvPerPixel) / glm::vec2(picture->width, picture->height);
    Sliced(a, b, border, glm::min(uv, glm::vec2(0.5f)), color);
    return;
  }
  switch (image.fillMethod) {
    case FillMethod::None:
      Quad(lo, hi, {0, 0}, {1, 1}, color, mode);
      break;
    case FillMethod::Horizontal:
      // The picture is cropped by the same share as the shape, so it is not squashed: a fill of
      // 0.3 from the right draws the right 30 percent with u from 0.7 to 1.
      if (image.fillOrigin == 1) Quad({hi.x - size.x * fill, lo.y}, hi, {1 - fill, 0}, {1, 1}, color, mode);
      else Quad(lo, {lo.x + size.x * fill, hi.y}, {0, 0}, {fill, 1}, color, mode);
      break;
    case FillMethod::Vertical:
      if (image.fillOrigin == 1) Quad({lo.x, hi.y - size.y * fill}, hi, {0, 1 - fill}, {1, 1}, color, mode);
      else Quad(lo, {hi.x, lo.y + size.y * fill}, {0, 0}, {1, fill}, color, mode);
      break;
    case FillMethod::Radial360: {
      if (fill <= 0) break;
      const float starts[4] = {-1.5707963f, 0.0f, 1.5707963f, 3.1415926f};  // bottom, right, top, left
      const float start = starts[std::clamp(image.fillOrigin, 0, 3)];
      const float sweep = 6.2831853f * fill * (image.fillClockwise ? -1.0f : 1.0f);
      // A full circle takes 64 slices of 5.625 degrees, so some edges land exactly on the square's
      // corners. A fill of 0.25 takes 16 slices of the same width.
      const int steps = std::max(1, static_cast<int>(std::ceil(64 * fill)));
      const glm::vec2 centre = (lo + hi) * 0.5f, half = size * 0.5f;
      for (int i = 0; i < steps; ++i) {
        const glm::vec2 e0 = SquareEdge(start + sweep * i / steps), e1 = SquareEdge(start + sweep * (i + 1) / steps);
        // SquareEdge works in -1..1: half the size scales it to the rectangle's border, and e *
        // 0.5 + 0.5 gives the matching picture coordinate.
        vertices_.push_back({centre, {0.5f, 0.5f}, color, mode});
        vertices_.push_back({centre + e0 * half, e0 * 0.5f + 0.5f, color, mode});
        vertices_.push_back({centre + e1 * half, e1 * 0.5f + 0.5f, color, mode});
      }
      break;
    }
  }
}

void UiPass::DrawText(const UiDrawItem& item, glm::vec2 shift, const glm::vec4* overrideColor) {
  const auto& text = static_cast<const Text&>(*item.graphic);
  const glm::vec4 color = overrideColor ? *overrideColor : ToVec4(item.color);
  if (color.a <= 0 || text.text().empty()) return;
  const float scale = item.canvas ? item.canvas->scaleFactor() : 1.0f;
  // Glyphs are fetched for the final pixel size, so font size 14 at scale 1.5 asks for 21. The
  // layout stays in canvas units and is scaled below.
  const int px = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale));
  if (px < 2) return;
  UseTexture(glyphs_->texture());
  const TextLayout layout = text.Layout();
  const std::string& s = text.text();
  for (const TextLine& line : layout.lines) {
    float penX = item.screenRect.min.x + shift.x + line.x * scale;
    const float baseline = item.screenRect.min.y + shift.y + line.baseline * scale;
    const std::string_view view(s.data() + line.begin, line.length);
    for (std::size_t pos = 0; pos < view.size();) {
      const char32_t cp = utf8::Next(view, pos);
      const Glyph& g = glyphs_->Get(text.font, px, cp);
      if (!g.empty) {
        // Whole pixels keep glyph edges sharp. bearing.y reaches up from the baseline to the
        // glyph's top: baseline 100, bearing 12 and height 15 put the bottom at 97.
        const glm::vec2 a{std::round(penX + g.bearing.x), std::round(baseline + g.bearing.y - g.size.y)};
        Quad(a, a + g.size, {g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, color, kGlyph);
      }
      // The advance uses the unrounded font size, so rounding in `px` does not add up along the
      // line. An empty glyph still moves the pen.
      penX += Fonts::Advance(text.font, cp, static_cast<float>(text.fontSize)) * scale;
    }
  }
}

// Runs after the items, so the caret lies on top of them. It searches the list for the focused
// field's text to learn where that was placed; a text not listed gets no caret.
void UiPass::DrawCaret(const std::vector<UiDrawItem>& items) {
  const UiSystem* ui = UiSystem::Find();
  const InputField* field = ui ? ui->focusedField() : nullptr;
  if (!field || !field->textComponent) return;
  // Blinks twice a second on real time, so it blinks on while the game is paused too.
  if (std::fmod(Time::realtimeSinceStartup(), 1.0f) >= 0.5f) return;
  const Text& text = *field->textComponent;
  for (const UiDrawItem& item : items) {
    if (item.graphic != &text) continue;
    const float scale = item.canvas ? item.canvas->scaleFactor() : 1.0f;
    const TextLayout layout = text.Layout();
    glm::vec2 at = item.screenRect.min;
    float height = static_cast<float>(text.fontSize);
    if (!layout.lines.empty()) {
      const TextLine& last = layout.lines.back();
      // The caret stands at the end of the last line. With a line height of 20 it reaches from 4
      // units below the baseline to 16 above it.
      at += glm::vec2(last.x + last.width, last.baseline + layout.lineHeight * -0.2f) * scale;
      height = layout.lineHeight;
    } else {
      at += glm::vec2(0.0f, (item.screenRect.size.y - height * scale) * 0.5f);
    }
    glm::vec4 c = ToVec4(item.color);
    c.a = std::max(c.a, 0.6f);
    AddRect(at, at + glm::vec2(std::max(1.5f, 2.0f * scale), height * scale), c);
    break;
  }
}

// Turns the vertices from `first` on about the element's pivot, counter-clockwise for a positive
// angle: at 90 degrees a point 10 to the right of the pivot ends 10 above it.
void UiPass::Rotate(const UiDrawItem& item, std::size_t first, float pixelsPerUnit) {
  const float c = std::cos(item.frame.angle), sn = std::sin(item.frame.angle);
  const glm::vec2 pivot = item.frame.origin * pixelsPerUnit;
  for (std::size_t i = first; i < vertices_.size(); ++i) {
    glm::vec2& p = vertices_[i].position;
    const glm::vec2 d = p - pivot;
    p = pivot + glm::vec2(c * d.x - sn * d.y, sn * d.x + c * d.y);
  }
}

// Carries vertices from canvas pixels into the world and back to screen pixels, in place. The
// canvas must have a WorldSpaceCanvas, which DrawItems checks beforehand.
bool UiPass::PlaceInWorld(const UiDrawItem& item, std::size_t first, const glm::mat4& vp) {
  const WorldSpaceCanvas* world = WorldSpaceCanvas::Of(*item.canvas);
  const float scale = item.canvas->scaleFactor();
  for (std::size_t i = first; i < vertices_.size(); ++i) {
    glm::vec2& p = vertices_[i].position;
    const glm::vec4 clip = vp * glm::vec4(world->CanvasToWorld(p / scale), 1.0f);
    // At or behind the camera plane the divide would blow up or mirror the point, so one such
    // corner drops the whole item. Vertices before `first` belong to earlier items and stay.
    if (clip.w <= 1e-4f) {
      vertices_.resize(first);
      return false;
    }
    p = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * screen_;
    // Kept inside the depth range: a panel at the far plane's edge is tested, not clipped away.
    vertices_[i].depth = std::clamp(clip.z / clip.w, -1.0f, 1.0f);
  }
  return true;
}

// Builds each item in upright canvas pixels, then transforms the vertices just added. The outline
// copies and the graphic share one texture, so a flush inside an item can only come before its
// first vertex, and none of its vertices is drawn untransformed.
void UiPass::DrawItems(const std::vector<UiDrawItem>& items, const glm::mat4* viewProjection) {
  for (const UiDrawItem& listed : items) {
    // A turned element is drawn upright and then turned as a whole.
    const bool turned = std::abs(listed.frame.angle) > 1e-6f;
    const float pixelsPerUnit = listed.frame.canvas ? listed.frame.canvas->scaleFactor() : 1.0f;
    UiDrawItem item = listed;
    if (turned) item.screenRect = UprightRect(listed.frame, pixelsPerUnit);
    const bool inWorld = item.canvas && WorldSpaceCanvas::Of(*item.canvas);
    if (inWorld && !viewProjection) continue;
    // A texture change inside the item flushes what came before it, so count from here.
    std::size_t first = vertices_.size();
    const unsigned textureBefore = boundTexture_;
    const bool isText = dynamic_cast<const Text*>(item.graphic) != nullptr;
    const bool isImage = !isText && dynamic_cast<const Image*>(item.graphic) != nullptr;
    if (!isText && !isImage) continue;
    // An outline is the graphic again in the effect colour, shifted each way, underneath.
    if (const auto* outline = item.graphic->gameObject().GetComponent<Outline>(); outline && outline->enabled()) {
      const float scale = item.canvas ? item.canvas->scaleFactor() : 1.0f;
      const glm::vec2 d = outline->effectDistance * scale;
      glm::vec4 c = ToVec4(outline->effectColor);
      c.a *= item.color.a;
      for (const glm::vec2 s : {glm::vec2(d.x, d.y), glm::vec2(d.x, -d.y), glm::vec2(-d.x, d.y), glm::vec2(-d.x, -d.y)}) {
        if (isText) DrawText(item, s, &c);
        else DrawImage(item, s, &c);
      }
    }
    if (isText) DrawText(item, {0, 0}, nullptr);
    else DrawImage(item, {0, 0}, nullptr);
    // A changed texture means UseTexture emptied the list, so what it holds now is this item
    // alone, from index 0.
    if (boundTexture_ != textureBefore) first = 0;
    // The turn comes first because it works in canvas pixels, which PlaceInWorld replaces with
    // screen pixels.
    if (turned && vertices_.size() > first) Rotate(item, first, pixelsPerUnit);
    if (inWorld && vertices_.size() > first) PlaceInWorld(item, first, *viewProjection);
  }
}

void UiPass::Draw(const std::vector<UiDrawItem>& items, int width, int height, const glm::mat4* viewProjection) {
  Begin(width, height);
  DrawItems(items, viewProjection);
  DrawCaret(items);
  Flush();
  glDisable(GL_BLEND);
}

// The depth setup has to follow Begin, which switches both kinds of depth test off. The batch must
// be flushed before the last block undoes that setup.
void UiPass::DrawInWorld(const std::vector<UiDrawItem>& items, int width, int height, const glm::mat4& viewProjection,
                         unsigned sceneDepth) {
  if (items.empty()) return;
  Begin(width, height);
  // Tested against the scene just drawn, so a hill or a tree between the camera and a panel
  // hides it; the panels write no depth of their own, so overlapping ones blend in the order given.
  // A scene drawn smaller (a resolution scale) left its depth in a texture of its own, which the
  // panels, drawn sharp at the full size, test against by hand.
  if (sceneDepth) {
    // Begin pointed uSceneDepth at unit 1. Unit 0 is made active again because Flush binds its
    // texture there.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, sceneDepth);
    glActiveTexture(GL_TEXTURE0);
    program_.Set("uSceneDepthTest", 1);
  } else {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
  }
  DrawItems(items, &viewProjection);
  Flush();
  if (sceneDepth) {
    program_.Set("uSceneDepthTest", 0);
    glActiveTexture(GL_TEXTURE1);
    // Unbound so that the scene can be drawn into this texture later without it also being bound
    // for reading.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
  } else {
    // A mask left off would also keep glClear from clearing the depth buffer.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_DEPTH_TEST);
  }
  glDisable(GL_BLEND);
}

}  // namespace wr
