#pragma once
// The 3D physics module's plain data: ids, definitions and shapes. Bodies and colliders are held
// by id with a generation, so an id of something destroyed reads as gone instead of dangling;
// Bullet's own pointers never leave physics3d/detail.
//
// Units: positions and sizes in scene units (metres), masses in kilograms, time in seconds of
// game time, world space for forces, impulses and velocities.
#include <cstdint>
#include <variant>
#include <vector>

#include "engine/core/slots.h"
#include "engine/math/math.h"

namespace engine::physics3d {

enum class BodyType { Static, Kinematic, Dynamic };

struct BodyTag;
using BodyId = SlotId<BodyTag>;

struct ColliderTag;
using ColliderId = SlotId<ColliderTag>;

struct BodyDef {
  BodyType type = BodyType::Dynamic;
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 velocity{0, 0, 0};
  /// Dynamic bodies only (static and kinematic ones do not move from contacts); above 0.
  float mass = 1;
  /// Linear damping: the share of velocity lost per second (0 none, 1 all).
  float drag = 0;
  bool useGravity = true;
};

/// Shapes are given in the body's frame, in scene units.
struct BoxShape {
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};
};
/// The convex hull of the points. Fewer than four points, or points that all lie in one plane
/// (no volume), make no shape.
struct ConvexHullShape {
  std::vector<Vec3> points;
};
using Shape = std::variant<BoxShape, ConvexHullShape>;

struct ShapeDef {
  Shape shape = BoxShape{};
  /// Reports overlaps as trigger events and pushes nothing.
  bool isTrigger = false;
  float friction = 0.5f;
  float restitution = 0;
};

}  // namespace engine::physics3d
