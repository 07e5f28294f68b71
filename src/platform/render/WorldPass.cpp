// Sky, shadows, terrain, meshes and water.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/physics/Terrain.hpp"
#include "platform/render/Pictures.hpp"
#include "platform/render/RenderPasses.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/Water.hpp"
#include "platform/render/WorldShaders.hpp"

namespace wr {

namespace {

// Gives 49 by 49 points and 4608 triangles for each surface drawn.
constexpr int kWaterGrid = 48;          // quads per side of a water surface
constexpr int kTerrainChunkCells = 16;  // grid cells per side of a culled terrain chunk
constexpr float kWaveMargin = 2.0f;     // metres a water surface's ripples may reach past its rectangle
constexpr int kShadowUnit = 1;          // texture units: 0 material/heights, 1 shadow map, 2 bones
constexpr int kBoneUnit = 2;

}  // namespace

// ---- terrain chunks ----

std::vector<std::uint32_t> ChunkTerrainGrid(int n, const std::vector<glm::vec3>& positions, int chunkCells,
                                            std::vector<TerrainChunk>& chunks) {
  // Lists the grid's triangles chunk by chunk, so that a chunk is one unbroken index range
  // DrawTerrainChunks can draw or skip. With n = 33 and chunkCells = 16 there are four chunks of
  // 16 * 16 * 6 = 1536 indices, starting at 0, 1536, 3072 and 4608. `positions` must hold n * n
  // points, row by row along z, and chunkCells must be above zero or the loops would not advance.
  std::vector<std::uint32_t> indices;
  chunks.clear();
  if (n < 2) return indices;
  indices.reserve(static_cast<std::size_t>(n - 1) * (n - 1) * 6);
  const auto un = static_cast<std::uint32_t>(n);
  for (int z0 = 0; z0 + 1 < n; z0 += chunkCells) {
    for (int x0 = 0; x0 + 1 < n; x0 += chunkCells) {
      // The last chunk of a row or column may be smaller: n = 20 has 19 cells, split into 16 and
      // 3.
      const int z1 = std::min(z0 + chunkCells, n - 1), x1 = std::min(x0 + chunkCells, n - 1);
      TerrainChunk chunk;
      chunk.firstIndex = static_cast<int>(indices.size());
      glm::vec3 lo(1e30f), hi(-1e30f);
      // The bounds include the far edge, since the points there are shared with the next chunk.
      // The cell loop below stops one short of it.
      for (int iz = z0; iz <= z1; ++iz)
        for (int ix = x0; ix <= x1; ++ix) {
          const glm::vec3& p = positions[static_cast<std::size_t>(iz) * un + static_cast<std::size_t>(ix)];
          lo = glm::min(lo, p);
          hi = glm::max(hi, p);
        }
      for (auto iz = static_cast<std::uint32_t>(z0); iz < static_cast<std::uint32_t>(z1); ++iz)
        for (auto ix = static_cast<std::uint32_t>(x0); ix < static_cast<std::uint32_t>(x1); ++ix) {
          // `a` and `b` are neighbours along x, `c` and `d` the same pair one row on. Both
          // triangles wind the same way, which face culling relies on.
          const std::uint32_t a = iz * un + ix, b = a + 1, c = a + un, d = c + 1;
          indices.insert(indices.end(), {a, c, b, b, c, d});
        }
      chunk.indexCount = static_cast<int>(indices.size()) - chunk.firstIndex;
      chunk.centre = (lo + hi) * 0.5f;
      // Half the box's diagonal, so the sphere holds the whole chunk and culling cannot drop a
      // visible part.
      chunk.radius = glm::length(hi - lo) * 0.5f;
      chunks.push_back(chunk);
    }
  }
  return indices;
}

// ---- meshes ----

MeshCache::~MeshCache() {
  for (auto& [id, g] : meshes_) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ebo);
  }
}

// Uploads a mesh the first time it is asked for and returns the stored buffers after that, so
// later edits under the same id are not picked up. The mesh must not be null. The entry does not
// keep it alive; Sweep frees the buffers once it is gone.
const MeshCache::Gpu& MeshCache::Get(const MeshPtr& mesh) {
  auto it = meshes_.find(mesh->id());
  if (it != meshes_.end()) return it->second;
  Gpu g;
  g.source = mesh;
  g.indexCount = static_cast<int>(mesh->data().indices.size());
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ebo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  const auto& v = mesh->data().vertices;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(MeshVertex)), v.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it has to be made while g.vao is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
  const auto& idx = mesh->data().indices;
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribIPointer(3, 1, GL_UNSIGNED_SHORT, stride, reinterpret_cast<void*>(offsetof(MeshVertex, bone)));
  // Attributes 4 to 7 are the instance matrix's columns and 8 is the tint, each advancing once per
  // instance. Their source is set by PointInstances before a draw.
  for (GLuint a = 4; a <= 8; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return meshes_.emplace(mesh->id(), g).first->second;
}

// Aims the bound vertex array's instance attributes at one batch's slice of the shared buffer.
// `offset` is in bytes and comes from UploadInstances. The four matrix columns are read from the
// start of InstanceData, so the matrix has to stay its first member.
void MeshCache::PointInstances(unsigned buffer, std::size_t offset) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const GLsizei stride = sizeof(InstanceData);
  for (GLuint i = 0; i < 4; ++i)
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset + i * sizeof(glm::vec4)));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset + offsetof(InstanceData, tint)));
}

// Frees the buffers of meshes that nobody holds any more. Erasing hands back the next entry, which
// is why the loop header does not advance.
void MeshCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ebo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- the pass ----

WorldPass::~WorldPass() {
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteBuffers(1, &boneBuffer_);
  glDeleteTextures(1, &boneTexture_);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowMap_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteVertexArrays(1, &terrainVao_);
  glDeleteBuffers(1, &terrainVbo_);
  glDeleteBuffers(1, &terrainEbo_);
  glDeleteTextures(1, &heightTexture_);
  glDeleteVertexArrays(1, &waterVao_);
  glDeleteBuffers(1, &waterVbo_);
  glDeleteBuffers(1, &waterEbo_);
}

// Returns an empty string on success, otherwise the reason for the first failure. The mesh and
// shadow depth programs share a vertex shader, so the instance and bone uniforms that DrawBatches
// sets suit both.
std::string WorldPass::Init(PictureTextures* pictures) {
  pictures_ = pictures;
  for (auto [program, name, vs, fs] :
       {std::tuple{&mesh_, "mesh", shaders::kMeshVertex, shaders::kMeshFragment},
        std::tuple{&depth_, "shadow depth", shaders::kMeshVertex, shaders::kDepthFragment},
        std::tuple{&terrain_, "terrain", shaders::kTerrainVertex, shaders::kTerrainFragment},
        std::tuple{&water_, "water", shaders::kWaterVertex, shaders::kWaterFragment},
        std::tuple{&sky_, "sky", shaders::kSkyVertex, shaders::kSkyFragment}}) {
    if (std::string e = program->Build(name, vs, fs); !e.empty()) return e;
  }
  glGenBuffers(1, &instanceVbo_);
  glGenBuffers(1, &boneBuffer_);
  glGenTextures(1, &boneTexture_);
  // Kept so that UploadInstances can stay within what the driver's bone texture holds.
  GLint maxTexels = 0;
  glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &maxTexels);
  maxBoneTexels_ = maxTexels;
  // A core profile draws nothing without a vertex array bound, even when no attributes are read,
  // as in DrawSky.
  glGenVertexArrays(1, &emptyVao_);

  // The sun's depth map, read with hardware comparison so each tap is already filtered.
  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  // There is no colour attachment, so drawing and reading colour are both switched off; otherwise
  // the framebuffer could count as incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) return "the shadow map framebuffer is incomplete on this driver";

  // One grid serves every water surface; it is scaled to each.
  std::vector<glm::vec2> grid;
  std::vector<std::uint32_t> idx;
  for (int z = 0; z <= kWaterGrid; ++z)
    for (int x = 0; x <= kWaterGrid; ++x)
      grid.emplace_back(static_cast<float>(x) / kWaterGrid - 0.5f, static_cast<float>(z) / kWaterGrid - 0.5f);
  for (int z = 0; z < kWaterGrid; ++z) {
    for (int x = 0; x < kWaterGrid; ++x) {
      // A row has 49 points, so cell x = 0, z = 1 has a = 49, b = 50, c = 98 and d = 99.
      const auto a = static_cast<std::uint32_t>(z * (kWaterGrid + 1) + x), b = a + 1, c = a + kWaterGrid + 1, d = c + 1;
      idx.insert(idx.end(), {a, c, b, b, c, d});
    }
  }
  waterIndices_ = static_cast<int>(idx.size());
  glGenVertexArrays(1, &waterVao_);
  glGenBuffers(1, &waterVbo_);
  glGenBuffers(1, &waterEbo_);
  glBindVertexArray(waterVao_);
  glBindBuffer(GL_ARRAY_BUFFER, waterVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(glm::vec2)), grid.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, waterEbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
  glBindVertexArray(0);
  return {};
}

// Packs the instances and bones of all batches into two shared buffers and notes where each batch
// starts: instances in bytes, bones in whole matrices. A first batch of 3 instances puts the
// second at 3 * sizeof(InstanceData). The notes go by batch position, so DrawBatches must be given
// the same frame.
void WorldPass::UploadInstances(const FrameData& frame) {
  instanceScratch_.clear();
  boneScratch_.clear();
  instanceOffset_.clear();
  boneBase_.clear();
  for (const DrawBatch* b : frame.batches) {
    instanceOffset_.push_back(instanceScratch_.size() * sizeof(InstanceData));
    boneBase_.push_back(static_cast<int>(boneScratch_.size()));
    instanceScratch_.insert(instanceScratch_.end(), b->instances.begin(), b->instances.end());
    boneScratch_.insert(boneScratch_.end(), b->bones.begin(), b->bones.end());
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceScratch_.size() * sizeof(InstanceData)),
               instanceScratch_.empty() ? nullptr : instanceScratch_.data(), GL_STREAM_DRAW);
  // One identity matrix keeps the buffer from being empty when nothing is skinned.
  if (boneScratch_.empty()) boneScratch_.emplace_back(1.0f);
  const std::size_t texels = boneScratch_.size() * 4;
  // A matrix takes four RGBA32F texels, so a limit of 65536 texels holds 16384 matrices. Cutting
  // the tail keeps the bones of earlier batches, and the message is logged only once.
  if (maxBoneTexels_ > 0 && texels > static_cast<std::size_t>(maxBoneTexels_)) {
    if (!toldBoneOverflow_) Log::Write("Renderer: more skinned bones than the driver's texture buffer holds; some creatures stay in their rest pose");
    toldBoneOverflow_ = true;
    boneScratch_.resize(static_cast<std::size_t>(maxBoneTexels_) / 4);
  }
  glBindBuffer(GL_TEXTURE_BUFFER, boneBuffer_);
  glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(boneScratch_.size() * sizeof(glm::mat4)), boneScratch_.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0 + kBoneUnit);
  glBindTexture(GL_TEXTURE_BUFFER, boneTexture_);
  glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, boneBuffer_);
  glActiveTexture(GL_TEXTURE0);
}

// Uniforms belong to a program, so each lit program needs its own call, made while it is in use.
// The light matrix and shadow texel are filled in by DrawShadowMap, which therefore has to run
// earlier in the frame.
void WorldPass::SetLighting(GlProgram& p, const SceneLighting& l) {
  p.Set("uSunDir", l.sunDirection);
  p.Set("uSunColor", l.sunColor);
  p.Set("uSkyTop", l.skyTop);
  p.Set("uHorizon", l.horizon);
  p.Set("uGroundAmb", l.groundAmbient);
  p.Set("uCamPos", l.cameraPosition);
  p.Set("uFog", l.fogDensity);
  p.Set("uShadows", l.shadows ? 1 : 0);
  p.Set("uShadowMap", kShadowUnit);
  p.Set("uLightViewProj", l.lightViewProjection);
  p.Set("uShadowTexel", l.shadowTexel);
}

// One triangle is drawn with no vertex data, so the vertex shader has to make the corners itself.
// With depth test and writes off the sky covers the cleared background and leaves the depth buffer
// untouched, so what is drawn afterwards goes over it.
void WorldPass::DrawSky(const FrameData& f, const SceneLighting& l) {
  auto display = [](const Color& c) { return glm::vec3(c.r, c.g, c.b); };
  sky_.Use();
  sky_.Set("uInvViewProj", glm::inverse(f.camera.viewProjection));
  sky_.Set("uCamPos", f.camera.position);
  sky_.Set("uSkyTop", display(RenderSettings::skyTop));
  sky_.Set("uHorizon", display(RenderSettings::skyHorizon));
  sky_.Set("uGround", display(RenderSettings::groundAmbient));
  sky_.Set("uSunDir", l.sunDirection);
  sky_.Set("uSunColor", l.sunColor);
  sky_.Set("uSunSize", RenderSettings::sunSize);
  glDepthMask(GL_FALSE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(emptyVao_);
  DrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

void WorldPass::DrawShadowMap(const FrameData& f, SceneLighting& l) {
  // The quality level may have changed the map's size since the last frame.
  if (const int want = std::clamp(RenderSettings::shadowMapSize, 256, 4096); want != shadowSize_) {
    // New storage is given to the same texture name, so the framebuffer's attachment stays valid.
    shadowSize_ = want;
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  }
  // A square of the world around the camera's view, seen along the sun; its centre moves in
  // whole texels so shadow edges do not crawl as the camera moves.
  const float radius = RenderSettings::shadowDistance * 0.6f;
  // A shadowDistance of 100 gives a radius of 60 around a point 40 ahead, so along the view the
  // map reaches from 20 behind the camera to 100 in front.
  glm::vec3 centre = f.camera.position + f.camera.forward * (RenderSettings::shadowDistance * 0.4f);
  const glm::vec3 dir = l.sunDirection;
  // Under a nearly vertical sun the usual up vector would be parallel to the view, and lookAt
  // would have no sideways axis.
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // The eye stands 200 back against the light. With the depth range 1 to 400 below, casters count
  // up to 199 towards the sun from the centre and 200 beyond it.
  glm::mat4 view = glm::lookAt(centre - dir * 200.0f, centre, up);
  const float texel = 2 * radius / static_cast<float>(shadowSize_);
  glm::vec4 origin = view * glm::vec4(centre, 1.0f);
  const glm::vec2 snap = glm::vec2(std::floor(origin.x / texel) * texel, std::floor(origin.y / texel) * texel) - glm::vec2(origin);
  view = glm::translate(glm::mat4(1.0f), glm::vec3(snap, 0.0f)) * view;
  const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 1.0f, 400.0f);
  l.lightViewProjection = proj * view;
  l.shadowTexel = 1.0f / static_cast<float>(shadowSize_);

  // The map must not be bound for reading while it is drawn into; Draw binds it again afterwards.
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  GLint target = 0;  // the window's framebuffer, or the smaller one a lighter quality draws into
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  // GL writes no depth while the test is off, and the UI leaves it off.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Has to come before the clear, since glClear leaves depth alone while the mask is off.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the sun, so lit surfaces do not shadow themselves
  // in speckles.
  glPolygonOffset(1.5f, 2.0f);
  depth_.Use();
  depth_.Set("uViewProj", l.lightViewProjection);
  DrawBatches(f, depth_, true, false);
  if (f.terrain && terrainVao_) {
    terrain_.Use();
    terrain_.Set("uViewProj", l.lightViewProjection);
    terrain_.Set("uShadows", 0);  // never sample the map being drawn into
    glBindVertexArray(terrainVao_);
    DrawTerrainChunks(l.lightViewProjection);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Only the framebuffer is put back; the viewport still has the map's size until Draw sets it.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

// Draws the batches that suit one pass with program `p`, which must already be in use. Meshes are
// uploaded on first sight, and the offsets come from UploadInstances.
void WorldPass::DrawBatches(const FrameData& f, GlProgram& p, bool shadowPass, bool transparent) {
  p.Set("uBones", kBoneUnit);
  for (std::size_t i = 0; i < f.batches.size(); ++i) {
    const DrawBatch& b = *f.batches[i];
    const bool isTransparent = b.material && b.material->shading == Shading::Transparent;
    // The shadow pass takes every caster, see-through or not, and ignores `transparent`. The other
    // passes take only batches whose shading matches it; a batch without a material counts as
    // solid.
    if (shadowPass ? !b.castShadows : isTransparent != transparent) continue;
    const MeshCache::Gpu& g = meshes_.Get(b.mesh);
    if (g.indexCount == 0) continue;
    glBindVertexArray(g.vao);
    MeshCache::PointInstances(instanceVbo_, instanceOffset_[i]);
    p.Set("uSkinned", b.skinned ? 1 : 0);
    p.Set("uBoneStride", b.boneStride);
    p.Set("uBoneBase", boneBase_[i]);
    p.Set("uWind", b.wind ? 1 : 0);
    if (!shadowPass) {
      const Material* m = b.material.get();
      // Without a material the mesh is drawn white, with shading 0, no gloss and no texture.
      const Color c = m ? m->color : Color::White();
      p.Set("uMatColor", glm::vec4(c.r, c.g, c.b, c.a));
      p.Set("uShading", m ? static_cast<int>(m->shading) : 0);
      p.Set("uGloss", m ? m->gloss : 0.0f);
      unsigned tex = 0;
      if (m && !m->mainTexture.empty()) tex = pictures_->Get(m->mainTexture);
      p.Set("uHasTex", tex ? 1 : 0);
      if (tex) {
        glBindTexture(GL_TEXTURE_2D, tex);
        p.Set("uTex", 0);
        p.Set("uTexOffset", m->mainTextureOffset);
        p.Set("uTexScale", m->mainTextureScale);
      }
    }
    DrawIndexed(GL_TRIANGLES, g.indexCount, static_cast<int>(b.instances.size()));
  }
  glBindVertexArray(0);
}

// Rebuilds the buffers, chunks and height texture only when the terrain object or its revision
// changes. An edit that leaves the revision alone would not show.
void WorldPass::UpdateTerrain(const Terrain& t) {
  if (terrainSource_ == &t && terrainRevision_ == t.revision() && terrainVao_) return;
  terrainSource_ = &t;
  terrainRevision_ = t.revision();
  const HeightField field = t.WorldHeightField();
  std::vector<glm::vec3> positions;
  std::vector<std::uint32_t> indices;
  // Only the positions are kept from this call; the next line replaces the indices with the same
  // grid in chunk order.
  field.AppendTriangles(positions, indices);
  indices = ChunkTerrainGrid(field.resolution, positions, kTerrainChunkCells, terrainChunks_);
  struct V {
    glm::vec3 p, n;
  };
  std::vector<V> verts;
  verts.reserve(positions.size());
  // Starts inside out, so the first point sets both ends.
  heightRange_ = {1e9f, -1e9f};
  for (const glm::vec3& p : positions) {
    verts.push_back({p, field.Normal(p.x, p.z)});
    heightRange_ = {std::min(heightRange_.x, p.y), std::max(heightRange_.y, p.y)};
  }
  if (!terrainVao_) {
    glGenVertexArrays(1, &terrainVao_);
    glGenBuffers(1, &terrainVbo_);
    glGenBuffers(1, &terrainEbo_);
    glGenTextures(1, &heightTexture_);
  }
  glBindVertexArray(terrainVao_);
  glBindBuffer(GL_ARRAY_BUFFER, terrainVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(V)), verts.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, terrainEbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(sizeof(glm::vec3)));
  glBindVertexArray(0);

  // World heights as a texture, so the water knows how deep it is at each point.
  std::vector<float> world(field.heights.size());
  for (std::size_t i = 0; i < world.size(); ++i) world[i] = field.heights[i] + field.origin.y;
  glBindTexture(GL_TEXTURE_2D, heightTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R32F, field.resolution, field.resolution, 0, GL_RED, GL_FLOAT, world.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sample centres sit on the grid points: the texture spans one spacing more than the field.
  const float half = field.Spacing() * 0.5f;
  // With 101 samples at a spacing of 1 the field is 100 wide and the rectangle 101, starting half
  // a unit early. The first texel's centre, at 0.5 / 101, then falls exactly on the first grid
  // point.
  heightRect_ = {field.origin.x - half, field.origin.z - half, field.size + 2 * half, field.size + 2 * half};
}

void WorldPass::DrawTerrain(const FrameData& f, const SceneLighting& l, const glm::mat4& vp, bool topDown) {
  if (!f.terrain || !terrainVao_) return;
  terrain_.Use();
  SetLighting(terrain_, l);
  // Has to follow SetLighting, which would otherwise switch the shadows back on.
  if (topDown) terrain_.Set("uShadows", 0);
  terrain_.Set("uViewProj", vp);
  terrain_.Set("uWaterLevel", l.waterLevel);
  terrain_.Set("uHeightRange", heightRange_);
  terrain_.Set("uTopDown", topDown ? 1 : 0);
  glBindVertexArray(terrainVao_);
  DrawTerrainChunks(vp);
  glBindVertexArray(0);
}

// Skips chunks outside the view and joins visible ones whose index ranges touch, which saves draw
// calls. If the chunks at 0, 1536 and 4608 are visible, each 1536 long, the first two go out as
// one range of 3072 and the third alone. The caller binds the program and terrainVao_.
void WorldPass::DrawTerrainChunks(const glm::mat4& vp) {
  const Frustum frustum(vp);
  int first = 0, count = 0;  // the run waiting to be drawn
  for (const TerrainChunk& c : terrainChunks_) {
    if (!frustum.SphereVisible(c.centre, c.radius)) continue;
    if (count > 0 && first + count == c.firstIndex) {
      count += c.indexCount;
      continue;
    }
    if (count > 0) DrawIndexedRange(GL_TRIANGLES, first, count);
    first = c.firstIndex;
    count = c.indexCount;
  }
  if (count > 0) DrawIndexedRange(GL_TRIANGLES, first, count);
}

void WorldPass::DrawWater(const FrameData& f, const SceneLighting& l, const glm::mat4& vp, bool topDown) {
  if (f.waters.empty()) return;
  water_.Use();
  SetLighting(water_, l);
  if (topDown) water_.Set("uShadows", 0);
  water_.Set("uViewProj", vp);
  water_.Set("uTime", l.time);
  water_.Set("uTopDown", topDown ? 1 : 0);
  const bool heights = f.terrain && heightTexture_;
  water_.Set("uHasHeights", heights ? 1 : 0);
  water_.Set("uHeights", 0);
  water_.Set("uHeightRect", heightRect_);
  glBindTexture(GL_TEXTURE_2D, heights ? heightTexture_ : 0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Water is tested against the solid scene but writes no depth, so see-through meshes below it
  // can still be drawn later.
  glDepthMask(GL_FALSE);
  glBindVertexArray(waterVao_);
  // Each surface is a fine grid; one the view cannot see costs a software renderer all the same.
  const Frustum frustum(vp);
  for (const Water* w : f.waters) {
    // Half the rectangle's diagonal plus the ripple margin: 40 by 40 metres gives about 28.3 + 2 =
    // 30.3.
    if (!frustum.SphereVisible(w->transform().position(), glm::length(w->size) * 0.5f + kWaveMargin)) continue;
    water_.Set("uCentre", w->transform().position());
    water_.Set("uSize", w->size);
    water_.Set("uSpeed", w->rippleSpeed);
    water_.Set("uScale", w->rippleScale);
    water_.Set("uShallow", glm::vec4(w->shallowColor.r, w->shallowColor.g, w->shallowColor.b, w->shallowColor.a));
    water_.Set("uDeep", glm::vec4(w->deepColor.r, w->deepColor.g, w->deepColor.b, w->deepColor.a));
    water_.Set("uDeepDepth", w->depthForDeep);
    DrawIndexed(GL_TRIANGLES, waterIndices_, 1);
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// The order matters. UpdateTerrain and UploadInstances come first because the shadow pass already
// draws from their buffers, and DrawShadowMap completes `l` before SetLighting reads it. Then sky,
// solid things, water and see-through meshes follow, so that the blended ones mix with what lies
// behind them.
void WorldPass::Draw(const FrameData& f, SceneLighting& l, int width, int height) {
  meshes_.Sweep();
  if (f.terrain) UpdateTerrain(*f.terrain);
  UploadInstances(f);
  if (l.shadows) DrawShadowMap(f, l);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  // Bound even when shadows are off, so the shadow sampler has a matching depth texture.
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glActiveTexture(GL_TEXTURE0);

  glViewport(0, 0, width, height);
  const Color bg = f.camera.background;
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawSky(f, l);

  // The camera mirrors Z (see Camera::viewMatrix), so outward faces wind clockwise on screen.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  DrawTerrain(f, l, f.camera.viewProjection, false);
  mesh_.Use();
  SetLighting(mesh_, l);
  mesh_.Set("uViewProj", f.camera.viewProjection);
  mesh_.Set("uTime", l.time);
  mesh_.Set("uWindVec", l.wind);
  DrawBatches(f, mesh_, false, false);
  // Water and see-through meshes are drawn from both sides.
  glDisable(GL_CULL_FACE);
  DrawWater(f, l, f.camera.viewProjection, false);
  // DrawWater switches blending off and leaves its own program in use, so both are set again. The
  // lighting uniforms set on mesh_ above still hold.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  mesh_.Use();
  DrawBatches(f, mesh_, false, true);
  glDisable(GL_BLEND);
  // Back to GL's default, for drawing that does not use the mirrored camera.
  glFrontFace(GL_CCW);
}

// Draws only terrain and water, without shadows, into the framebuffer and viewport the caller has
// set and cleared. It does not refresh the terrain itself: the buffers are those of the last Draw,
// and before the first one no ground appears.
void WorldPass::DrawTopDown(const FrameData& f, const SceneLighting& l, const glm::mat4& vp) {
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  DrawTerrain(f, l, vp, true);
  DrawWater(f, l, vp, true);
}

// ---- pictures ----

PictureTextures::~PictureTextures() {
  for (auto& [name, e] : entries_) glDeleteTextures(1, &e.texture);
}

// Returns the GL texture for a named picture, uploading it on first use and again when its
// revision changes. An unknown name gives 0 and makes no entry, so it is looked up afresh next
// time. An upload leaves the texture bound on the active unit, so callers bind what they need
// afterwards.
unsigned PictureTextures::Get(const std::string& name) {
  const std::shared_ptr<const Picture> pic = Pictures::Find(name);
  if (!pic) return 0;
  Entry& e = entries_[name];
  if (e.texture && e.revision == pic->revision) return e.texture;
  // A new revision refills the same texture name, so ids handed out earlier stay valid.
  if (!e.texture) glGenTextures(1, &e.texture);
  e.revision = pic->revision;
  glBindTexture(GL_TEXTURE_2D, e.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Pictures are stored top row first; GL counts rows from the bottom, so flip while copying.
  std::vector<std::uint8_t> rows(pic->rgba.size());
  const std::size_t stride = static_cast<std::size_t>(pic->width) * 4;
  // In a picture 4 rows high, row 0 is copied to row 3 and row 1 to row 2.
  for (int y = 0; y < pic->height; ++y)
    std::copy_n(pic->rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stride), stride,
                rows.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(pic->height - 1 - y) * stride));
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pic->width, pic->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // The smaller levels are made from the image just uploaded, so they have to be rebuilt with each
  // revision.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return e.texture;
}

}  // namespace wr
