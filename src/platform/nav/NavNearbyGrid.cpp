#include "platform/nav/NavNearbyGrid.hpp"

#include <algorithm>
#include <cmath>

namespace wr {

namespace {
// Cells a point at most: each Build clears and sums every cell, which must stay cheap beside
// the questions that follow.
constexpr float kCellsPerPoint = 3.0f;
}  // namespace

namespace {
// The cell `offset` metres past the grid's corner falls in, of `cells`: clamped while still a
// float, where a truncation equals the floor (and costs far less without SSE4.1's round).
int Cell(float offset, float perCell, int cells) {
  float c = offset * perCell;
  c = c > 0.0f ? c : 0.0f;
  const float last = static_cast<float>(cells - 1);
  return static_cast<int>(c < last ? c : last);
}
}  // namespace

int NavNearbyGrid::CellX(float x) const { return Cell(x - origin_.x, perCell_, columns_); }

int NavNearbyGrid::CellZ(float z) const { return Cell(z - origin_.y, perCell_, rows_); }

void NavNearbyGrid::Build(const std::vector<Point>& points, float cell) {
  glm::vec2 lo(0.0f), hi(0.0f);
  longestReach_ = 0.0f;
  if (!points.empty()) lo = hi = {points[0].x, points[0].z};
  for (const Point& q : points) {
    longestReach_ = std::max(longestReach_, q.reach);
    lo = glm::min(lo, glm::vec2(q.x, q.z));
    hi = glm::max(hi, glm::vec2(q.x, q.z));
  }
  // Cells as narrow as the reach asked for, so a question looks at as few points as it can,
  // but no more of them than a few a point: a few points spread wide need no fine grid.
  const float area = std::max(hi.x - lo.x, 1.0f) * std::max(hi.y - lo.y, 1.0f);
  cell_ = std::max({cell, std::sqrt(area / (kCellsPerPoint * static_cast<float>(points.size() + 1))), 1e-3f});
  perCell_ = 1.0f / cell_;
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

int NavNearbyGrid::CountWithin(float x, float z, float reach, int enough) const {
  if (points_.empty()) return 0;
  int found = 0;
  // Only the cells the longest reach can span hold candidates; an empty row of them costs two
  // reads of start_.
  const float far = std::max(reach, longestReach_);
  const int x0 = CellX(x - far), x1 = CellX(x + far), z0 = CellZ(z - far), z1 = CellZ(z + far);
  for (int gz = z0; gz <= z1; ++gz) {
    const std::size_t row = static_cast<std::size_t>(gz * columns_);
    for (int i = start_[row + static_cast<std::size_t>(x0)]; i < start_[row + static_cast<std::size_t>(x1) + 1]; ++i) {
      const Point& q = points_[static_cast<std::size_t>(i)];
      const float r = std::max(reach, q.reach);
      const float dx = q.x - x, dz = q.z - z;
      if (dx * dx + dz * dz < r * r && ++found >= enough) return found;
    }
  }
  return found;
}

}  // namespace wr
