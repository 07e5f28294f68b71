#pragma once
// The renderer's passes, internal to render/. Each owns its GL objects (held as plain
// unsigned names, so GL's headers stay in the .cpp files), builds them in Init (an error
// message on failure) and frees them in its destructor, with the context still current.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/FrameBuilder.hpp"
#include "platform/render/GlProgram.hpp"

namespace wr {

class Terrain;
struct UiDrawItem;

// Light and fog values shared by every lit shader in a frame.
struct SceneLighting {
  glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};  // unit, the way the light travels
  glm::vec3 sunColor{1.0f};                   // linear, times intensity
  glm::vec3 skyTop{0.2f}, horizon{0.5f}, groundAmbient{0.2f};  // linear
  glm::vec3 cameraPosition{0.0f};
  float fogDensity = 0.0f;                    // per metre
  bool shadows = false;
  glm::mat4 lightViewProjection{1.0f};        // world to shadow map
  float shadowTexel = 1.0f / 2048.0f;         // one shadow map texel in texture units
  float time = 0.0f;                          // game seconds, for waves and wind
  glm::vec4 wind{0.0f};                       // the global wind vector
  float waterLevel = -1e9f;                   // height of the first water, for the shore colours
};

// Meshes uploaded once per Mesh (by id) and dropped when the Mesh is gone.
class MeshCache {
 public:
  ~MeshCache();
  struct Gpu {
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
    std::weak_ptr<const Mesh> source;  // freed when this expires
  };
  // The uploaded mesh; its VAO has attributes 0-3 from the mesh and 4-8 (instance matrix and
  // tint, divisor 1) to be pointed at an instance buffer with PointInstances.
  const Gpu& Get(const MeshPtr& mesh);
  void Sweep();  // frees meshes nobody holds any more
  static void PointInstances(unsigned instanceBuffer, std::size_t byteOffset);

 private:
  std::unordered_map<std::uint64_t, Gpu> meshes_;  // by Mesh id
};

// Pictures uploaded as textures, again whenever one is replaced; shared by the passes.
class PictureTextures {
 public:
  ~PictureTextures();
  // The texture of the named picture, or 0 when there is no such picture.
  unsigned Get(const std::string& name);

 private:
  struct Entry {
    unsigned texture = 0;
    std::uint64_t revision = 0;  // of the picture uploaded
  };
  std::unordered_map<std::string, Entry> entries_;
};

// A square of the terrain's grid, its indices one run of the index buffer: only the squares a
// view can see are drawn, which on a software renderer is most of the terrain's cost.
struct TerrainChunk {
  int firstIndex = 0;      // into the terrain's index buffer
  int indexCount = 0;
  glm::vec3 centre{0.0f};  // of the chunk's bounding sphere, world metres
  float radius = 0.0f;     // metres
};

// The triangles of a row-major grid of `n` x `n` vertices as squares of `chunkCells` cells, each
// square one run of the returned indices, with the height field's winding.
std::vector<std::uint32_t> ChunkTerrainGrid(int n, const std::vector<glm::vec3>& positions, int chunkCells,
                                            std::vector<TerrainChunk>& chunks);

class WorldPass {
 public:
  ~WorldPass();
  std::string Init(PictureTextures* pictures);
  // Sky, shadow map, terrain, meshes and water, into the bound framebuffer of `width` x `height`.
  void Draw(const FrameData& frame, SceneLighting& light, int width, int height);
  // The terrain and water seen straight from above through `viewProjection` (the minimap).
  void DrawTopDown(const FrameData& frame, const SceneLighting& light, const glm::mat4& viewProjection);

 private:
  void UploadInstances(const FrameData& frame);
  void DrawSky(const FrameData& frame, const SceneLighting& light);
  void DrawShadowMap(const FrameData& frame, SceneLighting& light);
  void DrawBatches(const FrameData& frame, GlProgram& program, bool shadowPass, bool transparent);
  void SetLighting(GlProgram& p, const SceneLighting& light);
  void DrawTerrain(const FrameData& frame, const SceneLighting& light, const glm::mat4& viewProjection, bool topDown);
  void DrawWater(const FrameData& frame, const SceneLighting& light, const glm::mat4& viewProjection, bool topDown);
  void UpdateTerrain(const Terrain& terrain);
  // The terrain's chunks that `viewProjection` can see, neighbours in a row drawn as one call.
  void DrawTerrainChunks(const glm::mat4& viewProjection);

  GlProgram mesh_, depth_, terrain_, water_, sky_;
  MeshCache meshes_;
  PictureTextures* pictures_ = nullptr;  // the renderer's, for material textures
  unsigned instanceVbo_ = 0;             // every batch's instances, one after another
  std::vector<std::size_t> instanceOffset_;  // byte offset of each batch in instanceVbo_
  std::vector<int> boneBase_;            // first bone matrix of each batch in the bone buffer
  std::vector<InstanceData> instanceScratch_;
  std::vector<glm::mat4> boneScratch_;
  unsigned boneBuffer_ = 0, boneTexture_ = 0;  // skin matrices as a texture buffer
  int maxBoneTexels_ = 0;
  bool toldBoneOverflow_ = false;  // the bone buffer's overflow was logged
  unsigned shadowFbo_ = 0, shadowMap_ = 0;
  int shadowSize_ = 2048;
  unsigned emptyVao_ = 0;                // for the full-screen sky triangle
  // The terrain as uploaded.
  const Terrain* terrainSource_ = nullptr;
  std::uint64_t terrainRevision_ = 0;
  unsigned terrainVao_ = 0, terrainVbo_ = 0, terrainEbo_ = 0, heightTexture_ = 0;
  std::vector<TerrainChunk> terrainChunks_;  // row by row, so neighbours' runs follow each other
  glm::vec4 heightRect_{0.0f};           // origin x, origin z, size, size of the height texture
  glm::vec2 heightRange_{0.0f, 1.0f};    // lowest and highest ground, metres
  unsigned waterVao_ = 0, waterVbo_ = 0, waterEbo_ = 0;
  int waterIndices_ = 0;
};

class ParticlePass {
 public:
  ~ParticlePass();
  std::string Init();
  // Moves the live effects on by `dt` game seconds and draws them.
  void Draw(const FrameData& frame, const SceneLighting& light, float dt);

 private:
  struct Vertex {
    glm::vec3 centre;  // world
    glm::vec2 corner;  // -1..1
    float size;        // metres
    glm::vec4 color;   // straight alpha
    float flat;        // 1 = lies in the XZ plane as a ring
  };
  GlProgram program_;
  unsigned vao_ = 0, vbo_ = 0;
  std::vector<Vertex> additive_, blended_;
};

class GlyphAtlas;

class UiPass {
 public:
  UiPass();
  ~UiPass();
  std::string Init(PictureTextures* pictures);
  // Draws the UI's draw list over whatever is in the framebuffer; world-space canvases are
  // projected through `viewProjection` (and left out when `viewProjection` is null).
  void Draw(const std::vector<UiDrawItem>& items, int width, int height, const glm::mat4* viewProjection);
  // Draws the panels of world-space canvases over the scene so that whatever stands in front of
  // a panel covers it: tested against the bound framebuffer's depth, or, when `sceneDepth` is a
  // depth texture (the scene drawn at a smaller size), against that.
  void DrawInWorld(const std::vector<UiDrawItem>& items, int width, int height, const glm::mat4& viewProjection,
                   unsigned sceneDepth);

  // Quads in screen pixels for other overlays (the minimap): begin, add, flush.
  void Begin(int width, int height);
  void AddRect(glm::vec2 min, glm::vec2 max, glm::vec4 color);
  void AddDisc(glm::vec2 centre, float radius, glm::vec4 color);
  void AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color);
  void Flush();

 private:
  struct Vertex {
    glm::vec2 position;  // screen pixels
    glm::vec2 uv;
    glm::vec4 color;
    float mode;          // 0 flat colour, 1 picture, 2 glyph coverage
    float depth = 0.0f;  // normalised device depth, -1 near to 1 far; read only by DrawInWorld
  };
  // Adds every item's quads; world-space ones are carried through `viewProjection`.
  void DrawItems(const std::vector<UiDrawItem>& items, const glm::mat4* viewProjection);
  void DrawImage(const UiDrawItem& item, glm::vec2 shift, const glm::vec4* overrideColor);
  void DrawText(const UiDrawItem& item, glm::vec2 shift, const glm::vec4* overrideColor);
  void Quad(glm::vec2 a, glm::vec2 b, glm::vec2 uva, glm::vec2 uvb, glm::vec4 color, float mode);
  // Nine quads over [lo, hi]: corners of `border` pixels on screen from `uvBorder` of the picture.
  void Sliced(glm::vec2 lo, glm::vec2 hi, float border, glm::vec2 uvBorder, glm::vec4 color);
  // Turns the vertices from `first` on about the item's pivot by its frame's angle.
  void Rotate(const UiDrawItem& item, std::size_t first, float pixelsPerUnit);
  // The text cursor of the field being edited, blinking.
  void DrawCaret(const std::vector<UiDrawItem>& items);
  // Carries the item's vertices from `first` on from the laid-out screen into the world and
  // back through the camera; false when the item lies behind the camera (they are dropped).
  bool PlaceInWorld(const UiDrawItem& item, std::size_t first, const glm::mat4& viewProjection);
  void UseTexture(unsigned texture);

  GlProgram program_;
  unsigned vao_ = 0, vbo_ = 0;
  unsigned white_ = 0;          // 1x1 white texture for flat quads
  unsigned boundTexture_ = 0;   // texture of the quads waiting in vertices_
  std::vector<Vertex> vertices_;
  glm::vec2 screen_{1.0f};
  PictureTextures* pictures_ = nullptr;  // the renderer's
  std::unique_ptr<GlyphAtlas> glyphs_;
};

}  // namespace wr
