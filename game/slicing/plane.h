#pragma once
// The plane a cut runs along, in the local space of the mesh being cut.
#include <glm/geometric.hpp>

#include "engine/math/math.h"
#include "game/slicing/mesh_side.h"

namespace game::slicing {

/// The points p with n·p + d = 0. The normal is meant to be of unit length; the side of a point
/// only depends on its sign, so any non-zero normal cuts the same way.
struct Plane {
  engine::Vec3 normal{0, 1, 0};
  float distance = 0;

  /// The plane through `point` facing along `normal` (made unit length; a zero normal stays zero
  /// and is refused by the cut).
  [[nodiscard]] static Plane FromNormalAndPoint(engine::Vec3 normal, engine::Vec3 point) noexcept {
    const float length = glm::length(normal);
    const engine::Vec3 unit = length > 0 ? normal / length : engine::Vec3{0, 0, 0};
    return {.normal = unit, .distance = -glm::dot(unit, point)};
  }

  /// n·p + d: the signed distance in scene units for a unit normal.
  [[nodiscard]] float GetDistanceToPoint(engine::Vec3 point) const noexcept {
    return glm::dot(normal, point) + distance;
  }
  [[nodiscard]] MeshSide SideOf(engine::Vec3 point) const noexcept {
    return GetDistanceToPoint(point) > 0 ? MeshSide::Positive : MeshSide::Negative;
  }
};

}  // namespace game::slicing
