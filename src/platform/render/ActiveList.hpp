#pragma once
// The live members of one kind of scene component (cameras, renderers, particle systems, ...),
// in the order they became active: what the renderer walks each frame instead of the scene tree.
// Each kind's list is state of the live engine (Engine::Service).

#include <algorithm>
#include <vector>

namespace wr {

template <class T>
class ActiveList {
 public:
  void Add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  void Remove(T* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it != items_.end()) items_.erase(it);
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;  // in activation order
};

}  // namespace wr
