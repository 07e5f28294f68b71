#pragma once
// The CPU half of drawing a frame, with no GL in it: it walks the live cameras, lights,
// renderers, water, terrain and particles, culls what the camera cannot see, and groups the
// rest into batches of one mesh and one material, each batch one instanced draw. The GL side
// only uploads and draws what this produces, so its cost is measured apart from the GPU's.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/ui/UiTypes.hpp"

namespace wr {

class InstancedMeshRenderer;
class MeshRenderer;
class ParticleSystem;
class SkinnedMeshRenderer;
class Terrain;
class Water;
struct Frustum;
struct Skeleton;

struct InstanceData {
  glm::mat4 model{1.0f};   // model to world
  glm::vec4 tint{1.0f};    // the renderer's tint, linear RGBA
};

struct DrawBatch {
  MeshPtr mesh;                     // what every instance draws
  MaterialPtr material;             // how (may be null: plain white, lit)
  bool skinned = false;             // instances carry `boneStride` bone matrices each
  bool castShadows = true;          // drawn into the shadow map
  bool wind = false;                // sways with the global wind (grass, leaves)
  int boneStride = 0;               // bones per instance
  std::vector<InstanceData> instances;
  std::vector<glm::mat4> bones;     // instances.size() * boneStride skin matrices
};

struct FrameView {
  bool valid = false;               // there is a camera to draw with
  glm::mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
  glm::vec3 position{0.0f};         // camera, world metres
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  float nearPlane = 0.3f, farPlane = 1000.0f;
  Color background;
};

struct FrameData {
  FrameView camera;
  glm::vec3 sunDirection{0.3f, -0.8f, 0.5f};  // unit, the way the light travels
  glm::vec3 sunColor{1.0f};                   // colour x intensity
  bool shadows = false;                       // the sun casts shadows this frame
  std::vector<DrawBatch*> batches;            // non-empty batches, opaque ones first
  const Terrain* terrain = nullptr;           // the active terrain, if any
  std::vector<const Water*> waters;
  std::vector<ParticleSystem*> particles;     // live effects with particles or emitting
  int drawnInstances = 0;                     // after culling
  int culledInstances = 0;
};

class FrameBuilder {
 public:
  // Fills `out` for a screen of `aspect` (width / height).
  void Build(float aspect, FrameData& out);

 private:
  struct Key {
    std::uint64_t mesh;      // mesh id
    const Material* material;
    bool skinned;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<std::uint64_t>()(k.mesh) ^ (std::hash<const void*>()(k.material) << 1) ^ (k.skinned ? 0x9e37 : 0);
    }
  };
  struct RestCache {
    std::weak_ptr<const Skeleton> skeleton;  // whose rest pose
    std::vector<glm::mat4> inverseRest;      // per bone
  };

  // The phases of Build once there is a camera: each renderer into its batch, then the
  // batches into the frame.
  void GatherRenderers(FrameData& out);
  void AddMesh(const Frustum& frustum, const MeshRenderer& renderer, FrameData& out);
  void AddSkinned(const Frustum& frustum, const SkinnedMeshRenderer& renderer, FrameData& out);
  void AddInstanced(const Frustum& frustum, const InstancedMeshRenderer& renderer, FrameData& out);
  void CollectBatches(FrameData& out);

  DrawBatch& BatchFor(const MeshPtr& mesh, const MaterialPtr& material, bool skinned);
  const std::vector<glm::mat4>& InverseRest(const std::shared_ptr<const Skeleton>& skeleton);

  std::unordered_map<Key, std::unique_ptr<DrawBatch>, KeyHash> batches_;  // kept between frames
  std::unordered_map<const Skeleton*, RestCache> rest_;                   // by skeleton
  std::vector<glm::mat4> posed_;                                          // scratch
};

// The six planes of a view-projection, each (normal, distance) with the normal inwards.
struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& viewProjection);
  bool SphereVisible(const glm::vec3& centre, float radius) const;
};

}  // namespace wr
