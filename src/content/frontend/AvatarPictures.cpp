/*
 * Paints a set of animal badges from a table of faces and registers each under a numbered name.
 * PaintFace stacks opaque shapes from back to front, calling PaintEars before the head and
 * PaintMarks after it, so the order of calls decides what stays visible. The table's order and
 * length also drive AvatarNames, which keeps names and pictures in step. Names can be asked for
 * without painting anything.
 */
#include "content/frontend/AvatarPictures.hpp"

#include "content/frontend/Painter.hpp"
#include "platform/render/Pictures.hpp"

namespace wr {

namespace {

using paint::Painter;
using paint::Rgb;
using paint::Rgba;
using glm::vec2;

enum class Ears { Round, Pointed, Horns };
enum class Marks { None, Stripes, Spots, Patches };

// One face: the badge behind it, fur, an optional mane, the ears and the coat's marks.
struct Face {
  Rgba badge;
  Rgba fur;
  Rgba muzzle;
  Rgba mane{0, 0, 0, 0};  // clear: no mane
  Ears ears = Ears::Round;
  Marks marks = Marks::None;
  Rgba markColor = Rgb(30, 20, 15);
  Rgba eyes = Rgb(40, 30, 20);
};

// The shapes below use fixed coordinates for a 256 square centred on 128; changing this alone
// would not scale them.
constexpr int kSize = 256;

void PaintEars(Painter& p, const Face& f) {
  for (float side : {-1.0f, 1.0f}) {
    // `side` mirrors each shape about x = 128: the round ears land at x = 70 and x = 186.
    const vec2 at{128 + side * 58, 72};
    switch (f.ears) {
      case Ears::Round:
        p.Circle(at, 28, f.fur);
        p.Circle(at, 15, f.muzzle);
        break;
      case Ears::Pointed:
        p.Polygon({{128 + side * 28, 92}, {128 + side * 78, 26}, {128 + side * 86, 100}}, f.fur);
        p.Polygon({{128 + side * 44, 88}, {128 + side * 74, 44}, {128 + side * 76, 92}}, f.muzzle);
        break;
      case Ears::Horns:
        p.Polygon({{128 + side * 30, 80}, {128 + side * 70, 14}, {128 + side * 56, 86}}, Rgb(250, 235, 200));
        p.Polygon({{128 + side * 66, 104}, {128 + side * 100, 74}, {128 + side * 84, 118}}, f.fur);
        break;
    }
  }
}

void PaintMarks(Painter& p, const Face& f) {
  switch (f.marks) {
    case Marks::None:
      break;
    case Marks::Stripes:
      for (float side : {-1.0f, 1.0f}) {
        p.Line({128 + side * 66, 110}, {128 + side * 40, 120}, 8, f.markColor);
        p.Line({128 + side * 70, 138}, {128 + side * 44, 142}, 8, f.markColor);
      }
      p.Line({128, 70}, {128, 92}, 8, f.markColor);
      p.Line({112, 74}, {116, 92}, 6, f.markColor);
      p.Line({144, 74}, {140, 92}, 6, f.markColor);
      break;
    case Marks::Spots:
      for (vec2 s : {vec2{92, 96}, vec2{164, 96}, vec2{78, 130}, vec2{178, 130}, vec2{128, 78}, vec2{106, 80}, vec2{150, 80}})
        p.Circle(s, 6, f.markColor);
      break;
    case Marks::Patches:
      // Larger than the eye whites that PaintFace adds later (radii 18 by 24 against 11 by 13), so
      // a dark surround remains visible.
      for (float side : {-1.0f, 1.0f}) p.Ellipse({128 + side * 28, 118}, {18, 24}, f.markColor);
      break;
  }
}

Picture PaintFace(const Face& f) {
  Painter p(kSize, kSize);
  p.Circle({128, 128}, 126, Rgb(255, 255, 255));
  p.Circle({128, 128}, 118, f.badge);
  p.Circle({128, 128}, 100, Rgba(glm::vec3(f.badge) * 1.15f, 1.0f));
  // Fourteen discs of radius 30 on a circle of radius 72 have centres about 32 apart, so they
  // overlap into a closed, scalloped mane. They reach 102 from their centre, and the ears and head
  // then cover the inner part.
  if (f.mane.a > 0) {
    for (int i = 0; i < 14; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / 14.0f;
      p.Circle(vec2(128, 134) + 72.0f * vec2(std::cos(a), std::sin(a)), 30, f.mane);
    }
  }
  PaintEars(p, f);
  p.Ellipse({128, 136}, {70, 66}, f.fur);
  PaintMarks(p, f);
  p.Ellipse({128, 166}, {38, 28}, f.muzzle);
  for (float side : {-1.0f, 1.0f}) {
    p.Ellipse({128 + side * 28, 122}, {11, 13}, Rgb(255, 255, 255));
    p.Circle({128 + side * 28, 124}, 7, f.eyes);
    // The glint sits 25 from the middle while the eye sits 28, so both glints lean towards the
    // nose.
    p.Circle({128 + side * 25, 120}, 2.5f, Rgb(255, 255, 255));
  }
  p.Polygon({{114, 152}, {142, 152}, {128, 166}}, Rgb(60, 35, 30));
  p.Line({128, 166}, {128, 178}, 3, Rgb(60, 35, 30));
  p.Line({128, 178}, {116, 184}, 3, Rgb(60, 35, 30));
  p.Line({128, 178}, {140, 184}, 3, Rgb(60, 35, 30));
  return p.Finish();
}

// Position in this table is the avatar's number: lion is 0, fox is 7. Reordering entries changes
// which face an existing name shows. Entries fill Face's fields in order, so one that sets only a
// late field, such as the ears, must also spell out the clear mane before it.
const Face kFaces[] = {
    // lion
    {Rgb(40, 150, 150), Rgb(236, 178, 80), Rgb(250, 226, 170), Rgb(170, 84, 30)},
    // lioness
    {Rgb(120, 70, 160), Rgb(222, 170, 100), Rgb(248, 228, 186)},
    // dragon
    {Rgb(190, 50, 50), Rgb(90, 170, 80), Rgb(170, 220, 130), {0, 0, 0, 0}, Ears::Horns, Marks::None,
     Rgb(30, 20, 15), Rgb(200, 120, 0)},
    // wolf
    {Rgb(50, 90, 170), Rgb(150, 156, 170), Rgb(235, 236, 240), {0, 0, 0, 0}, Ears::Pointed},
    // tiger
    {Rgb(60, 140, 70), Rgb(240, 140, 50), Rgb(252, 236, 214), {0, 0, 0, 0}, Ears::Round, Marks::Stripes},
    // leopard
    {Rgb(200, 80, 130), Rgb(240, 200, 110), Rgb(252, 240, 210), {0, 0, 0, 0}, Ears::Round, Marks::Spots,
     Rgb(110, 70, 30)},
    // panda
    {Rgb(230, 180, 40), Rgb(248, 248, 244), Rgb(255, 255, 255), {0, 0, 0, 0}, Ears::Round, Marks::Patches,
     Rgb(35, 35, 40)},
    // fox
    {Rgb(40, 100, 80), Rgb(226, 110, 40), Rgb(252, 244, 236), {0, 0, 0, 0}, Ears::Pointed},
};

}  // namespace

const std::vector<std::string>& AvatarNames() {
  // Built on the first call and kept, so the returned reference stays valid. The count comes from
  // the table, giving "fe_avatar_0" to "fe_avatar_7".
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < std::size(kFaces); ++i) out.push_back("fe_avatar_" + std::to_string(i));
    return out;
  }();
  return names;
}

void RegisterAvatarPictures() {
  for (std::size_t i = 0; i < std::size(kFaces); ++i) Pictures::Register(AvatarNames()[i], PaintFace(kFaces[i]));
}

}  // namespace wr
