// The economy panels' pictures, painted once by code: coin, experience star, free-spin token,
// lock, tick, chest, the wheel's pointer and pegs, and the wheel itself per segment count.

#include <cmath>
#include <numbers>
#include <set>

#include "content/frontend/Painter.hpp"
#include "content/menu/PanelKit.hpp"
#include "platform/render/Pictures.hpp"

namespace wr::econ {

namespace {

using paint::Painter;
using paint::Rgb;

// The layers are painted from back to front, each over the last, and every size is a share of r,
// so the coin scales as a whole. For r = 60 the dark edge reaches 60, the face 51.6 and the star's
// points 25.2.
void Coin(Painter& p, glm::vec2 c, float r) {
  p.Circle(c, r, Rgb(176, 112, 20));
  p.Circle(c, r * 0.86f, Rgb(255, 204, 51));
  p.Ring(c, r * 0.66f, r * 0.08f, Rgb(214, 150, 30));
  paint::Star(p, c, r * 0.42f, r * 0.18f, Rgb(255, 236, 140));
}

Picture CoinPicture() {
  Painter p(128, 128);
  Coin(p, {64, 64}, 60);
  return p.Finish();
}

Picture XpPicture() {
  Painter p(128, 128);
  p.Circle({64, 64}, 60, Rgb(30, 80, 160));
  paint::Star(p, {64, 66}, 50, 22, Rgb(120, 200, 255));
  paint::Star(p, {64, 66}, 30, 13, Rgb(230, 248, 255));
  return p.Finish();
}

Picture FreeSpinPicture() {
  Painter p(128, 128);
  p.Circle({64, 64}, 60, Rgb(40, 140, 60));
  p.Ring({64, 64}, 36, 10, Rgb(230, 255, 230));
  // The arrowhead sits on the upper right of the ring and turns it into a circular arrow.
  p.Polygon({{88, 36}, {108, 58}, {80, 62}}, Rgb(230, 255, 230));
  return p.Finish();
}

Picture LockPicture() {
  Painter p(128, 128);
  // Painted before the body, which covers the ring's lower half from y 52 down and leaves only the
  // shackle's arch.
  p.Ring({64, 50}, 26, 10, Rgb(200, 200, 210));
  p.RoundedBox({26, 52}, {102, 118}, 10, Rgb(120, 120, 135));
  p.Circle({64, 80}, 9, Rgb(40, 40, 50));
  p.RoundedBox({60, 82}, {68, 102}, 3, Rgb(40, 40, 50));
  return p.Finish();
}

Picture TickPicture() {
  Painter p(128, 128);
  p.Circle({64, 64}, 60, Rgb(40, 150, 60));
  // Both strokes meet at {56, 90}; move that point in both calls or the tick comes apart.
  p.Line({34, 66}, {56, 90}, 14, Rgb(255, 255, 255));
  p.Line({56, 90}, {96, 40}, 14, Rgb(255, 255, 255));
  return p.Finish();
}

Picture ChestPicture() {
  Painter p(256, 256);
  p.RoundedBox({28, 70}, {228, 128}, 30, Rgb(150, 82, 34));   // lid
  p.RoundedBox({28, 124}, {228, 236}, 10, Rgb(128, 68, 28));  // body
  p.RoundedBox({20, 118}, {236, 134}, 4, Rgb(214, 160, 40));  // rim
  p.RoundedBox({112, 60}, {144, 236}, 4, Rgb(214, 160, 40));  // band
  p.RoundedBox({106, 128}, {150, 170}, 6, Rgb(255, 214, 80)); // clasp
  return p.Finish();
}

Picture DiscPicture() {
  Painter p(64, 64);
  // White, so that users can tint it with their own box colour: the spin panel makes a gold rim
  // and hub and pale pegs from it.
  p.Circle({32, 32}, 30, Rgb(255, 255, 255));
  return p.Finish();
}

Picture PointerPicture() {
  Painter p(96, 128);
  p.Polygon({{8, 10}, {88, 10}, {48, 120}}, Rgb(150, 20, 20));
  p.Polygon({{20, 18}, {76, 18}, {48, 100}}, Rgb(230, 50, 40));
  return p.Finish();
}

Picture GlowPicture() {
  Painter p(128, 128);
  // The radii fall from 62 to 20 in steps of 6. The middle lies under all eight faint circles and
  // the outer edge under only one, which makes the glow fade outwards.
  for (int i = 0; i < 8; ++i) p.Circle({64, 64}, 62 - i * 6.0f, {1.0f, 0.9f, 0.35f, 0.12f});
  return p.Finish();
}

Picture Wheel(int count) {
  constexpr int kSize = 512;
  Painter p(kSize, kSize);
  const glm::vec2 c(kSize / 2.0f);
  const float r = kSize / 2.0f - 4;
  p.Circle(c, r, Rgb(90, 50, 20));  // the rim shows through any gap left by whole-degree segments
  // Integer division gives whole degrees: seven segments get 51 each, 357 in all, leaving 3
  // degrees of rim. The spin panel places its labels and pegs with the same division, so change
  // both together. A count of zero skips the division and the loop, leaving a plain disc with its
  // ring.
  const float per = count > 0 ? static_cast<float>(360 / count) : 360.0f;
  const paint::Rgba colours[] = {Rgb(230, 80, 50), Rgb(250, 190, 50), Rgb(70, 160, 90), Rgb(60, 130, 210),
                                 Rgb(170, 80, 190), Rgb(240, 130, 40)};
  for (int i = 0; i < count; ++i) {
    const float centreDeg = i * per;  // clockwise from the top
    // The last segment never takes the colour of the first, its neighbour across the top.
    const int k = (i == count - 1 && i % 6 == 0 && i > 0) ? 2 : i % 6;
    // With seven segments the last, number 6, would wrap to colour 0 beside segment 0, so it takes
    // colour 2.
    const paint::Rgba colour = colours[k];
    p.Shape({0, 0}, {kSize, kSize}, colour, [=](glm::vec2 q) {
      const glm::vec2 d = q - c;
      const float len = glm::length(d);
      // Clockwise angle from the top on a picture whose rows run downwards.
      float a = std::atan2(d.x, -d.y) * 180.0f / std::numbers::pi_v<float>;
      // Wraps the difference into -180 to 180, so a segment's two sides are measured alike across
      // the top. A point at -60 degrees against a centre of 300 gives -360, which becomes 0.
      float off = std::remainder(a - centreDeg, 360.0f);
      // Degrees beyond the segment's edge become arc length at this radius, negative inside. The
      // 1.5 added below draws each side in evenly, and the larger of the two distances keeps only
      // points inside both the circle and the wedge.
      const float angular = (std::abs(off) - per / 2) * std::numbers::pi_v<float> / 180.0f * len;
      return std::max(len - (r - 10), angular + 1.5f);
    });
  }
  p.Ring(c, r - 6, 6, Rgb(255, 214, 80));
  return p.Finish();
}

}  // namespace

// More than one panel builder calls this; the flag makes the later calls return before anything is
// painted again.
void RegisterEconomyPictures() {
  static bool done = false;
  if (done) return;
  done = true;
  Pictures::Register("spin_coins", CoinPicture());
  Pictures::Register("spin_xp", XpPicture());
  Pictures::Register("spin_free", FreeSpinPicture());
  Pictures::Register("econ_lock", LockPicture());
  Pictures::Register("econ_tick", TickPicture());
  Pictures::Register("econ_chest", ChestPicture());
  Pictures::Register("econ_disc", DiscPicture());
  Pictures::Register("econ_pointer", PointerPicture());
  Pictures::Register("econ_glow", GlowPicture());
}

std::string WheelPicture(int count) {
  static std::set<int> painted;
  const std::string name = "spin_wheel_" + std::to_string(count);
  // Only the first request for a count inserts it and paints; later ones just get the name back,
  // such as "spin_wheel_8".
  if (painted.insert(count).second) Pictures::Register(name, Wheel(count));
  return name;
}

}  // namespace wr::econ
