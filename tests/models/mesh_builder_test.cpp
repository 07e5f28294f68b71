// The mesh toolkit's solids face outwards, flat-shaded, whatever their placement.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/models/MeshBuilder.hpp"

namespace wr {
namespace {

// Every face of a convex solid around `centre` must face away from it, and each triangle's
// three corners share the face's normal.
void ExpectOutward(const MeshData& mesh, const glm::vec3& centre, const std::string& what) {
  // An empty mesh would pass the loop below without a single check, so it fails here. The assert
  // leaves only this helper, and the caller goes on to its next solid.
  ASSERT_FALSE(mesh.indices.empty()) << what;
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    const MeshVertex& a = mesh.vertices[mesh.indices[t]];
    const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
    const MeshVertex& c = mesh.vertices[mesh.indices[t + 2]];
    const glm::vec3 mid = (a.position + b.position + c.position) / 3.0f;
    // The centre lies behind every face of a convex solid, so the dot product is positive just
    // when the normal points away. One corner is enough, as the next two checks tie the others to
    // it.
    EXPECT_GT(glm::dot(a.normal, mid - centre), 0.0f) << what << " triangle " << t / 3;
    EXPECT_EQ(a.normal, b.normal) << what;
    EXPECT_EQ(a.normal, c.normal) << what;
    EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-5f) << what;
  }
}

TEST(MeshBuilder, SolidsFaceOutwards) {
  const glm::vec3 c{0.3f, 1.0f, -0.2f};
  const std::array<glm::vec2, 5> pentagon{glm::vec2(0.5f, 0.0f), glm::vec2(0.15f, 0.48f), glm::vec2(-0.4f, 0.3f),
                                          glm::vec2(-0.4f, -0.3f), glm::vec2(0.15f, -0.48f)};
  struct Case {
    const char* name;
    glm::mat4 place;  // applied to the solid, so `c` moves with it
    std::function<void(MeshBuilder&)> build;
  };
  // Scaling x by -1 reverses the winding of every triangle, so a normal taken from the corner
  // order alone would point into the box.
  const glm::mat4 flip = glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f});
  const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), 0.7f, glm::normalize(glm::vec3(1.0f, 2.0f, 0.5f)));
  const Case cases[] = {
      {"box", glm::mat4(1.0f), [&](MeshBuilder& m) { m.Box(c, {0.4f, 0.2f, 0.9f}); }},
      {"tapered box", glm::mat4(1.0f), [&](MeshBuilder& m) { m.TaperedBox(c, {0.6f, 0.5f}, {0.2f, 0.1f}, 0.4f); }},
      {"cone", glm::mat4(1.0f), [&](MeshBuilder& m) { m.Cylinder(c - glm::vec3(0, 0.5f, 0), c + glm::vec3(0, 0.5f, 0), 0.3f, 0.0f, 6); }},
      {"leaning cylinder", glm::mat4(1.0f),
       [&](MeshBuilder& m) { m.Cylinder(c - glm::vec3(0.2f, 0.5f, 0.1f), c + glm::vec3(0.2f, 0.5f, 0.1f), 0.2f, 0.15f, 5); }},
      {"ellipsoid", glm::mat4(1.0f), [&](MeshBuilder& m) { m.Ellipsoid(c, {0.3f, 0.2f, 0.5f}, 5, 7); }},
      {"extrusion", glm::translate(glm::mat4(1.0f), c), [&](MeshBuilder& m) { m.Extrude(pentagon, 0.3f); }},
      {"plate", glm::translate(glm::mat4(1.0f), c), [&](MeshBuilder& m) { m.Plate(pentagon, 0.0f, 0.05f); }},
      {"mirrored box", flip, [&](MeshBuilder& m) { m.Box(c, {0.4f, 0.2f, 0.9f}); }},
      {"turned ellipsoid", turn, [&](MeshBuilder& m) { m.Ellipsoid(c, {0.3f, 0.2f, 0.5f}, 4, 6); }},
  };
  for (const Case& k : cases) {
    MeshData data;
    MeshBuilder mesh(data);
    mesh.SetTransform(k.place);
    mesh.SetColor(Rgb(255, 0, 0));
    k.build(mesh);
    // The centre goes through the same placement as the vertices, with w = 1 so that translation
    // counts. The extrusion and plate are outlined around the origin and reach c by their
    // translation; the others are built at c, so the mirrored box is centred on (-0.3, 1.0, -0.2).
    // The std::string makes this compare text, not pointers.
    const glm::vec3 centre = k.name == std::string("extrusion") || k.name == std::string("plate")
                                 ? glm::vec3(k.place * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f))
                                 : glm::vec3(k.place * glm::vec4(c, 1.0f));
    ExpectOutward(data, centre, k.name);
  }
}

TEST(MeshBuilder, CollapsedFacesAreDroppedNotGivenMadeUpNormals) {
  MeshData data;
  MeshBuilder mesh(data);
  // The second and third corners coincide, so one of the quad's two triangles has no area: three
  // indices are left, not six.
  mesh.Quad({0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1});  // one edge collapsed: a triangle
  EXPECT_EQ(data.indices.size(), 3u);
  mesh.Triangle({0, 0, 0}, {1, 1, 1}, {2, 2, 2});         // no area at all
  mesh.Cylinder({0, 0, 0}, {0, 1, 0}, 0.0f, 0.0f, 6);      // a line
  EXPECT_EQ(data.indices.size(), 3u);
  // Normalising a zero cross product would give NaN, and EXPECT_NEAR fails on NaN as well as on a
  // wrong length.
  for (const MeshVertex& v : data.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
}

TEST(MeshBuilder, FacesTakeTheBoneAndPaintInForce) {
  MeshData data;
  MeshBuilder mesh(data);
  mesh.SetBone(3);
  // Paint by position: the top of a box in one colour, its sides in another.
  mesh.SetPaint([](const glm::vec3&, const glm::vec3& n) { return n.y > 0.5f ? Rgb(0, 255, 0) : Rgb(0, 0, 255); });
  mesh.Box({0, 0, 0}, {1, 1, 1});
  int green = 0;
  for (const MeshVertex& v : data.vertices) {
    EXPECT_EQ(v.bone, 3);
    if (v.color.g > 0.5f) {
      ++green;
      EXPECT_GT(v.normal.y, 0.5f);
    }
  }
  // Box normals have a y of 1, 0 or -1, so only the top passes the paint's 0.5 threshold. Its
  // corners are not shared with the sides, since a vertex holds one normal and one colour.
  EXPECT_EQ(green, 4) << "one face of four corners";
}

}  // namespace
}  // namespace wr
