#pragma once
// A scene object: name, tag, layer, active flag, a place in the tree, a transform, components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Transform.hpp"

namespace wr {

class Scene;

class GameObject : public Object {
 public:
  ~GameObject() override;

  // Makes an active object under `parent`, or a root of the scene being built or played.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);

  std::string name;         // as seen by paths: "Canvas/PausePanel"
  std::string tag = "Untagged";
  int layer = 0;            // 0..31, used by physics masks

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  void SetParent(GameObject* newParent, bool keepWorldPosition = true);
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  GameObject* FindChild(std::string_view childName) const;        // direct child by name
  GameObject* FindDescendant(std::string_view childName) const;   // depth first, self excluded
  bool CompareTag(std::string_view t) const { return tag == t; }
  Scene* scene() const;
  std::string Path() const;  // root/child/... names joined by '/'

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Engine;
  friend class Component;
  GameObject();
  Component* AttachComponent(std::unique_ptr<Component> c);

  Transform transform_;                                // local placement
  bool activeSelf_ = true;                             // own flag; see activeInHierarchy
  GameObject* parent_ = nullptr;                       // null for a scene root
  Scene* scene_ = nullptr;                             // set on roots only
  std::vector<std::unique_ptr<GameObject>> children_;  // in order
  std::vector<std::unique_ptr<Component>> components_; // in the order added
  bool destroying_ = false;                            // set while OnDestroy hooks run
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = owned.get();
  AttachComponent(std::move(owned));
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (const auto& child : children_)
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (const auto& child : children_) {
    auto sub = child->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), sub.begin(), sub.end());
  }
  return out;
}

}  // namespace wr
