#pragma once
// The 2D physics module's plain data: ids, definitions and shapes. Bodies and colliders are held
// by id with a generation, so an id of something destroyed reads as gone instead of dangling;
// Box2D's own pointers never leave physics2d/detail.
//
// Units: positions and sizes in scene units (metres for Box2D), angles in degrees (counter-
// clockwise), time in seconds of game time.
#include <cstdint>
#include <variant>
#include <vector>

#include "engine/core/slots.h"
#include "engine/math/math.h"

namespace engine::physics2d {

/// Layers 0..15 take part in collision filtering (SceneObject::layer); higher layers count as 15.
inline constexpr int kLayerCount = 16;
inline constexpr std::uint16_t kAllLayers = 0xFFFF;

enum class BodyType { Static, Kinematic, Dynamic };

/// How AddForce acts. Force: a force in newtons over the next fixed step (it is cleared after
/// the step). Impulse: a change of momentum at once.
enum class ForceMode { Force, Impulse };

struct BodyTag;
using BodyId = SlotId<BodyTag>;

struct ColliderTag;
using ColliderId = SlotId<ColliderTag>;

struct BodyDef {
  BodyType type = BodyType::Dynamic;
  Vec2 position{0, 0};
  float angle = 0;  // degrees
  Vec2 velocity{0, 0};
  float angularVelocity = 0;  // degrees per second
  float gravityScale = 1;
  float linearDamping = 0;
  float angularDamping = 0.05f;
  bool fixedRotation = false;
  /// Continuous collision against other dynamic bodies too (for fast, small pieces).
  bool bullet = false;
  bool allowSleep = true;
  bool enabled = true;
};

/// Surface and mass of a collider.
struct Material {
  float friction = 0.4f;
  float restitution = 0;
  /// Mass per square scene unit; the body's mass is the sum over its colliders.
  float density = 1;
};

/// Shapes are given in the body's frame, in scene units.
struct CircleShape {
  Vec2 center{0, 0};
  float radius = 0.5f;
};
struct BoxShape {
  Vec2 center{0, 0};
  Vec2 size{1, 1};
  float angle = 0;  // degrees
};
/// A convex polygon of 3 to 8 points (the hull of the points is taken).
struct PolygonShape {
  std::vector<Vec2> points;
};
/// An open polyline. With radius 0 it is a string of two-sided edges with no mass (scenery);
/// with a radius it is a solid stroke of that half-thickness with rounded joints and ends, which
/// has mass and collides with everything, other strokes included.
struct EdgeShape {
  std::vector<Vec2> points;
  float radius = 0;
};
/// A chain of edges, open or closed; collides smoothly along its length, from either side. No
/// mass: for static or kinematic scenery.
struct ChainShape {
  std::vector<Vec2> points;
  bool loop = false;
};
using Shape = std::variant<CircleShape, BoxShape, PolygonShape, EdgeShape, ChainShape>;

struct ShapeDef {
  Shape shape = CircleShape{};
  Material material{};
  /// Reports overlaps as trigger events and pushes nothing.
  bool isTrigger = false;
  int layer = 0;
};

/// The outline of one collider piece in world space, for the debug view.
struct Outline {
  std::vector<Vec2> points;
  bool closed = true;
  bool trigger = false;
  BodyType bodyType = BodyType::Static;
  bool awake = true;
};

}  // namespace engine::physics2d
