#pragma once
// A coarse bucket grid over the ground plane answering one question fast: does any filed point
// lie within reach of this one? The crowd asks it each update to tell which resting agents
// something could walk into, and which walkers have anybody near enough to steer round.

#include <vector>

#include <glm/glm.hpp>

namespace wr {

class NavNearbyGrid {
 public:
  struct Point {
    float x = 0.0f, z = 0.0f;  // across the ground, metres
    float reach = 0.0f;        // how far it reaches, metres
  };

  // Files `points` into cells at least `cell` metres wide over the box round them; a point
  // asked about from outside that box is looked up from its border cells. `cell` must be at
  // least the longest reach filed or asked about. Replaces what was filed before.
  void Build(const std::vector<Point>& points, float cell);
  // True when a filed point lies closer to (x, z) than its own reach or `reach`, whichever is
  // longer.
  bool AnyWithin(float x, float z, float reach) const { return CountWithin(x, z, reach, 1) > 0; }
  // How many filed points lie within reach as AnyWithin counts them, stopping at `enough`.
  int CountWithin(float x, float z, float reach, int enough) const;

 private:
  int CellX(float x) const;
  int CellZ(float z) const;

  glm::vec2 origin_{0.0f};       // world x, z of the first cell's corner, metres
  float cell_ = 1.0f;            // cell width, metres
  float perCell_ = 1.0f;         // cells per metre (the multiply that files a point is monotone, as a divide is)
  float longestReach_ = 0.0f;    // the longest reach filed, metres
  int columns_ = 0, rows_ = 0;   // grid size in cells
  std::vector<int> start_;       // per cell (row-major), first index into points_; one extra at the end
  std::vector<int> cellOf_;      // scratch for Build: each point's cell
  std::vector<Point> points_;    // the filed points, grouped by cell
};

}  // namespace wr
