#pragma once
// Subscriptions: the event handlers one owner holds, released together. A component keeps one
// (see Component::Listen): every handler it subscribes in OnEnable is released right after its
// OnDisable and when it is destroyed, so no handler can outlive its object or run while it is
// disabled. An event that is gone first is simply skipped at release.
#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/log.h"

namespace engine {

namespace detail {
/// A class's name as written ("game::HoopCore"), for log lines.
inline std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : type.name();
  std::free(readable);
  return name;
}
}  // namespace detail

class Subscriptions {
 public:
  Subscriptions() = default;
  Subscriptions(const Subscriptions&) = delete;
  Subscriptions& operator=(const Subscriptions&) = delete;
  ~Subscriptions() { Clear(); }

  /// `owner->method(args...)` on every raise of `event` until Clear.
  template <class... A, class T, class R, class... P>
  void Add(Event<A...>& event, T* owner, R (T::*method)(P...)) {
    Keep(event, event.Subscribe(owner, method));
  }
  /// `handler(args...)` on every raise of `event` until Clear.
  template <class... A, class F>
  void Add(Event<A...>& event, F&& handler) {
    Keep(event, event.Subscribe(std::forward<F>(handler)));
  }

  /// Releases every handler added so far.
  void Clear() {
    std::vector<std::function<void()>> releases = std::move(releases_);
    releases_.clear();
    for (auto& release : releases) release();
  }
  bool Empty() const { return releases_.empty(); }

 private:
  template <class... A>
  void Keep(Event<A...>& event, typename Event<A...>::Id id) {
    std::weak_ptr<const void> alive = event.Lifetime();
    releases_.push_back([&event, id, alive] {
      if (!alive.expired()) event.Unsubscribe(id);
    });
  }

  std::vector<std::function<void()>> releases_;
};

/// The class-wide `share` pointer of a component class, set while this member lives: declare
/// `engine::Share<Radar> _shareSlot{this};` beside `static inline Radar* share`. It is set when
/// the component is created and cleared when it is destroyed, unless another instance took it.
template <class T>
class Share {
 public:
  explicit Share(T* self) : self_(self) { T::share = self; }
  /// `T::share` where its absence is a wiring mistake, not a state: null as it is, but said in
  /// the log the first time for each class, so a part that was never made does not fail silently.
  /// (Where absence is a real state, as a scene without audio, test `T::share` itself.)
  static T* Need() {
    if (T::share) return T::share;
    static bool said = false;
    if (!said) {
      said = true;
      Log::Line(Str("wiring: no ", detail::ReadableTypeName(typeid(T)), " is there; what needs it does nothing"));
    }
    return nullptr;
  }
  ~Share() {
    if (T::share == self_) T::share = nullptr;
  }
  Share(const Share&) = delete;
  Share& operator=(const Share&) = delete;

 private:
  T* self_;
};

}  // namespace engine
