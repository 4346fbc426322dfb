#pragma once
// Generational handles. Every Object and Component owns a slot in one table; a Ref<T> keeps the
// slot's index and generation and reads as empty once the target has been destroyed, so a
// reference kept across frames can never dangle.
#include <cstdint>
#include <type_traits>

namespace engine {

struct HandleId {
  std::uint32_t index = 0;  // 0 is never used: a default HandleId is empty
  std::uint32_t generation = 0;
  bool operator==(const HandleId&) const = default;
};

class HandleTarget {
 public:
  HandleTarget();
  HandleTarget(const HandleTarget&) = delete;
  HandleTarget& operator=(const HandleTarget&) = delete;
  virtual ~HandleTarget();
  HandleId Handle() const { return handle_; }

 private:
  HandleId handle_;
};

namespace detail {
HandleTarget* ResolveHandle(HandleId id);
std::size_t LiveHandleCount();
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : id_(target ? target->Handle() : HandleId{}) {}  // NOLINT: implicit by design
  template <class U>
  Ref(const Ref<U>& other) : id_(other.Id()) {  // NOLINT: upcast
    static_assert(std::is_base_of_v<T, U>, "Ref<T> converts only from a Ref of a derived type");
  }

  T* Get() const {
    HandleTarget* target = detail::ResolveHandle(id_);
    return target ? static_cast<T*>(target) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return id_ == other.id_; }
  bool operator==(const T* other) const { return Get() == other; }
  HandleId Id() const { return id_; }
  void Reset() { id_ = {}; }

 private:
  HandleId id_;
};

}  // namespace engine
