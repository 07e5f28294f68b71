#include "platform/nav/NavNearbyGrid.hpp"

#include <algorithm>
#include <cmath>

namespace wr {

int NavNearbyGrid::CellX(float x) const {
  return std::clamp(static_cast<int>(std::floor((x - origin_.x) / cell_)), 0, columns_ - 1);
}

int NavNearbyGrid::CellZ(float z) const {
  return std::clamp(static_cast<int>(std::floor((z - origin_.y) / cell_)), 0, rows_ - 1);
}

void NavNearbyGrid::Build(const std::vector<Point>& points, float cell) {
  glm::vec2 lo(0.0f), hi(0.0f);
  if (!points.empty()) {
    lo = hi = {points[0].x, points[0].z};
    for (const Point& q : points) {
      lo = glm::min(lo, glm::vec2(q.x, q.z));
      hi = glm::max(hi, glm::vec2(q.x, q.z));
    }
  }
  // About two cells a point at most: a few points spread wide need no more cells to clear.
  const float area = std::max(hi.x - lo.x, 1.0f) * std::max(hi.y - lo.y, 1.0f);
  cell_ = std::max({cell, std::sqrt(area / (2.0f * static_cast<float>(points.size() + 1))), 1e-3f});
  origin_ = lo;
  columns_ = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / cell_)));
  rows_ = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) / cell_)));
  // A counting sort by cell: one pass to count, one to place.
  start_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_) + 1, 0);
  cellOf_.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    cellOf_[i] = CellZ(points[i].z) * columns_ + CellX(points[i].x);
    ++start_[static_cast<std::size_t>(cellOf_[i]) + 1];
  }
  for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
  points_.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    // start_ of each cell walks forward as its points are placed, then is walked back below.
    points_[static_cast<std::size_t>(start_[static_cast<std::size_t>(cellOf_[i])]++)] = points[i];
  }
  for (std::size_t c = start_.size() - 1; c > 0; --c) start_[c] = start_[c - 1];
  start_[0] = 0;
}

bool NavNearbyGrid::AnyWithin(float x, float z, float reach) const {
  if (points_.empty()) return false;
  // One cell round the point's own covers any reach up to the cell width.
  const int cx = CellX(x), cz = CellZ(z);
  for (int gz = std::max(cz - 1, 0); gz <= std::min(cz + 1, rows_ - 1); ++gz) {
    for (int gx = std::max(cx - 1, 0); gx <= std::min(cx + 1, columns_ - 1); ++gx) {
      const std::size_t c = static_cast<std::size_t>(gz * columns_ + gx);
      for (int i = start_[c]; i < start_[c + 1]; ++i) {
        const Point& q = points_[static_cast<std::size_t>(i)];
        const float r = std::max(reach, q.reach);
        const float dx = q.x - x, dz = q.z - z;
        if (dx * dx + dz * dz < r * r) return true;
      }
    }
  }
  return false;
}

}  // namespace wr
