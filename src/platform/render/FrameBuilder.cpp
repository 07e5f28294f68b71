/*
 * Turns the live scene into a FrameData in a fixed order: camera view, sun, renderers, batches,
 * scenery. Culling reads the camera and the sun's shadow flag from the same FrameData, so both
 * must be filled before the renderers are walked. Each renderer adds instances to a batch shared
 * by mesh, material and skinning, and the batches live in batches_ between frames. The frame gets
 * plain pointers to them, which hold only until the next Build, where a batch left without
 * instances is freed.
 */
#include "platform/render/FrameBuilder.hpp"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.hpp"
#include "platform/physics/Terrain.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/InstancedMeshRenderer.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/render/Water.hpp"

namespace wr {

// A point is inside when -w <= x <= w in clip space, and likewise for y and z. Each bound is a sum
// or difference of matrix rows: x >= -w becomes dot(r3 + r0, p) >= 0. glm stores columns, so the
// transpose makes t[i] a row. Dividing by the normal's length turns the plane value into a true
// distance, which SphereVisible compares with a radius.
Frustum::Frustum(const glm::mat4& m) {
  const glm::mat4 t = glm::transpose(m);
  const glm::vec4 r0 = t[0], r1 = t[1], r2 = t[2], r3 = t[3];
  const glm::vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (int i = 0; i < 6; ++i) planes[i] = raw[i] / glm::length(glm::vec3(raw[i]));
}

// Rejects a sphere only when it lies wholly behind one plane. Near a corner, a sphere outside the
// view can still pass, which costs a draw but loses nothing visible.
bool Frustum::SphereVisible(const glm::vec3& c, float r) const {
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
  return true;
}

namespace {

// The first three columns are the images of the unit axes, so their lengths are the scales:
// scaling by (1, 2, 3) gives 3.
float MaxScale(const glm::mat4& m) {
  return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// Encloses the mesh's box in a sphere, using half its diagonal and the largest scale so that
// uneven scaling cannot make it too small. A 2 x 2 x 2 box has a radius of about 1.73, and at
// scale 2 about 3.46.
bool Visible(const Frustum& f, const Mesh& mesh, const glm::mat4& model) {
  const glm::vec3 centre = glm::vec3(model * glm::vec4((mesh.boundsMin() + mesh.boundsMax()) * 0.5f, 1.0f));
  const float radius = glm::length(mesh.boundsMax() - mesh.boundsMin()) * 0.5f * MaxScale(model);
  return f.SphereVisible(centre, radius);
}

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

bool Transparent(const MaterialPtr& m) { return m && m->shading == Shading::Transparent; }

// Something just outside the view may still throw its shadow into it: casters near the camera
// are kept (their off-screen triangles cost little) so shadows do not pop in at the edges.
bool CastsIntoView(const FrameData& frame, const Renderer& r, const glm::mat4& model) {
  if (!frame.shadows || !r.castShadows) return false;
  const glm::vec3 d = glm::vec3(model[3]) - frame.camera.position;
  // Half the shadow distance, measured from the camera to the object's origin: with 80 m, casters
  // within 40 m are kept. Both sides are squared to avoid a root.
  const float reach = RenderSettings::shadowDistance * 0.5f;
  return glm::dot(d, d) < reach * reach;
}

}  // namespace

// The mesh must not be null. The batch holds the material it is keyed by, so that address cannot
// pass to another material while the entry exists. Batches sit behind unique_ptr, so the reference
// survives a rehash of the map.
DrawBatch& FrameBuilder::BatchFor(const MeshPtr& mesh, const MaterialPtr& material, bool skinned) {
  const Key key{mesh->id(), material.get(), skinned};
  auto& slot = batches_[key];
  if (!slot) {
    slot = std::make_unique<DrawBatch>();
    slot->mesh = mesh;
    slot->material = material;
    slot->skinned = skinned;
  }
  return *slot;
}

const std::vector<glm::mat4>& FrameBuilder::InverseRest(const std::shared_ptr<const Skeleton>& skeleton) {
  RestCache& c = rest_[skeleton.get()];
  // The map is keyed by address, and a new skeleton may reuse the address of a freed one. The weak
  // pointer then no longer locks to this skeleton, and the matrices are computed afresh, as they
  // are on first use.
  if (c.skeleton.lock() != skeleton) {
    c.skeleton = skeleton;
    PoseBoneTransforms(*skeleton, nullptr, c.inverseRest);
    for (glm::mat4& m : c.inverseRest) m = glm::inverse(m);
  }
  return c.inverseRest;
}

namespace {

// The current camera's view, or none (`valid` false) when no camera is live.
FrameView ViewOf(const Camera* cam, float aspect) {
  FrameView v;
  if (!cam) return v;
  v.valid = true;
  v.view = cam->viewMatrix();
  // A lighter quality level draws less far; culling then drops what lies beyond as well.
  const float farLimit = RenderSettings::drawDistance > 0 ? RenderSettings::drawDistance : cam->farClipPlane;
  v.projection = cam->projectionMatrix(aspect, farLimit);
  v.viewProjection = v.projection * v.view;
  v.position = cam->transform().position();
  v.forward = cam->transform().forward();
  v.nearPlane = cam->nearClipPlane;
  // Matches the far plane used in the projection: a draw distance of 300 with a clip plane at 1000
  // gives 300, while 2000 leaves 1000.
  v.farPlane = std::min(cam->farClipPlane, farLimit);
  v.background = cam->backgroundColor;
  return v;
}

// The main light; without one the scene is lit by nothing and casts no shadow.
void TakeSun(FrameData& out) {
  if (Light* sun = Light::main()) {
    out.sunDirection = sun->direction();
    out.sunColor = glm::vec3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
    out.shadows = sun->shadows && RenderSettings::shadows != ShadowQuality::Off;
  } else {
    out.sunDirection = glm::normalize(glm::vec3(0.3f, -0.8f, 0.5f));
    out.sunColor = glm::vec3(0.0f);
    out.shadows = false;
  }
}

// The ground, the water and the effects that have something to show.
void TakeScenery(FrameData& out) {
  if (Ref<Terrain> t = Terrain::activeTerrain(); t && t->hasGround()) out.terrain = t.get();
  else out.terrain = nullptr;
  for (const Water* w : Water::All()) out.waters.push_back(w);
  // An effect that has stopped is still taken while it has particles left.
  for (ParticleSystem* p : ParticleSystem::All())
    if (p->isPlaying() || !p->particles().empty()) out.particles.push_back(p);
}

}  // namespace

void FrameBuilder::Build(float aspect, FrameData& out) {
  out.batches.clear();
  out.waters.clear();
  out.particles.clear();
  out.drawnInstances = out.culledInstances = 0;
  out.camera = ViewOf(Camera::current(), aspect);
  // Must come before GatherRenderers, because CastsIntoView reads out.shadows.
  TakeSun(out);
  if (!out.camera.valid) return;
  GatherRenderers(out);
  CollectBatches(out);
  TakeScenery(out);
}

void FrameBuilder::GatherRenderers(FrameData& out) {
  // Batches are emptied rather than dropped, so those used again keep their vectors' memory.
  for (auto& [key, batch] : batches_) {
    batch->instances.clear();
    batch->bones.clear();
  }
  const Frustum frustum(out.camera.viewProjection);
  for (Renderer* r : Renderer::All()) {
    if (auto* mr = dynamic_cast<MeshRenderer*>(r)) AddMesh(frustum, *mr, out);
    else if (auto* sr = dynamic_cast<SkinnedMeshRenderer*>(r)) AddSkinned(frustum, *sr, out);
    else if (auto* ir = dynamic_cast<InstancedMeshRenderer*>(r)) AddInstanced(frustum, *ir, out);
  }
}

void FrameBuilder::AddMesh(const Frustum& frustum, const MeshRenderer& mr, FrameData& out) {
  if (!mr.mesh) return;
  const glm::mat4 model = mr.transform().localToWorld();
  if (!Visible(frustum, *mr.mesh, model) && !CastsIntoView(out, mr, model)) {
    ++out.culledInstances;
    return;
  }
  DrawBatch& b = BatchFor(mr.mesh, mr.sharedMaterial(), false);
  b.castShadows = mr.castShadows && !Transparent(mr.sharedMaterial());
  b.instances.push_back({model, ToVec(mr.tint)});
}

void FrameBuilder::AddSkinned(const Frustum& frustum, const SkinnedMeshRenderer& sr, FrameData& out) {
  if (!sr.mesh || !sr.skeleton) return;
  const glm::mat4 model = sr.transform().localToWorld();
  // A posed limb may reach past the rest bounds; the margin keeps it from popping.
  if (!Visible(frustum, *sr.mesh, model * glm::scale(glm::mat4(1.0f), glm::vec3(1.5f))) &&
      !CastsIntoView(out, sr, model)) {
    ++out.culledInstances;
    return;
  }
  DrawBatch& b = BatchFor(sr.mesh, sr.sharedMaterial(), true);
  b.castShadows = sr.castShadows && !Transparent(sr.sharedMaterial());
  const auto& inv = InverseRest(sr.skeleton);
  PoseBoneTransforms(*sr.skeleton, &sr.pose, posed_);
  b.boneStride = std::max(b.boneStride, std::max(static_cast<int>(inv.size()), sr.mesh->boneCount()));
  // Instance n's bones start at n * boneStride: with a stride of 30, the third instance fills 60
  // to 89. Slots beyond the skeleton's own bones stay identity.
  const std::size_t base = b.instances.size() * static_cast<std::size_t>(b.boneStride);
  b.bones.resize(base + static_cast<std::size_t>(b.boneStride), glm::mat4(1.0f));
  // The inverse rest matrix takes a vertex from the rest pose into the bone's space, and the posed
  // matrix brings it out again. A bone at rest therefore gives the identity.
  for (std::size_t i = 0; i < inv.size(); ++i) b.bones[base + i] = posed_[i] * inv[i];
  b.instances.push_back({model, ToVec(sr.tint)});
}

void FrameBuilder::AddInstanced(const Frustum& frustum, const InstancedMeshRenderer& ir, FrameData& out) {
  if (!ir.mesh || ir.instances.empty()) return;
  const glm::mat4 parent = ir.transform().localToWorld();
  // The batch is made before culling, so it may end up with no instances; CollectBatches then
  // removes it.
  DrawBatch& b = BatchFor(ir.mesh, ir.sharedMaterial(), false);
  b.castShadows = ir.castShadows && !Transparent(ir.sharedMaterial());
  b.wind = ir.windSway;
  const glm::vec4 tint = ToVec(ir.tint);
  // A drawDistance of 0 means no distance limit, because the test below needs far2 above 0.
  const float far2 = ir.drawDistance * ir.drawDistance;
  std::size_t count = ir.instances.size();
  // Thinning keeps the first part of the list: 1000 instances at density 0.4 leave 400. The rest
  // count as neither drawn nor culled.
  if (ir.thinnable)
    count = static_cast<std::size_t>(static_cast<float>(count) * std::clamp(RenderSettings::grassDensity, 0.0f, 1.0f));
  for (std::size_t i = 0; i < count; ++i) {
    const glm::mat4& local = ir.instances[i];
    const glm::mat4 model = parent * local;
    const glm::vec3 p(model[3]);
    if ((far2 > 0 && glm::dot(p - out.camera.position, p - out.camera.position) > far2) ||
        !Visible(frustum, *ir.mesh, model)) {
      ++out.culledInstances;
      continue;
    }
    b.instances.push_back({model, tint});
  }
}

void FrameBuilder::CollectBatches(FrameData& out) {
  // Batches nobody drew this frame are let go, with the meshes and materials they hold.
  std::erase_if(batches_, [](const auto& entry) { return entry.second->instances.empty(); });
  for (auto& [key, batch] : batches_) {
    out.drawnInstances += static_cast<int>(batch->instances.size());
    out.batches.push_back(batch.get());
  }
  // Opaque first (front-to-back order does not matter much at this size), blended last.
  std::stable_sort(out.batches.begin(), out.batches.end(), [](const DrawBatch* a, const DrawBatch* b) {
    // True only for opaque against transparent, so the stable sort splits the list in two and
    // keeps the order within each part.
    return !Transparent(a->material) && Transparent(b->material);
  });
}

}  // namespace wr
