/*
 * Keeps a terrain's height samples relative to its object and answers height, normal and bounds
 * queries by adding or subtracting the object's current position. SetHeights checks a new field
 * before storing it and falls back to flat or no ground. Activation also maintains an engine-wide
 * list whose last entry is the active terrain, so deactivation, destruction and the destructor all
 * remove the pointer from it.
 */
#include "platform/physics/Terrain.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Reflection.hpp"
#include "platform/physics/TerrainCollider.hpp"

namespace wr {

namespace {

// Active terrains, oldest activation first; the last one is the scene's active terrain.
struct ActiveTerrains {
  std::vector<Terrain*> list;  // oldest activation first
};
std::vector<Terrain*>& ActiveList() { return Engine::Get().Service<ActiveTerrains>().list; }

void Forget(Terrain* t) {
  // A missing list means there is nothing to remove.
  if (ActiveTerrains* a = Engine::FindService<ActiveTerrains>()) std::erase(a->list, t);
}

}  // namespace

Terrain::~Terrain() { Forget(this); }

bool Terrain::SetHeights(HeightField field) {
  field.origin = glm::vec3(0.0f);
  const NavStatus valid = field.Validate();
  // Bumped for a rejected field too, since the ground is replaced either way and readers comparing
  // revisions must notice.
  ++revision_;
  if (valid) {
    field_ = std::move(field);
    return true;
  }
  // NaN fails the size comparison and infinity the finite test.
  const bool shapeUsable = field.resolution >= 2 && field.size > 0.0f && std::isfinite(field.size);
  const std::string where = "Terrain on '" + gameObject().Path() + "': ";
  if (shapeUsable) {
    Log::Write(where + valid.message + "; the ground is flat instead");
    field_ = HeightField::Flat(field.size, field.resolution);
  } else {
    Log::Write(where + valid.message + "; the terrain has no ground");
    field_ = HeightField{};
  }
  return false;
}

float Terrain::SampleHeight(float x, float z) const {
  if (!field_.Usable()) return 0.0f;
  const glm::vec3 p = gameObject().transform().position();
  return field_.SampleHeight(x - p.x, z - p.z);
}

float Terrain::WorldHeight(float x, float z) const {
  return gameObject().transform().position().y + SampleHeight(x, z);
}

glm::vec3 Terrain::Normal(float x, float z) const {
  const glm::vec3 p = gameObject().transform().position();
  return field_.Normal(x - p.x, z - p.z);
}

HeightField Terrain::WorldHeightField() const {
  HeightField out = field_;
  out.origin = gameObject().transform().position();
  return out;
}

Bounds Terrain::worldBounds() const {
  const glm::vec3 p = gameObject().transform().position();
  if (!field_.Usable()) return {p, p};
  const auto [lo, hi] = std::minmax_element(field_.heights.begin(), field_.heights.end());
  // At (10, 2, 0) with size 100 and heights from 0 to 5, the box runs from (10, 2, 0) to (110, 7,
  // 100).
  return {p + glm::vec3(0.0f, *lo, 0.0f), p + glm::vec3(field_.size, *hi, field_.size)};
}

int Terrain::layer() const { return gameObject().layer; }

TerrainCollider* Terrain::collider() const { return gameObject().GetComponent<TerrainCollider>(); }

Ref<Terrain> Terrain::activeTerrain() {
  const ActiveTerrains* a = Engine::FindService<ActiveTerrains>();
  return !a || a->list.empty() ? Ref<Terrain>() : Ref<Terrain>(a->list.back());
}

void Terrain::HandleActivate() {
  // Removing first keeps each terrain listed once and moves a reactivated one to the end.
  Forget(this);
  ActiveList().push_back(this);
}

void Terrain::HandleDeactivate() { Forget(this); }

void Terrain::HandleDestroy() { Forget(this); }

void Terrain::Describe() { WR_CLASS(Terrain); }

}  // namespace wr
