/*
 * Paints the front end's pictures in code and registers them by name: the title and loading
 * scenes, button faces, icons and a screen shade. Scenes are layered from back to front, from sky
 * through hills and ground to dark silhouettes, using the shared Acacia, Lion, Giraffe, Grass and
 * Hills helpers. Coordinates are in canvas units with y growing downwards, so a negative y offset
 * means up. Scattered details draw from generators with fixed seeds. RegisterFrontEndPictures runs
 * all the painters in one go, avatars included, and does nothing once the title art is in the
 * table.
 */
#include "content/frontend/FrontEndPictures.hpp"

#include <cmath>
#include <cstdint>

#include "content/Scatter.hpp"
#include "content/frontend/AvatarPictures.hpp"
#include "content/frontend/Painter.hpp"
#include "platform/render/Pictures.hpp"

namespace wr {

namespace {

using paint::Painter;
using paint::Rgb;
using paint::Rgba;
using glm::vec2;


// `base` is the foot of the trunk. With height 230 at y = 430, the trunk forks at about y = 287
// and the crown is centred near y = 212. The crown's side ellipses reach 0.62 of `spread` each
// way, so the tree is about 1.24 times `spread` wide.
void Acacia(Painter& p, vec2 base, float height, float spread, Rgba c) {
  const vec2 fork = base + vec2(0, -height * 0.62f);
  p.Line(base, fork, height * 0.07f, c);
  p.Line(fork, fork + vec2(-spread * 0.35f, -height * 0.3f), height * 0.045f, c);
  p.Line(fork, fork + vec2(spread * 0.3f, -height * 0.32f), height * 0.045f, c);
  const vec2 crown = base + vec2(0, -height * 0.95f);
  p.Ellipse(crown, {spread * 0.55f, height * 0.1f}, c);
  p.Ellipse(crown + vec2(-spread * 0.3f, height * 0.04f), {spread * 0.32f, height * 0.08f}, c);
  p.Ellipse(crown + vec2(spread * 0.32f, height * 0.05f), {spread * 0.3f, height * 0.075f}, c);
}

// A lion in profile facing +x; `at` is the middle of its back, `s` about its body length. A
// roaring lion lifts its head.
void Lion(Painter& p, vec2 at, float s, Rgba c, bool roaring) {
  p.Ellipse(at + vec2(-0.05f * s, 0.12f * s), {s * 0.5f, s * 0.18f}, c);  // body
  p.Ellipse(at + vec2(0.3f * s, 0.06f * s), {s * 0.2f, s * 0.22f}, c);    // shoulders
  const vec2 head = at + vec2(0.5f * s, roaring ? -0.2f * s : -0.1f * s);
  p.Circle(head, s * 0.2f, c);  // mane
  // Nine tufts from -2.6 to 1.8 radians roughen the mane's outline. The gap they leave is at the
  // lower back of the head, where the neck meets the shoulders.
  for (int i = 0; i < 9; ++i) {
    const float a = -2.6f + 0.55f * static_cast<float>(i);
    p.Circle(head + s * 0.2f * vec2(std::cos(a), std::sin(a)), s * 0.075f, c);
  }
  p.Ellipse(head + vec2(0.16f * s, 0.03f * s), {s * 0.15f, s * 0.1f}, c);   // face
  p.Ellipse(head + vec2(0.28f * s, 0.07f * s), {s * 0.08f, s * 0.065f}, c); // muzzle
  p.Circle(head + vec2(0.04f * s, -0.2f * s), s * 0.05f, c);                 // ear
  // The paws end 0.6 of `s` below `at`, which is what a caller needs to stand the lion on
  // something.
  for (float x : {-0.42f, -0.28f, 0.24f, 0.38f}) {
    p.Line(at + vec2(s * x, s * 0.15f), at + vec2(s * x + s * 0.02f, s * 0.56f), s * 0.085f, c);
    p.Ellipse(at + vec2(s * x + s * 0.05f, s * 0.57f), {s * 0.06f, s * 0.03f}, c);  // paw
  }
  p.Line(at + vec2(-0.52f * s, 0.08f * s), at + vec2(-0.7f * s, 0.3f * s), s * 0.035f, c);  // tail
  p.Line(at + vec2(-0.7f * s, 0.3f * s), at + vec2(-0.8f * s, 0.16f * s), s * 0.03f, c);
  p.Ellipse(at + vec2(-0.81f * s, 0.13f * s), {s * 0.04f, s * 0.06f}, c);
}

// `feet` is on the ground line, where all four legs end whatever their x. `s` is not the full
// height: the head's centre is 0.55 + 0.62 = 1.17 of `s` above the feet, about 140 for s = 120.
void Giraffe(Painter& p, vec2 feet, float s, Rgba c) {
  const vec2 body = feet + vec2(0, -s * 0.55f);
  p.Ellipse(body, {s * 0.28f, s * 0.12f}, c);
  for (float x : {-0.22f, -0.12f, 0.14f, 0.22f}) p.Line(body + vec2(s * x, 0), vec2(body.x + s * x, feet.y), s * 0.035f, c);
  const vec2 head = body + vec2(s * 0.42f, -s * 0.62f);
  p.Line(body + vec2(s * 0.2f, -s * 0.05f), head, s * 0.07f, c);
  p.Ellipse(head + vec2(s * 0.06f, 0), {s * 0.1f, s * 0.045f}, c);
  p.Line(head, head + vec2(-s * 0.02f, -s * 0.08f), s * 0.02f, c);
}

// One blade per three units of width, so 320 on a canvas 960 wide. Heights are scaled from a
// 540-high canvas: at 360 high, the 8 to 26 range becomes about 5 to 17. Roots start 6 below
// `top`, and the caller's generator moves on with each draw.
void Grass(Painter& p, Scatter& rng, float top, Rgba c) {
  const float w = static_cast<float>(p.width());
  for (int i = 0; i < p.width() / 3; ++i) {
    const float x = rng.Range(0, w);
    const float h = rng.Range(8, 26) * p.height() / 540.0f;
    p.Line({x, top + 6}, {x + rng.Range(-6, 6), top - h}, 2.2f, c);
  }
}

// Each ellipse is centred 2% of the canvas height below the horizon and has a vertical radius of
// 4% to 10%, so hills rise 2% to 8% above it. Their lower halves show until the ground is painted,
// so call this before the ground box.
void Hills(Painter& p, float horizon, Rgba c, std::uint32_t seed) {
  Scatter rng{seed};
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  for (int i = 0; i < 7; ++i)
    p.Ellipse({rng.Range(0, w), horizon + h * 0.02f}, {rng.Range(w * 0.12f, w * 0.3f), rng.Range(h * 0.04f, h * 0.1f)}, c);
}

Picture TitleArt() {
  Painter p(960, 540);
  // The last stop, 0.75 of 540, is y = 405, exactly where the ground begins.
  p.VerticalStops({{0.0f, Rgb(38, 22, 74)}, {0.35f, Rgb(150, 60, 110)}, {0.62f, Rgb(246, 132, 58)}, {0.75f, Rgb(255, 196, 92)}});
  const vec2 sun{610, 392};
  // Discs shrink from radius 236 to 106 and overlap, so the faint glow is one layer deep at its
  // rim and six deep next to the sun.
  for (int i = 6; i >= 1; --i) p.Circle(sun, 80.0f + i * 26.0f, Rgb(255, 210, 120, 0.06f));
  p.Circle(sun, 82, Rgb(255, 232, 160));
  Scatter birds{7};
  for (int i = 0; i < 6; ++i) {
    const vec2 b{birds.Range(520, 900), birds.Range(120, 250)};
    const float s = birds.Range(7, 12);
    p.Line(b, b + vec2(-s, -s * 0.5f), 2.2f, Rgb(60, 25, 60));
    p.Line(b, b + vec2(s, -s * 0.5f), 2.2f, Rgb(60, 25, 60));
  }
  Hills(p, 405, Rgb(150, 62, 72), 3);
  // Covers the lower part of the sun and the hills. It runs past the canvas on three sides so that
  // no edge of the box shows.
  p.RoundedBox({-20, 405}, {980, 560}, 0, Rgb(58, 22, 34));
  const Rgba dark = Rgb(34, 12, 24);
  p.Ellipse({790, 445}, {190, 70}, dark);                // the rock
  p.Polygon({{640, 450}, {700, 392}, {860, 380}, {950, 450}}, dark);
  // The paws reach 330 + 0.6 x 92, about y = 385, below the top of the rock's ellipse at 375.
  // Sharing one colour, lion and rock join into a single silhouette.
  Lion(p, {790, 330}, 92, dark, true);
  Acacia(p, {150, 430}, 230, 260, dark);
  Acacia(p, {430, 420}, 120, 140, Rgb(70, 26, 40));
  Scatter grass{11};
  Grass(p, grass, 520, dark);
  return p.Finish();
}

Picture LoadingDawn() {
  Painter p(640, 360);
  p.VerticalStops({{0.0f, Rgb(70, 120, 190)}, {0.45f, Rgb(240, 160, 170)}, {0.62f, Rgb(255, 220, 150)}});
  p.Circle({200, 222}, 46, Rgb(255, 240, 190));
  Hills(p, 222, Rgb(170, 110, 130), 5);
  p.RoundedBox({-10, 222}, {650, 370}, 0, Rgb(120, 84, 70));
  // Painted after the ground and before the animals and grass, so those stand in front of the
  // water.
  p.Ellipse({330, 290}, {190, 34}, Rgb(235, 170, 150));   // the water hole catching the sky
  p.Ellipse({330, 290}, {150, 22}, Rgb(250, 200, 170));
  const Rgba dark = Rgb(62, 36, 42);
  Acacia(p, {540, 250}, 150, 170, dark);
  Giraffe(p, {110, 262}, 120, dark);
  Giraffe(p, {190, 268}, 90, dark);
  Scatter grass{21};
  Grass(p, grass, 350, dark);
  return p.Finish();
}

Picture LoadingNight() {
  Painter p(640, 360);
  p.VerticalStops({{0.0f, Rgb(8, 12, 40)}, {0.6f, Rgb(40, 50, 110)}, {0.7f, Rgb(70, 70, 130)}});
  Scatter stars{31};
  // Stars come before the moon and hills, which hide the ones behind them.
  for (int i = 0; i < 120; ++i)
    p.Circle({stars.Range(0, 640), stars.Range(0, 220)}, stars.Range(0.6f, 1.6f), Rgb(255, 255, 240, stars.Range(0.4f, 1)));
  p.Circle({470, 80}, 40, Rgb(250, 246, 220));
  p.Circle({458, 70}, 8, Rgb(225, 220, 195));
  p.Circle({484, 96}, 6, Rgb(228, 222, 198));
  const Rgba dark = Rgb(10, 12, 28);
  Hills(p, 250, Rgb(26, 30, 64), 9);
  p.RoundedBox({-10, 250}, {650, 370}, 0, dark);
  p.Ellipse({470, 262}, {120, 40}, dark);
  Lion(p, {455, 206}, 60, dark, true);
  Acacia(p, {120, 262}, 170, 190, dark);
  return p.Finish();
}

Picture ButtonFace() {
  Painter p(384, 128);
  p.RoundedBox({2, 6}, {382, 126}, 40, Rgb(0, 0, 0, 0.35f));  // a soft drop below
  // The grey plate ends at y = 120 and the white face over it at 112, leaving an 8-unit grey lip
  // along the bottom that gives the button thickness.
  p.RoundedBox({2, 2}, {382, 120}, 40, Rgb(205, 205, 205));
  p.RoundedBox({2, 2}, {382, 112}, 40, Rgb(255, 255, 255));
  p.RoundedBox({24, 10}, {360, 50}, 20, Rgb(255, 255, 255, 0.25f));
  return p.Finish();
}

Picture SquareFace() {
  Painter p(128, 128);
  p.RoundedBox({2, 6}, {126, 126}, 26, Rgb(0, 0, 0, 0.35f));
  p.RoundedBox({2, 2}, {126, 120}, 26, Rgb(205, 205, 205));
  p.RoundedBox({2, 2}, {126, 112}, 26, Rgb(255, 255, 255));
  p.RoundedBox({14, 8}, {114, 40}, 14, Rgb(255, 255, 255, 0.25f));
  return p.Finish();
}

Picture Frame() {
  Painter p(128, 128);
  const glm::vec2 centre{64, 64};
  p.Shape({0, 0}, {128, 128}, Rgb(255, 255, 255), [centre](glm::vec2 q) {
    // A signed distance to a rounded box of half-size 60 and corner radius 24; negative means
    // inside. At (121, 64), d is (21, -36) and `box` is 21 - 24 = -3, so the result is -3, the
    // middle of the band. At the centre `box` is -60 and the result is 57, which leaves the middle
    // clear.
    const glm::vec2 d = glm::abs(q - centre) - glm::vec2(60 - 24);
    const float box = glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - 24;
    return std::abs(box + 3) - 3;  // a 6-pixel band just inside the edge
  });
  return p.Finish();
}

Picture Disc() {
  Painter p(128, 128);
  p.Circle({64, 64}, 62, Rgb(255, 255, 255));
  return p.Finish();
}

Picture RingPicture() {
  Painter p(128, 128);
  p.Ring({64, 64}, 58, 8, Rgb(255, 255, 255));
  return p.Finish();
}

Picture StarPicture() {
  Painter p(128, 128);
  // The dark star sits 4 lower and is larger than the gold one, so it shows as an outline that is
  // heavier underneath.
  paint::Star(p, {64, 70}, 62, 26, Rgb(150, 90, 10));
  paint::Star(p, {64, 66}, 56, 23, Rgb(255, 206, 60));
  paint::Star(p, {64, 62}, 30, 12, Rgb(255, 236, 150, 0.6f));
  return p.Finish();
}

Picture LockPicture() {
  Painter p(128, 128);
  // The shackle goes first: the body starts at y = 52, just below the ring's centre, and hides its
  // lower half.
  p.Ring({64, 50}, 28, 12, Rgb(200, 205, 215));
  p.RoundedBox({22, 52}, {106, 118}, 12, Rgb(120, 90, 40));
  p.RoundedBox({26, 54}, {102, 112}, 10, Rgb(235, 180, 60));
  p.Circle({64, 78}, 9, Rgb(70, 45, 20));
  p.Line({64, 80}, {64, 98}, 8, Rgb(70, 45, 20));
  return p.Finish();
}

Picture CoinPicture() {
  Painter p(128, 128);
  // Lower by 4 and larger by 2 than the gold disc, this one shows as a 6-unit rim at the bottom
  // and not at all at the top.
  p.Circle({64, 66}, 60, Rgb(170, 100, 10));
  p.Circle({64, 62}, 58, Rgb(255, 200, 50));
  p.Ring({64, 62}, 44, 6, Rgb(220, 150, 20));
  paint::Star(p, {64, 64}, 26, 11, Rgb(255, 236, 140));
  return p.Finish();
}

Picture GiftPicture() {
  Painter p(128, 128);
  p.RoundedBox({18, 54}, {110, 120}, 8, Rgb(200, 40, 50));
  p.RoundedBox({12, 38}, {116, 60}, 6, Rgb(230, 60, 70));
  // The ribbon follows the box and lid so that it crosses both; the knot comes last to cover the
  // inner ends of the bow's loops.
  p.RoundedBox({56, 38}, {72, 120}, 2, Rgb(255, 210, 70));
  p.Ellipse({46, 30}, {20, 11}, Rgb(255, 210, 70));
  p.Ellipse({82, 30}, {20, 11}, Rgb(255, 210, 70));
  p.Circle({64, 34}, 9, Rgb(240, 180, 40));
  return p.Finish();
}

Picture WheelPicture() {
  Painter p(128, 128);
  const vec2 c{64, 64};
  const Rgba colours[] = {Rgb(240, 70, 70), Rgb(255, 200, 60), Rgb(80, 190, 90), Rgb(70, 150, 240)};
  p.Circle(c, 60, Rgb(90, 50, 20));
  for (int i = 0; i < 8; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / 8.0f, a1 = 6.2831853f * static_cast<float>(i + 1) / 8.0f;
    // The extra point at the middle angle rounds the sector. A single straight edge would dip to
    // about 50 from the centre halfway along; with the point it stays near 53 of the full 54. Four
    // colours over eight sectors put the same colour on opposite sides.
    p.Polygon({c, c + 54.0f * vec2(std::cos(a0), std::sin(a0)), c + 54.0f * vec2(std::cos((a0 + a1) / 2), std::sin((a0 + a1) / 2)),
               c + 54.0f * vec2(std::cos(a1), std::sin(a1))},
              colours[i % 4]);
  }
  p.Circle(c, 12, Rgb(255, 240, 200));
  p.Polygon({{54, 0}, {74, 0}, {64, 22}}, Rgb(255, 255, 255));
  return p.Finish();
}

Picture GearPicture() {
  Painter p(128, 128);
  const vec2 c{64, 64};
  const Rgba metal = Rgb(225, 228, 235);
  for (int i = 0; i < 8; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 8.0f;
    // `d` points outwards along the tooth and `n` across it, so the tooth tapers from 22 wide at
    // radius 40 to 16 wide at radius 58.
    const vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
    p.Polygon({c + d * 40.0f + n * 11.0f, c + d * 58.0f + n * 8.0f, c + d * 58.0f - n * 8.0f, c + d * 40.0f - n * 11.0f}, metal);
  }
  p.Ring(c, 34, 22, metal);
  return p.Finish();
}

Picture VideoPicture() {
  Painter p(128, 128);
  p.RoundedBox({8, 24}, {120, 104}, 18, Rgb(240, 60, 60));
  p.Polygon({{50, 44}, {88, 64}, {50, 84}}, Rgb(255, 255, 255));
  return p.Finish();
}

Picture ShadePicture() {
  // Clear in its first and last rows too: a picture's edges blend with the opposite edge when
  // drawn, and a dark top row would draw a hard line across the screen.
  Painter p(4, 256);
  // The shade deepens down to 0.97 of the height, about row 248, then clears over the last few
  // rows. Colour changes only with y, so four columns are enough.
  p.VerticalStops({{0.0f, Rgb(0, 0, 0, 0)}, {0.97f, Rgb(10, 6, 2, 0.75f)}, {1.0f, Rgb(10, 6, 2, 0)}});
  return p.Finish();
}

}  // namespace

void RegisterFrontEndPictures() {
  // Checked by name rather than once per process: a test may clear the picture table.
  if (Pictures::Find(pictures::kTitleArt)) return;
  {
    // The early return tests this picture alone, so its presence stands for the whole set.
    // Registering it anywhere else first would keep the others from being painted.
    Pictures::Register(pictures::kTitleArt, TitleArt());
    Pictures::Register(pictures::kLoadingDawn, LoadingDawn());
    Pictures::Register(pictures::kLoadingNight, LoadingNight());
    Pictures::Register(pictures::kButton, ButtonFace());
    Pictures::Register(pictures::kButtonSquare, SquareFace());
    Pictures::Register(pictures::kFrame, Frame());
    Pictures::Register(pictures::kRound, Disc());
    Pictures::Register(pictures::kRing, RingPicture());
    Pictures::Register(pictures::kStar, StarPicture());
    Pictures::Register(pictures::kLock, LockPicture());
    Pictures::Register(pictures::kCoin, CoinPicture());
    Pictures::Register(pictures::kGift, GiftPicture());
    Pictures::Register(pictures::kWheel, WheelPicture());
    Pictures::Register(pictures::kGear, GearPicture());
    Pictures::Register(pictures::kVideo, VideoPicture());
    Pictures::Register(pictures::kShade, ShadePicture());
    RegisterAvatarPictures();
  }
}

// Works before registration too, since the names come from the face table and not from the picture
// table.
const std::vector<std::string>& AvatarPictureNames() { return AvatarNames(); }

}  // namespace wr
