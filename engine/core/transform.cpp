/*
 * Derives world-space position, rotation, scale and matrices from local values by walking up the
 * parent chain. The hierarchy itself lives in the owning objects, so parents and children are
 * reached through them. World values are computed on each call, and the world setters convert back
 * into the parent's space before storing.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"

namespace engine {

Transform* Transform::Parent() const noexcept {
  SceneObject* parent = Owner().Parent();
  return parent != nullptr ? &parent->GetTransform() : nullptr;
}

std::size_t Transform::ChildCount() const noexcept { return Owner().ChildCount(); }

Transform& Transform::GetChild(std::size_t index) const { return Owner().Child(index).GetTransform(); }

// A point is scaled, then rotated, then moved: with scale 2, no rotation and position x = 5, local
// x = 1 ends at 7.
Mat4 Transform::LocalMatrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), LocalPosition());
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Mat4 Transform::LocalToWorld() const {
  const Transform* parent = Parent();
  return parent != nullptr ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

// Has no meaningful result when a scale in the chain is 0, as that matrix cannot be inverted.
Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(WorldToLocal() * Vec4(world, 1.0f)); }

Vec3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent != nullptr ? parent->TransformPoint(LocalPosition()) : LocalPosition();
}

void Transform::SetPosition(const Vec3& worldPosition) {
  const Transform* parent = Parent();
  SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(worldPosition) : worldPosition);
}

Quat Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent != nullptr ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quat& worldRotation) {
  const Transform* parent = Parent();
  // Undoes the parent's turn, as Rotation multiplies it back in: 90 degrees wanted under a parent
  // at 30, about the same axis, stores 60.
  localRotation_ = parent != nullptr ? glm::inverse(parent->Rotation()) * worldRotation : worldRotation;
}

// Multiplies axis by axis and ignores rotation, so skew from a turned child under an uneven parent
// scale does not show.
Vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent != nullptr ? parent->LossyScale() * localScale_ : localScale_;
}

}  // namespace engine
