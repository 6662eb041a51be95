#pragma once
// Transform: position, rotation and scale of a scene object relative to its parent. Every
// object has exactly one, as its first component. UI objects have a RectTransform instead,
// whose local position follows from its anchors (ui/rect_transform.h).
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class Transform : public Component {
 public:
  Transform() = default;
  Transform(const Transform&) = default;
  ~Transform() override = default;

  [[nodiscard]] Vec3 LocalPosition() const { return ComputeLocalPosition(); }
  void SetLocalPosition(const Vec3& position) { StoreLocalPosition(position); }
  [[nodiscard]] Quat LocalRotation() const noexcept { return localRotation_; }
  void SetLocalRotation(const Quat& rotation) noexcept { localRotation_ = rotation; }
  [[nodiscard]] Vec3 LocalEulerAngles() const noexcept { return EulerDegreesFromQuat(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) noexcept { localRotation_ = QuatFromEulerDegrees(degrees); }
  [[nodiscard]] Vec3 LocalScale() const noexcept { return localScale_; }
  void SetLocalScale(const Vec3& scale) noexcept { localScale_ = scale; }

  [[nodiscard]] Vec3 Position() const;
  void SetPosition(const Vec3& worldPosition);
  [[nodiscard]] Quat Rotation() const;
  void SetRotation(const Quat& worldRotation);
  [[nodiscard]] Vec3 EulerAngles() const { return EulerDegreesFromQuat(Rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEulerDegrees(degrees)); }
  /// World scale as far as it can be expressed as a vector (exact without rotated skew).
  [[nodiscard]] Vec3 LossyScale() const;

  /// Rotates by Euler angles in degrees about the object's own axes.
  void RotateLocal(const Vec3& degrees) noexcept { localRotation_ = localRotation_ * QuatFromEulerDegrees(degrees); }

  [[nodiscard]] Mat4 LocalMatrix() const;
  [[nodiscard]] Mat4 LocalToWorld() const;
  [[nodiscard]] Mat4 WorldToLocal() const;
  [[nodiscard]] Vec3 TransformPoint(const Vec3& local) const;
  [[nodiscard]] Vec3 InverseTransformPoint(const Vec3& world) const;

  /// The parent's transform, or nullptr for a root object.
  [[nodiscard]] Transform* Parent() const noexcept;
  [[nodiscard]] std::size_t ChildCount() const noexcept;
  [[nodiscard]] Transform& GetChild(std::size_t index) const;

 protected:
  virtual Vec3 ComputeLocalPosition() const { return localPosition_; }
  virtual void StoreLocalPosition(const Vec3& position) { localPosition_ = position; }

 private:
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
