/*
 * Paints the HUD's pictures in code and files them in the picture table under the names the
 * widgets use. An icon function draws in a Frame's -1..1 space, so one drawing serves large button
 * faces and small status icons alike. Face and IconPicture choose the canvas and frame, WithShadow
 * runs the icon twice, once for its shadow and once for real, and Finish yields the picture.
 * RegisterHudPictures ties drawings to names and has to run before the names are looked up. Shapes
 * are painted back to front throughout, so the order of calls matters.
 */
#include "content/ui/HudPictures.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/frontend/Painter.hpp"
#include "platform/render/Pictures.hpp"

namespace wr::hudpics {

namespace {

using glm::vec2;
using paint::Painter;
using paint::Rgb;
using paint::Rgba;

constexpr int kFace = 160;  // pixels across a button face

// A pictogram drawn about a centre with a half-size: P(x, y) maps -1..1 onto it (y down).
struct Frame {
  vec2 c;
  float s;
  // On a button face the centre is (80, 80) and the half-size 37.6, so P(1, 0) is (117.6, 80).
  vec2 P(float x, float y) const { return c + vec2(x, y) * s; }
};

using Icon = std::function<void(Painter&, const Frame&, Rgba)>;

const Rgba kWhite = Rgb(255, 255, 255);

// A slash that is thin at both ends and thick in the middle, bowed to one side.
void Slash(Painter& p, vec2 a, vec2 b, float width, float bow) {
  // The ends must differ, or normalize divides by zero. n is d turned a quarter, so the sign of
  // bow picks the side the middle is pushed to; for a stroke straight down n points left.
  const vec2 d = glm::normalize(b - a), n{-d.y, d.x};
  const vec2 m = (a + b) * 0.5f + n * bow;
  const vec2 da = glm::normalize(m - a), na{-da.y, da.x};
  const vec2 db = glm::normalize(b - m), nb{-db.y, db.x};
  const float w = width * 0.5f;
  // Two tapering quads meet at the bowed middle m. Each uses the normal of its own half, so the
  // width follows the bend; the ends keep 15% and 10% of it.
  p.Polygon({a + na * w * 0.15f, m + na * w, m - na * w, a - na * w * 0.15f}, kWhite);
  p.Polygon({m + nb * w, b + nb * w * 0.1f, b - nb * w * 0.1f, m - nb * w}, kWhite);
}

void ClawIcon(Painter& p, const Frame& f, Rgba) {
  for (int i = -1; i <= 1; ++i) {
    // Gives strokes at -0.42, 0 and 0.42, each leaning from upper right to lower left.
    const float x = 0.42f * static_cast<float>(i);
    Slash(p, f.P(x + 0.32f, -0.85f), f.P(x - 0.32f, 0.85f), 0.26f * f.s, -0.12f * f.s);
  }
}

void FlameIcon(Painter& p, const Frame& f, Rgba) {
  p.Circle(f.P(0, 0.3f), 0.58f * f.s, Rgb(255, 150, 40));
  // The base lies at y 0.18, where the circle is about 0.57 wide to each side, so corners at 0.55
  // stay hidden inside it and the outline runs on smoothly. The yellow core repeats this in small.
  p.Polygon({f.P(-0.55f, 0.18f), f.P(0.1f, -0.98f), f.P(0.55f, 0.18f)}, Rgb(255, 150, 40));
  p.Polygon({f.P(0.2f, -0.2f), f.P(0.52f, -0.62f), f.P(0.52f, 0.1f)}, Rgb(255, 150, 40));
  p.Circle(f.P(0, 0.42f), 0.34f * f.s, Rgb(255, 230, 110));
  p.Polygon({f.P(-0.32f, 0.34f), f.P(0.02f, -0.35f), f.P(0.32f, 0.34f)}, Rgb(255, 230, 110));
}

void ArrowIcon(Painter& p, const Frame& f, Rgba c, bool up) {
  // Since y grows downward, the tip of an up arrow is at -0.9, and k = -1 mirrors the head for a
  // down arrow.
  const float k = up ? 1.0f : -1.0f;
  p.Polygon({f.P(0, -0.9f * k), f.P(0.75f, -0.05f * k), f.P(-0.75f, -0.05f * k)}, c);
  // The shaft runs 0.05 into the head in both directions, so no seam shows between them.
  const vec2 a = f.P(-0.26f, up ? -0.1f : -0.85f), b = f.P(0.26f, up ? 0.85f : 0.1f);
  p.RoundedBox(glm::min(a, b), glm::max(a, b), 0.1f * f.s, c);
}

void WingsIcon(Painter& p, const Frame& f, Rgba c) {
  for (float side : {-1.0f, 1.0f}) {
    const vec2 shoulder = f.P(0.12f * side, -0.1f);
    // Radians, with negative angles pointing up. Multiplying only the cosine by side mirrors the
    // three feathers onto the other wing.
    const float angles[] = {-0.35f, 0.05f, 0.45f};
    const float lengths[] = {0.95f, 0.8f, 0.6f};
    for (int i = 0; i < 3; ++i) {
      const float a = angles[i];
      const vec2 tip = shoulder + vec2(std::cos(a) * side, std::sin(a)) * lengths[i] * f.s;
      // Feathers thin from 0.26 to 0.23 to 0.2 as they get shorter.
      p.Line(shoulder, tip, (0.26f - 0.03f * static_cast<float>(i)) * f.s, c);
    }
  }
  p.Ellipse(f.P(0, 0.05f), vec2(0.16f, 0.34f) * f.s, c);
}

void LandIcon(Painter& p, const Frame& f, Rgba c) {
  // A smaller arrow moved up: its tip ends at -0.2 + 0.9 * 0.75 = 0.475, which leaves a gap above
  // the ground bar at 0.7.
  ArrowIcon(p, Frame{f.P(0, -0.2f), f.s * 0.75f}, c, false);
  p.RoundedBox(f.P(-0.8f, 0.7f), f.P(0.8f, 0.88f), 0.08f * f.s, c);
}

void MeatIcon(Painter& p, const Frame& f, Rgba) {
  // The bone comes first so that the meat covers its inner end.
  p.Line(f.P(0.05f, 0.05f), f.P(0.62f, 0.62f), 0.2f * f.s, Rgb(250, 245, 230));
  p.Circle(f.P(0.7f, 0.5f), 0.15f * f.s, Rgb(250, 245, 230));
  p.Circle(f.P(0.5f, 0.72f), 0.15f * f.s, Rgb(250, 245, 230));
  p.Ellipse(f.P(-0.2f, -0.2f), vec2(0.62f, 0.52f) * f.s, Rgb(190, 70, 50));
  p.Ellipse(f.P(-0.3f, -0.3f), vec2(0.36f, 0.26f) * f.s, Rgb(225, 110, 80));
}

void DropIcon(Painter& p, const Frame& f, Rgba) {
  const Rgba water = Rgb(150, 215, 255);
  p.Circle(f.P(0, 0.3f), 0.55f * f.s, water);
  // As with the flame, the triangle's base sits just inside the circle, which is 0.52 wide to each
  // side at this height.
  p.Polygon({f.P(-0.51f, 0.12f), f.P(0, -0.92f), f.P(0.51f, 0.12f)}, water);
  p.Ellipse(f.P(-0.2f, 0.32f), vec2(0.1f, 0.2f) * f.s, Rgb(255, 255, 255, 0.8f));
}

void PauseIcon(Painter& p, const Frame& f, Rgba c) {
  p.RoundedBox(f.P(-0.55f, -0.7f), f.P(-0.15f, 0.7f), 0.12f * f.s, c);
  p.RoundedBox(f.P(0.15f, -0.7f), f.P(0.55f, 0.7f), 0.12f * f.s, c);
}

void ScrollIcon(Painter& p, const Frame& f, Rgba) {
  p.RoundedBox(f.P(-0.55f, -0.72f), f.P(0.55f, 0.72f), 0.06f * f.s, Rgb(245, 226, 176));
  // The rollers are drawn after the sheet to cover its top and bottom edges.
  for (float y : {-0.72f, 0.72f}) p.RoundedBox(f.P(-0.72f, y - 0.16f), f.P(0.72f, y + 0.16f), 0.15f * f.s, Rgb(196, 140, 72));
  for (float y : {-0.3f, 0.0f, 0.3f}) p.Line(f.P(-0.34f, y), f.P(0.34f, y), 0.09f * f.s, Rgb(150, 100, 50));
}

void HeartIcon(Painter& p, const Frame& f, Rgba) {
  const Rgba red = Rgb(235, 50, 60);
  p.Circle(f.P(-0.34f, -0.22f), 0.42f * f.s, red);
  p.Circle(f.P(0.34f, -0.22f), 0.42f * f.s, red);
  // Fills the gap between the two lobes and meets their outer sides close to y -0.06, so lobes and
  // point have to be changed together.
  p.Polygon({f.P(-0.74f, -0.06f), f.P(0.74f, -0.06f), f.P(0, 0.86f)}, red);
  p.Circle(f.P(-0.4f, -0.32f), 0.14f * f.s, Rgb(255, 200, 200, 0.8f));
}

void BoltIcon(Painter& p, const Frame& f, Rgba) {
  const Rgba yellow = Rgb(255, 210, 50);
  // The zigzag is cut into three convex pieces; neighbours share an edge with the same two
  // corners, so moving a corner means moving it in both.
  p.Polygon({f.P(0.3f, -1.0f), f.P(-0.5f, 0.15f), f.P(0.15f, 0.05f)}, yellow);
  p.Polygon({f.P(-0.5f, 0.15f), f.P(-0.15f, -0.05f), f.P(0.5f, -0.15f), f.P(0.15f, 0.05f)}, yellow);
  p.Polygon({f.P(-0.15f, -0.05f), f.P(0.5f, -0.15f), f.P(-0.3f, 1.0f)}, yellow);
}

void ClockIcon(Painter& p, const Frame& f, Rgba) {
  p.Circle(f.c, 0.9f * f.s, Rgb(255, 250, 235));
  p.Ring(f.c, 0.8f * f.s, 0.16f * f.s, Rgb(70, 45, 25));
  p.Line(f.c, f.P(0, -0.55f), 0.13f * f.s, Rgb(70, 45, 25));
  p.Line(f.c, f.P(0.4f, 0.12f), 0.13f * f.s, Rgb(70, 45, 25));
  // The hub goes on last, over the joint of the two hands.
  p.Circle(f.c, 0.1f * f.s, Rgb(200, 60, 40));
}

void SparkIcon(Painter& p, const Frame& f, Rgba) {
  p.Circle(f.c, 0.35f * f.s, Rgb(255, 250, 210, 0.5f));
  paint::Star(p, f.c, f.s, 0.22f * f.s, Rgb(255, 250, 220), 4);
}

void MarkerArrowIcon(Painter& p, const Frame& f, Rgba) {
  // The larger dark triangle shows round the yellow one as an outline. The arrow points right,
  // along positive x.
  p.Polygon({f.P(1.0f, 0), f.P(-0.7f, 0.8f), f.P(-0.7f, -0.8f)}, Rgb(90, 40, 10));
  p.Polygon({f.P(0.72f, 0), f.P(-0.52f, 0.58f), f.P(-0.52f, -0.58f)}, Rgb(255, 205, 60));
}

Picture Beacon() {
  Painter p(96, 96);
  p.Circle({48, 50}, 44, Rgb(0, 0, 0, 0.35f));
  p.Circle({48, 48}, 44, kWhite);
  p.Ring({48, 48}, 40, 6, Rgb(90, 60, 30));
  p.Circle({48, 48}, 14, Rgb(90, 60, 30));
  return p.Finish();
}

void TrophyIcon(Painter& p, const Frame& f, Rgba) {
  const Rgba gold = Rgb(255, 200, 50), dark = Rgb(200, 130, 20);
  // The handles are whole rings, and the cup drawn over them hides their inner parts.
  p.Ring(f.P(-0.55f, -0.3f), 0.25f * f.s, 0.12f * f.s, dark);
  p.Ring(f.P(0.55f, -0.3f), 0.25f * f.s, 0.12f * f.s, dark);
  p.Circle(f.P(0, -0.3f), 0.5f * f.s, gold);
  // Squares off the circle's upper half to give the cup a flat rim; both reach up to y -0.8.
  p.RoundedBox(f.P(-0.5f, -0.8f), f.P(0.5f, -0.3f), 0.05f * f.s, gold);
  p.RoundedBox(f.P(-0.1f, 0.1f), f.P(0.1f, 0.55f), 0.02f * f.s, dark);
  p.RoundedBox(f.P(-0.45f, 0.55f), f.P(0.45f, 0.8f), 0.08f * f.s, dark);
}

// A paw print: the hunt's tally, in the claw button's orange so the two read as one task.
void PawIcon(Painter& p, const Frame& f, Rgba) {
  const Rgba paw = Rgb(255, 170, 70);
  p.Ellipse(f.P(0, 0.38f), vec2(0.5f, 0.42f) * f.s, paw);
  // A second, lower ellipse broadens the heel of the pad.
  p.Ellipse(f.P(0, 0.6f), vec2(0.34f, 0.2f) * f.s, paw);
  for (const auto& [x, y] : {std::pair{-0.62f, -0.12f}, std::pair{-0.24f, -0.56f}, std::pair{0.24f, -0.56f},
                             std::pair{0.62f, -0.12f}})
    p.Ellipse(f.P(x, y), vec2(0.19f, 0.25f) * f.s, paw);
}

void SkullIcon(Painter& p, const Frame& f, Rgba) {
  const Rgba bone = Rgb(245, 240, 225), hole = Rgb(60, 30, 30);
  p.Circle(f.P(0, -0.15f), 0.7f * f.s, bone);
  p.RoundedBox(f.P(-0.38f, 0.2f), f.P(0.38f, 0.8f), 0.12f * f.s, bone);
  p.Circle(f.P(-0.28f, -0.12f), 0.2f * f.s, hole);
  p.Circle(f.P(0.28f, -0.12f), 0.2f * f.s, hole);
  p.Polygon({f.P(0, 0.12f), f.P(0.1f, 0.32f), f.P(-0.1f, 0.32f)}, hole);
}

void HomeIcon(Painter& p, const Frame& f, Rgba c) {
  p.Polygon({f.P(0, -0.85f), f.P(0.85f, -0.05f), f.P(-0.85f, -0.05f)}, c);
  p.RoundedBox(f.P(-0.58f, -0.15f), f.P(0.58f, 0.75f), 0.06f * f.s, c);
}

void RestartIcon(Painter& p, const Frame& f, Rgba c) {
  // A ring open at its top-right quarter, the arrowhead at the open end.
  p.Shape(f.P(-1, -1), f.P(1, 1), c, [f](vec2 q) {
    const vec2 d = (q - f.c) / f.s;
    // Negative for lengths between 0.44 and 0.72, which is the band of the ring.
    const float ring = std::abs(glm::length(d) - 0.58f) - 0.14f;
    // min(x, -y) is positive only in the top-right quarter, and max then puts that quarter
    // outside. At (0.41, -0.41) the result is 0.41, so it stays open; at (-0.41, -0.41) it is
    // -0.14, so it is painted.
    return std::max(ring, std::min(d.x, -d.y)) * f.s;
  });
  // Centred on the band's middle at height -0.58, pointing right into the opening.
  p.Polygon({f.P(-0.08f, -0.98f), f.P(0.36f, -0.58f), f.P(-0.08f, -0.18f)}, c);
}

void NextIcon(Painter& p, const Frame& f, Rgba c) {
  p.Polygon({f.P(-0.7f, -0.7f), f.P(0.2f, 0), f.P(-0.7f, 0.7f)}, c);
  p.RoundedBox(f.P(0.3f, -0.7f), f.P(0.62f, 0.7f), 0.08f * f.s, c);
}

void PlayIcon(Painter& p, const Frame& f, Rgba c) { p.Polygon({f.P(-0.5f, -0.75f), f.P(0.7f, 0), f.P(-0.5f, 0.75f)}, c); }

// An icon with a soft dark copy under it, so it reads on any colour behind.
void WithShadow(Painter& p, const Frame& f, const Icon& icon) {
  // The copy needs a canvas of its own because its alpha is read back, and the same size so that
  // pixels correspond.
  Painter shadow(p.width(), p.height());
  icon(shadow, Frame{f.c + vec2(0, f.s * 0.08f), f.s}, kWhite);
  const Picture s = shadow.Finish();
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      // Only the fourth byte, alpha, is used, so a many-coloured icon still casts a shadow of one
      // colour. On a canvas 128 wide, pixel (2, 1) is at (128 + 2) * 4 + 3 = 523.
      const float a = s.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width()) + static_cast<std::size_t>(x)) * 4 + 3] / 255.0f;
      // A dot half a pixel in radius at the pixel's centre tints just that pixel, and empty pixels
      // are skipped.
      if (a > 0) p.Circle({x + 0.5f, y + 0.5f}, 0.5f, Rgb(20, 10, 0, 0.35f * a));
    }
  icon(p, f, kWhite);
}

// A round action-button face of `tint` with `icon` on it.
Picture Face(Rgba tint, const Icon& icon) {
  Painter p(kFace, kFace);
  const vec2 c{kFace * 0.5f, kFace * 0.5f};
  // The radius is 75.2, so the shadow set 3 lower ends at 158.2 and still fits the 160 canvas.
  const float r = kFace * 0.47f;
  p.Circle(c + vec2(0, 3), r, Rgb(0, 0, 0, 0.3f));
  // A darker rim with a lighter disc inside it, both translucent so the game shows through the
  // button.
  p.Circle(c, r, Rgba(glm::vec3(tint) * 0.55f, 0.72f));
  p.Circle(c, r * 0.86f, Rgba(glm::vec3(tint), 0.62f));
  p.Ellipse(c - vec2(0, r * 0.45f), vec2(r * 0.62f, r * 0.3f), Rgb(255, 255, 255, 0.16f));
  p.Ring(c, r - 3, 5, Rgb(255, 255, 255, 0.85f));
  WithShadow(p, Frame{c, r * 0.5f}, icon);
  return p.Finish();
}

Picture IconPicture(const Icon& icon, int size = 128) {
  Painter p(size, size);
  // At size 128 the half-size is 56.3, which leaves 7.7 pixels of margin for the shadow's 4.5
  // pixel drop.
  WithShadow(p, Frame{{size * 0.5f, size * 0.5f}, size * 0.44f}, icon);
  return p.Finish();
}

Picture Disc(Rgba color, float share) {
  Painter p(kFace, kFace);
  // Share is a part of the half canvas: 0.94 gives a radius of 75.2, the same as a button face, so
  // the cooldown disc covers the face exactly.
  p.Circle({kFace * 0.5f, kFace * 0.5f}, kFace * 0.5f * share, color);
  return p.Finish();
}

Picture StickBase() {
  Painter p(256, 256);
  const vec2 c{128, 128};
  p.Circle(c, 124, Rgb(20, 12, 4, 0.32f));
  p.Ring(c, 118, 6, Rgb(255, 255, 255, 0.7f));
  p.Ring(c, 70, 3, Rgb(255, 255, 255, 0.22f));
  for (int i = 0; i < 4; ++i) {  // the four directions, as small chevrons at the rim
    const float a = 1.5707963f * static_cast<float>(i);
    // d points outward to the right, down, left and up in turn, and n runs across it to spread the
    // chevron's base.
    const vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
    p.Polygon({c + d * 104.0f, c + d * 88.0f + n * 12.0f, c + d * 88.0f - n * 12.0f}, Rgb(255, 255, 255, 0.6f));
  }
  return p.Finish();
}

Picture StickKnob() {
  Painter p(128, 128);
  const vec2 c{64, 64};
  // The shadow's lower edge lands at 64 + 4 + 60 = 128, the end of the canvas, so a larger drop or
  // radius would be cut off.
  p.Circle(c + vec2(0, 4), 60, Rgb(0, 0, 0, 0.3f));
  p.Circle(c, 60, Rgb(235, 225, 205, 0.92f));
  p.Circle(c - vec2(0, 6), 48, Rgb(255, 250, 240, 0.95f));
  p.Ring(c, 58, 4, Rgb(120, 90, 60, 0.8f));
  return p.Finish();
}

Picture Card() {
  Painter p(128, 128);
  p.RoundedBox({4, 10}, {124, 126}, 40, Rgb(0, 0, 0, 0.35f));
  // White lets the image's colour tint the card, while the black shadow stays dark. The corner
  // radius and margins belong with kCardBorder, which the slicing uses; change them together.
  p.RoundedBox({4, 4}, {124, 118}, 40, kWhite);
  return p.Finish();
}

Picture Pill() {
  Painter p(128, 64);
  // A radius of half the height makes both ends half circles, and the shape fills the canvas
  // without a margin. kPillBorder has to agree with this radius.
  p.RoundedBox({0, 0}, {128, 64}, 32, kWhite);
  return p.Finish();
}

// Clear in the middle, deepening red toward the edges and corners.
Picture Vignette() {
  Picture out;
  out.width = 192;
  out.height = 108;
  out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // Pixel centres mapped to -1..1 on both axes, so the shading is an oval fitted to the screen
      // rather than a circle.
      const vec2 d{(x + 0.5f) / out.width * 2 - 1, (y + 0.5f) / out.height * 2 - 1};
      // Zero up to a distance of 0.55 and full at 1.3, which the corners just reach. The smaller x
      // weight keeps the sides fainter than the top and bottom.
      const float t = std::clamp((glm::length(d * vec2(0.85f, 1.0f)) - 0.55f) / 0.75f, 0.0f, 1.0f);
      std::uint8_t* px = &out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)) * 4];
      px[0] = 200;
      px[1] = 10;
      px[2] = 10;
      // Squaring makes the red start softly: alpha is about 36 at the middle of a side edge and 79
      // at the middle of the top. The 0.9 caps it below full opacity.
      px[3] = static_cast<std::uint8_t>(std::lround(255 * t * t * 0.9f));
    }
  return out;
}

// Binds the direction, since an Icon has no parameter for it.
Icon Arrow(bool up) {
  return [up](Painter& p, const Frame& f, Rgba c) { ArrowIcon(p, f, c, up); };
}

}  // namespace

void RegisterHudPictures() {
  // Checked by name rather than once per process: a test may clear the picture table.
  if (Pictures::Find(kCard)) return;
  const Rgba orange = Rgb(235, 130, 40), red = Rgb(220, 60, 40), blue = Rgb(60, 140, 230);
  const Rgba green = Rgb(70, 180, 80), teal = Rgb(40, 170, 190), dark = Rgb(60, 40, 25);
  Pictures::Register(kClaw, Face(orange, ClawIcon));
  Pictures::Register(kFire, Face(red, FlameIcon));
  Pictures::Register(kJump, Face(blue, Arrow(true)));
  Pictures::Register(kFly, Face(teal, WingsIcon));
  Pictures::Register(kLand, Face(teal, LandIcon));
  Pictures::Register(kClimb, Face(dark, Arrow(true)));
  Pictures::Register(kDescend, Face(dark, Arrow(false)));
  Pictures::Register(kEat, Face(green, MeatIcon));
  Pictures::Register(kDrink, Face(blue, DropIcon));
  Pictures::Register(kPause, Face(dark, PauseIcon));
  Pictures::Register(kTask, Face(dark, ScrollIcon));
  Pictures::Register(kCooldown, Disc(Rgb(10, 5, 0, 0.62f), 0.94f));
  {
    Painter p(kFace, kFace);
    // A solid ring with a wider, fainter one on the same radius, which reads as a glow.
    p.Ring({kFace * 0.5f, kFace * 0.5f}, kFace * 0.45f, 10, Rgb(255, 240, 160));
    p.Ring({kFace * 0.5f, kFace * 0.5f}, kFace * 0.45f, 18, Rgb(255, 240, 160, 0.35f));
    Pictures::Register(kHighlight, p.Finish());
  }
  Pictures::Register(kStickBase, StickBase());
  Pictures::Register(kStickKnob, StickKnob());
  Pictures::Register(kHeart, IconPicture(HeartIcon));
  Pictures::Register(kBolt, IconPicture(BoltIcon));
  Pictures::Register(kClock, IconPicture(ClockIcon));
  Pictures::Register(kScroll, IconPicture(ScrollIcon));
  Pictures::Register(kSpark, IconPicture(SparkIcon, 64));
  Pictures::Register(kArrow, IconPicture(MarkerArrowIcon, 64));
  Pictures::Register(kBeacon, Beacon());
  Pictures::Register(kTrophy, IconPicture(TrophyIcon));
  Pictures::Register(kSkull, IconPicture(SkullIcon));
  Pictures::Register(kPaw, IconPicture(PawIcon));
  Pictures::Register(kHome, IconPicture(HomeIcon, 96));
  Pictures::Register(kRestart, IconPicture(RestartIcon, 96));
  Pictures::Register(kNext, IconPicture(NextIcon, 96));
  Pictures::Register(kPlay, IconPicture(PlayIcon, 96));
  // This name is the one the check at the top looks for, so it stands for the whole set and has to
  // stay registered here.
  Pictures::Register(kCard, Card());
  Pictures::Register(kPill, Pill());
  Pictures::Register(kVignette, Vignette());
}

}  // namespace wr::hudpics
