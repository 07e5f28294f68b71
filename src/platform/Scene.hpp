#pragma once
// A set of root objects loaded together.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wr {

class GameObject;

class Scene {
 public:
  Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  GameObject* FindRoot(std::string_view rootName) const;

  // A scene is live once activated; objects of a scene still being built read as inactive.
  bool live() const { return live_; }
  void SetLive(bool live) { live_ = live; }

  void AddRoot(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> TakeRoot(GameObject* object);

 private:
  int buildIndex_;                                  // index it was built from; -1 for the kept scene
  std::string name_;                                // for logs and the console
  std::vector<std::unique_ptr<GameObject>> roots_;  // in creation order
  bool live_ = false;                               // activated (see live())
};

}  // namespace wr
