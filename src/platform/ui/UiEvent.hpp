#pragma once
// A list of callbacks raised by a widget (a button's onClick, a slider's onValueChanged).
// Content wires scene bindings into it; game code may add its own. Raising works on a copy,
// so a callback may add or remove listeners (or switch the widget off) while it runs.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace wr {

template <class... Args>
class UiEvent {
 public:
  using Callback = std::function<void(Args...)>;
  using ListenerId = std::uint32_t;

  // Returns an id for RemoveListener. Listeners run in the order they were added.
  ListenerId AddListener(Callback fn) {
    listeners_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    ListenerId id;  // handed out by AddListener
    Callback fn;    // what to call
  };
  std::vector<Entry> listeners_;  // in the order added
  ListenerId lastId_ = 0;         // last id handed out
};

}  // namespace wr
