/*
 * Owns a scene's root objects and keeps a root's back pointer to its scene in step as it is added
 * or taken out.
 */
#include "platform/Scene.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"

namespace wr {

Scene::~Scene() = default;

GameObject* Scene::FindRoot(std::string_view rootName) const {
  for (const auto& r : roots_)
    if (r->name == rootName) return r.get();
  return nullptr;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  object->parent_ = nullptr;
  roots_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == object; });
  // A child object or a root of another scene ends here with null, the list untouched.
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots_.erase(it);
  owned->scene_ = nullptr;
  return owned;
}

}  // namespace wr
