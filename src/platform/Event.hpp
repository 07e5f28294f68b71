#pragma once
// A class-wide list of callbacks, raised in the order they joined. Handlers may join or leave
// while the event is being raised: one that leaves before its turn is not called, one that
// joins waits for the next raise.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace wr {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint64_t;  // names one subscription; 0 is never handed out

  Token Add(Handler handler) {
    handlers_.push_back({++lastToken_, std::move(handler)});
    return lastToken_;
  }
  void Remove(Token token) {
    std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
  }
  bool empty() const { return handlers_.empty(); }
  std::size_t size() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }

  void Raise(Args... args) {
    std::vector<Token> order;
    order.reserve(handlers_.size());
    for (const Entry& e : handlers_) order.push_back(e.token);
    for (Token t : order) {
      auto it = std::find_if(handlers_.begin(), handlers_.end(), [t](const Entry& e) { return e.token == t; });
      if (it == handlers_.end()) continue;
      Handler h = it->handler;  // a copy: the handler may remove itself
      h(args...);
    }
  }

 private:
  struct Entry {
    Token token;      // its subscription
    Handler handler;  // what to call
  };
  std::vector<Entry> handlers_;  // in joining order
  Token lastToken_ = 0;          // last token handed out
};

// One place in an event, held by a behaviour that joins while its object is active and leaves
// when it is not: joining twice keeps the first place, leaving when out does nothing.
template <class... Args>
class EventSubscription {
 public:
  EventSubscription() = default;
  EventSubscription(const EventSubscription&) = delete;
  EventSubscription& operator=(const EventSubscription&) = delete;
  ~EventSubscription() { Leave(); }

  void Join(Event<Args...>& event, typename Event<Args...>::Handler handler) {
    if (event_) return;
    event_ = &event;
    token_ = event.Add(std::move(handler));
  }
  void Leave() {
    if (event_) event_->Remove(token_);
    event_ = nullptr;
    token_ = 0;
  }
  bool joined() const { return event_ != nullptr; }

 private:
  Event<Args...>* event_ = nullptr;      // the event we are in, or null
  typename Event<Args...>::Token token_ = 0;  // our place in it
};

}  // namespace wr
