// Not a check: a contact sheet of every model, drawn by a tiny flat-shading rasteriser, for
// looking at the models before (or without) the game's renderer. Disabled; run it with
//   WR_MODEL_PREVIEW_DIR=/tmp/sheets [WR_MODEL_PREVIEW_MOTION=Locomotion] [WR_MODEL_PREVIEW_TIME=0.25]
//   test_models --gtest_also_run_disabled_tests --gtest_filter='*Preview*'
// It writes creatures.ppm and props.ppm (binary PPM) into the folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/models/CreaturePoser.hpp"
#include "content/models/ModelLibrary.hpp"
#include "content/models/Skinning.hpp"

namespace wr {
namespace {

constexpr int kCell = 320;   // pixels per model, square
constexpr int kPreviewColumns = 4;

// Colour and depth are parallel row-major arrays, one entry per pixel. Depth starts at 1e9, so the
// first triangle over a pixel is drawn, and after that smaller values count as nearer.
struct Sheet {
  int width, height;
  std::vector<glm::vec3> rgb;
  std::vector<float> depth;
  Sheet(int w, int h) : width(w), height(h), rgb(static_cast<std::size_t>(w * h), glm::vec3(0.75f, 0.85f, 0.95f)),
                        depth(static_cast<std::size_t>(w * h), 1e9f) {}

  // Draws the mesh, skinned by `skin` when given, seen from three-quarters above, scaled to
  // fill cell `index`.
  void Draw(int index, const MeshData& mesh, const std::vector<glm::mat4>* skin) {
    // The right-hand rotation acts first: the model turns 1 radian about its upright axis, then
    // tips by 0.35 about the view's x.
    const glm::mat4 view = glm::rotate(glm::mat4(1.0f), 0.35f, glm::vec3(1, 0, 0)) *
                           glm::rotate(glm::mat4(1.0f), -1.0f, glm::vec3(0, 1, 0));
    std::vector<glm::vec3> p(mesh.vertices.size());
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (std::size_t i = 0; i < p.size(); ++i) {
      const MeshVertex& v = mesh.vertices[i];
      const glm::mat4 m = view * (skin ? (*skin)[v.bone] : glm::mat4(1.0f));
      p[i] = glm::vec3(m * glm::vec4(v.position, 1.0f));
      lo = glm::min(lo, p[i]);
      hi = glm::max(hi, p[i]);
    }
    // The larger of the two extents fills 0.9 of the cell, 288 of 320 pixels. Each model gets its
    // own scale, so sizes cannot be compared between cells.
    const float scale = 0.9f * kCell / std::max(hi.x - lo.x, hi.y - lo.y);
    const glm::vec3 mid = (lo + hi) * 0.5f;
    // Index 5 falls in column 1, row 1, so its centre is at pixel (480, 480).
    const glm::vec2 origin{(index % kPreviewColumns + 0.5f) * kCell, (index / kPreviewColumns + 0.5f) * kCell};
    const glm::vec3 light = glm::normalize(glm::vec3(0.4f, 0.8f, 0.5f));
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      glm::vec2 q[3];
      float z[3];
      for (int k = 0; k < 3; ++k) {
        const glm::vec3 s = p[mesh.indices[t + static_cast<std::size_t>(k)]];
        q[k] = origin + glm::vec2(-(s.x - mid.x), -(s.y - mid.y)) * scale;
        // Negated so that a greater view z is nearer under Fill's smaller-wins test.
        z[k] = -s.z;
      }
      const MeshVertex& v = mesh.vertices[mesh.indices[t]];
      const glm::mat4 m = view * (skin ? (*skin)[v.bone] : glm::mat4(1.0f));
      const glm::vec3 n = glm::normalize(glm::mat3(m) * v.normal);
      // One normal and one colour stand for the whole triangle, which gives the flat shading.
      // Brightness runs from 0.45 facing away from the light to 1.0 facing it; a dot product of
      // 0.5 gives 0.725.
      Fill(q, z, glm::vec3(v.color) * (0.45f + 0.55f * std::max(0.0f, glm::dot(n, light))));
    }
  }

  void Fill(const glm::vec2 (&q)[3], const float (&z)[3], const glm::vec3& colour) {
    // Twice the signed area, whose sign follows the winding. The weights below are divided by it,
    // so the sign cancels and both windings are drawn. Slivers near zero are dropped before that
    // division.
    const float area = (q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[2].x - q[0].x) * (q[1].y - q[0].y);
    if (std::abs(area) < 1e-9f) return;
    // Clipping the bounding box to the sheet keeps y * width + x inside both arrays.
    const int x0 = std::max(0, static_cast<int>(std::min({q[0].x, q[1].x, q[2].x})));
    const int x1 = std::min(width - 1, static_cast<int>(std::max({q[0].x, q[1].x, q[2].x})) + 1);
    const int y0 = std::max(0, static_cast<int>(std::min({q[0].y, q[1].y, q[2].y})));
    const int y1 = std::min(height - 1, static_cast<int>(std::max({q[0].y, q[1].y, q[2].y})) + 1);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const glm::vec2 c{x + 0.5f, y + 0.5f};
        const float w0 = ((q[1].x - c.x) * (q[2].y - c.y) - (q[2].x - c.x) * (q[1].y - c.y)) / area;
        const float w1 = ((q[2].x - c.x) * (q[0].y - c.y) - (q[0].x - c.x) * (q[2].y - c.y)) / area;
        const float w2 = 1.0f - w0 - w1;
        // No weight is negative inside the triangle or on its edge. Counting the edge keeps
        // neighbouring triangles from leaving gaps.
        if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
        const float d = w0 * z[0] + w1 * z[1] + w2 * z[2];
        const auto i = static_cast<std::size_t>(y * width + x);
        if (d < depth[i]) {
          depth[i] = d;
          rgb[i] = colour;
        }
      }
    }
  }

  void Write(const std::string& path) const {
    // Binary mode keeps a pixel byte of value 10 from becoming two bytes on Windows, which would
    // shift the rest of the image.
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (const glm::vec3& c : rgb) {
      const glm::vec3 b = glm::clamp(c, 0.0f, 1.0f) * 255.0f;
      const char px[3] = {static_cast<char>(b.x), static_cast<char>(b.y), static_cast<char>(b.z)};
      out.write(px, 3);
    }
  }
};

Sheet MakeSheet(std::size_t count) {
  // Rounds up, so a part-filled row still gets its space: 12 models need 3 rows, 13 need 4.
  const int rows = static_cast<int>((count + kPreviewColumns - 1) / kPreviewColumns);
  return Sheet(kPreviewColumns * kCell, rows * kCell);
}

TEST(ModelPreview, DISABLED_WriteContactSheets) {
  const char* dir = std::getenv("WR_MODEL_PREVIEW_DIR");
  if (dir == nullptr) GTEST_SKIP() << "set WR_MODEL_PREVIEW_DIR";
  const char* motionName = std::getenv("WR_MODEL_PREVIEW_MOTION");
  const char* timeText = std::getenv("WR_MODEL_PREVIEW_TIME");
  // An unset or unrecognised motion name falls back to Idle.
  const Motion motion = MotionFromName(motionName ? motionName : "Idle").value_or(Motion::Idle);
  const float time = timeText ? std::strtof(timeText, nullptr) : 0.0f;

  const auto creatures = ModelLibrary::CreatureNames();
  Sheet sheet = MakeSheet(creatures.size());
  for (std::size_t i = 0; i < creatures.size(); ++i) {
    const CreatureModel& m = *ModelLibrary::Creature(creatures[i]);
    Pose pose;
    CreaturePoser::Sample(m, motion, time, pose);
    std::vector<glm::mat4> skin;
    // Sample must fill the pose first; Draw then looks up the matrices made from it by each
    // vertex's bone.
    SkinMatrices(m.skeleton, pose, skin);
    sheet.Draw(static_cast<int>(i), m.mesh, &skin);
  }
  sheet.Write(std::string(dir) + "/creatures.ppm");

  const auto props = ModelLibrary::PropNames();
  Sheet propSheet = MakeSheet(props.size());
  for (std::size_t i = 0; i < props.size(); ++i) {
    // Props are drawn without skin matrices, so their vertices stay where the mesh has them.
    propSheet.Draw(static_cast<int>(i), ModelLibrary::Prop(props[i])->mesh, nullptr);
  }
  propSheet.Write(std::string(dir) + "/props.ppm");
}

}  // namespace
}  // namespace wr
