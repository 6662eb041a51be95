#pragma once
// Object: the common root of scene objects and components, and Ref<T>, the weak reference the
// game uses for every field that points at another object. A Ref reads as empty once its target
// is destroyed, so a stale field can never reach freed memory.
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

class RefBase;

/// While a clone is being built, every Ref copied into the clone records itself here so that
/// the clone can re-point it from the original's objects to the copies once all exist.
struct CloneRecorder {
  std::vector<RefBase*> refs;
};
extern thread_local CloneRecorder* tCloneRecorder;

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(std::shared_ptr<Life> life) noexcept : life_(std::move(life)) {}
  RefBase(const RefBase& other) : life_(other.life_) { Record(); }
  RefBase(RefBase&& other) noexcept = default;
  RefBase& operator=(const RefBase& other) = default;
  RefBase& operator=(RefBase&& other) noexcept = default;
  ~RefBase() = default;

  [[nodiscard]] Object* Target() const noexcept { return life_ ? life_->target : nullptr; }
  [[nodiscard]] const std::shared_ptr<Life>& LifeBlock() const noexcept { return life_; }
  void Repoint(std::shared_ptr<Life> life) noexcept { life_ = std::move(life); }

 private:
  void Record() {
    if (tCloneRecorder != nullptr && life_ != nullptr) tCloneRecorder->refs.push_back(this);
  }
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
  [[nodiscard]] T* operator->() const noexcept { return Get(); }
  [[nodiscard]] T& operator*() const noexcept { return *Get(); }
  [[nodiscard]] explicit operator bool() const noexcept { return Get() != nullptr; }
  [[nodiscard]] bool operator==(const Ref& other) const noexcept { return Get() == other.Get(); }
  [[nodiscard]] bool operator==(const T* other) const noexcept { return Get() == other; }

 private:
  static const Object* AsObject(const T* t) noexcept { return t; }
};

}  // namespace engine
