#pragma once
// Object: the common root of scene objects and components, and Ref<T>, the weak reference the
// game uses for every field that points at another object. A Ref reads as empty once its target
// is destroyed, so a stale field can never reach freed memory; dereferencing an empty one fails
// an assertion that says so. A clone re-points the Refs its components hold through their
// RemapRefs hook (component.h), not by itself.
#include <cassert>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

namespace detail {

/// Shared between an object and every Ref to it; `target` is cleared when the object dies.
struct Life {
  Object* target = nullptr;
};

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(std::shared_ptr<Life> life) noexcept : life_(std::move(life)) {}
  RefBase(const RefBase& other) = default;
  RefBase(RefBase&& other) noexcept = default;
  RefBase& operator=(const RefBase& other) = default;
  RefBase& operator=(RefBase&& other) noexcept = default;
  ~RefBase() = default;

  [[nodiscard]] Object* Target() const noexcept { return life_ ? life_->target : nullptr; }
  [[nodiscard]] const std::shared_ptr<Life>& LifeBlock() const noexcept { return life_; }

 private:
  std::shared_ptr<Life> life_;
};

}  // namespace detail

class Object {
 public:
  Object() : life_(std::make_shared<detail::Life>(detail::Life{this})) {}
  // A copy is a new object with its own identity; Refs to the original keep pointing there.
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->target = nullptr; }

  /// False once the object has been destroyed (it may still be in memory until the frame ends).
  [[nodiscard]] bool IsAlive() const noexcept { return life_->target != nullptr; }
  [[nodiscard]] const std::shared_ptr<detail::Life>& LifeBlock() const noexcept { return life_; }

 protected:
  /// Cuts every Ref to this object; called when the object is destroyed.
  void Kill() noexcept { life_->target = nullptr; }

 private:
  std::shared_ptr<detail::Life> life_;
};

/// A weak reference to a scene object or component.
template <class T>
class Ref : public detail::RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a null Ref reads naturally as `= nullptr`
  Ref(T* target) : RefBase(target != nullptr ? AsObject(target)->LifeBlock() : nullptr) {}  // NOLINT
  Ref(T& target) : Ref(&target) {}                                                          // NOLINT
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

  /// The target, or nullptr when unset or destroyed.
  [[nodiscard]] T* Get() const noexcept {
    Object* o = Target();
    return o != nullptr ? static_cast<T*>(o) : nullptr;
  }
  /// The target; an empty or destroyed reference fails an assertion (test it first with `if (ref)`).
  [[nodiscard]] T* operator->() const noexcept { return Checked(); }
  [[nodiscard]] T& operator*() const noexcept { return *Checked(); }
  [[nodiscard]] explicit operator bool() const noexcept { return Get() != nullptr; }
  [[nodiscard]] bool operator==(const Ref& other) const noexcept { return Get() == other.Get(); }
  [[nodiscard]] bool operator==(const T* other) const noexcept { return Get() == other; }

 private:
  static const Object* AsObject(const T* t) noexcept { return t; }
  [[nodiscard]] T* Checked() const noexcept {
    T* target = Get();
    assert(target != nullptr &&
           "dereferencing an empty or destroyed Ref: the scene did not set it, or its target is gone; test it with "
           "`if (ref)` where it may be empty");
    return target;
  }
};

}  // namespace engine
