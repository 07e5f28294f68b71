/*
 * Turns a route from the navigation mesh into a list of corners and walks an index along it.
 * PlanPath always yields at least one point, SetPath takes the list over and restarts the index,
 * and Aim only ever moves that index forward, while Remaining reads it unchanged. Distances here
 * ignore height.
 */
#include "bot/BotPath.hpp"

#include "platform/nav/NavMesh.hpp"
#include "platform/nav/NavWorld.hpp"
#include "platform/nav/NavigationSystem.hpp"

namespace wr {

namespace {
float FlatDistance(glm::vec3 a, glm::vec3 b) {
  a.y = b.y = 0;
  return glm::distance(a, b);
}
}  // namespace

void BotPathFollower::SetPath(std::vector<glm::vec3> corners) {
  corners_ = std::move(corners);
  next_ = 0;
}

glm::vec3 BotPathFollower::Aim(const glm::vec3& from) {
  // Stops short of the last corner, so the goal stays the aim however close the creature gets.
  while (next_ + 1 < corners_.size()) {
    const glm::vec3 c = corners_[next_];
    if (FlatDistance(from, c) < cornerRadius) {
      ++next_;
      continue;
    }
    // Passed it: the creature is beyond the line through the corner square to the next leg.
    glm::vec3 leg = corners_[next_ + 1] - c;
    leg.y = 0;
    glm::vec3 rel = from - c;
    rel.y = 0;
    if (glm::dot(leg, leg) > 1e-6f && glm::dot(rel, leg) > 0) {
      ++next_;
      continue;
    }
    break;
  }
  if (next_ >= corners_.size()) return from;
  return corners_[next_];
}

float BotPathFollower::Remaining(const glm::vec3& from) const {
  if (next_ >= corners_.size()) return 0;
  float total = FlatDistance(from, corners_[next_]);
  for (std::size_t i = next_ + 1; i < corners_.size(); ++i) total += FlatDistance(corners_[i - 1], corners_[i]);
  return total;
}

std::vector<glm::vec3> PlanPath(const glm::vec3& from, const glm::vec3& to) {
  const NavigationSystem* nav = NavigationSystem::Current();
  const NavWorld* world = nav ? nav->world() : nullptr;
  if (!world || !world->mesh().IsValid()) return {to};
  const NavMesh& mesh = world->mesh();
  std::vector<glm::vec3> path = mesh.FindPath(from, to);
  if (path.empty()) {
    if (auto reach = mesh.NearestReachablePoint(from, to)) path = mesh.FindPath(from, *reach);
  }
  if (path.empty()) return {to};
  // A goal 3 m beyond the path's end becomes one more corner; at 0.4 m the path's own end serves.
  if (FlatDistance(path.back(), to) > 0.5f) path.push_back(to);
  return path;
}

}  // namespace wr
