#pragma once
// Event<Args...>: a list of handlers raised together, the engine's form of a multicast delegate.
//
// - Raising without subscribers does nothing.
// - Subscribing or unsubscribing from inside a handler is safe: a handler added while the event
//   is being raised is first called on the next raise; a handler removed while it is being raised
//   is not called again, even later in the same raise.
// - Handlers are called in subscription order.
// - Subscribe(owner, &Owner::Method) can be undone with Unsubscribe(owner, &Owner::Method) or
//   UnsubscribeAll(owner), the way a component removes itself in OnDisable.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Id Subscribe(Handler handler, const void* owner = nullptr) {
    entries_.push_back(Entry{++lastId_, std::move(handler), owner, {}, true});
    return lastId_;
  }

  template <class T, class R, class... P>
  Id Subscribe(T* owner, R (T::*method)(P...)) {
    Id id = Subscribe([owner, method](Args... args) { (owner->*method)(args...); }, owner);
    entries_.back().methodKey = KeyOf(method);
    return id;
  }

  void Unsubscribe(Id id) {
    for (auto& e : entries_)
      if (e.id == id) e.alive = false;
    Compact();
  }

  template <class T, class R, class... P>
  void Unsubscribe(T* owner, R (T::*method)(P...)) {
    const auto key = KeyOf(method);
    for (auto& e : entries_)
      if (e.owner == owner && e.methodKey == key) e.alive = false;
    Compact();
  }

  void UnsubscribeAll(const void* owner) {
    for (auto& e : entries_)
      if (e.owner == owner) e.alive = false;
    Compact();
  }

  void Clear() {
    for (auto& e : entries_) e.alive = false;
    Compact();
  }

  void Raise(Args... args) {
    ++depth_;
    // Only the handlers present when the raise began; entries_ may grow meanwhile.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!entries_[i].alive) continue;
      Handler handler = entries_[i].handler;  // the entry may move if a handler subscribes
      handler(args...);
    }
    --depth_;
    Compact();
  }
  void operator()(Args... args) { Raise(args...); }

  std::size_t Count() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += e.alive ? 1 : 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }
  /// Expires when the event is destroyed: lets a holder of a subscription id tell whether
  /// the event is still there to unsubscribe from.
  std::weak_ptr<const void> Lifetime() const { return lifetime_; }

 private:
  using MethodKey = std::vector<unsigned char>;
  struct Entry {
    Id id;
    Handler handler;
    const void* owner;
    MethodKey methodKey;
    bool alive;
  };

  template <class M>
  static MethodKey KeyOf(M method) {
    MethodKey key(sizeof(M));
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
  }

  std::vector<Entry> entries_;
  Id lastId_ = 0;
  int depth_ = 0;
  std::shared_ptr<const void> lifetime_ = std::make_shared<char>(0);
};

}  // namespace engine
