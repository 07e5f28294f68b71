#pragma once
// Paths for the bot: planned on the navigation mesh (the terrain a player sees) and followed
// corner by corner. The follower aims at the next corner and moves on once the creature is
// near it or has passed it, so it never circles a corner it overshot at a run.

#include <vector>

#include <glm/glm.hpp>

namespace wr {

class BotPathFollower {
 public:
  // Metres from a corner at which the follower moves on to the next.
  float cornerRadius = 1.5f;

  void SetPath(std::vector<glm::vec3> corners);
  void Clear() { corners_.clear(); next_ = 0; }
  bool empty() const { return next_ >= corners_.size(); }
  const std::vector<glm::vec3>& corners() const { return corners_; }
  // The corner being aimed at (the goal once every other is behind), or `from` when empty.
  glm::vec3 Aim(const glm::vec3& from);
  // Metres along the path still to go from `from`.
  float Remaining(const glm::vec3& from) const;

 private:
  std::vector<glm::vec3> corners_;  // world points, the goal last
  std::size_t next_ = 0;            // index of the corner aimed at
};

// Plans from `from` to `to` on the active scene's navigation mesh. Where the goal lies off the
// mesh the path ends at the nearest point that can be reached and then goes straight on to the
// goal itself. Without a mesh, or without a way, the path is the straight line.
std::vector<glm::vec3> PlanPath(const glm::vec3& from, const glm::vec3& to);

}  // namespace wr
