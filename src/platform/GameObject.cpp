/*
 * Keeps the scene tree consistent. An object's unique_ptr sits in its parent's child list, or goes
 * to a scene when it is a root. Whether an object is active is not stored but worked out by
 * walking up to the root, so SetActive and SetParent compare that answer before and after their
 * change and call the engine only when it flipped.
 */
#include "platform/GameObject.hpp"

#include <algorithm>

#include "platform/Engine.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"

namespace wr {

GameObject::GameObject() : transform_(*this) {}

GameObject::~GameObject() {
  // Children first, then our components, so nothing outlives what it hangs on.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject* raw = owned.get();
  raw->name = std::move(name);
  if (parent) {
    raw->parent_ = parent;
    raw->transform_.parent_ = &parent->transform_;
    parent->children_.push_back(std::move(owned));
  } else {
    Engine::Get().scenes().targetScene()->AddRoot(std::move(owned));
  }
  return raw;
}

bool GameObject::activeInHierarchy() const {
  const GameObject* o = this;
  for (; o->parent_; o = o->parent_)
    if (!o->activeSelf_) return false;
  return o->activeSelf_ && o->scene_ && o->scene_->live();
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  // Sampled before the flag changes. Under an inactive parent both samples are false, so the new
  // flag is only remembered and takes effect once the parent is activated.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  const bool now = activeInHierarchy();
  if (was == now) return;
  if (now)
    Engine::Get().ActivateTree(*this);
  else
    Engine::Get().DeactivateTree(*this);
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  const glm::vec3 worldPos = transform_.position();
  const glm::quat worldRot = transform_.rotation();
  const bool was = activeInHierarchy();

  // Ownership moves here before the old slot is erased; erasing a slot that still owned the object
  // would destroy it with its whole subtree.
  std::unique_ptr<GameObject> owned;
  Scene* home = scene();
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    owned = std::move(*it);
    siblings.erase(it);
  } else {
    owned = home->TakeRoot(this);
  }
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(owned));
  } else {
    home->AddRoot(std::move(owned));
  }
  transform_.LinkParent(parent_ ? &parent_->transform_ : nullptr);  // the world values hung on the old parent's
  if (keepWorldPosition) transform_.SetPositionAndRotation(worldPos, worldRot);

  const bool now = activeInHierarchy();
  if (was != now) {
    if (now)
      Engine::Get().ActivateTree(*this);
    else
      Engine::Get().DeactivateTree(*this);
  }
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

GameObject* GameObject::FindChild(std::string_view childName) const {
  for (const auto& c : children_)
    if (c->name == childName) return c.get();
  return nullptr;
}

GameObject* GameObject::FindDescendant(std::string_view childName) const {
  for (const auto& c : children_) {
    // A child's name is tested before its subtree, and that subtree before the next sibling, so a
    // match deep under the first child wins over a direct second child.
    if (c->name == childName) return c.get();
    if (GameObject* found = c->FindDescendant(childName)) return found;
  }
  return nullptr;
}

Scene* GameObject::scene() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

std::string GameObject::Path() const {
  if (!parent_) return name;
  return parent_->Path() + "/" + name;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The links are set before the engine is told, so whatever OnComponentAdded triggers can already
  // reach the owner and its transform. Moving the unique_ptr leaves the component's address
  // unchanged, so raw stays valid.
  raw->owner_ = this;
  raw->transform_ = &transform_;
  components_.push_back(std::move(c));
  Engine::Get().OnComponentAdded(*raw);
  return raw;
}

}  // namespace wr
