/*
 * Keeps each collider component matched by a shape in the scene's physics World. Attach() chooses
 * a body, either the sibling Rigidbody2D's or a static one the collider owns, asks MakeShape() for
 * geometry with the transform's scale applied, and records the ids in attached_; Detach() gives
 * both back. The scale is read only while attaching, so a later change needs Refresh(), which
 * detaches and attaches again.
 */
#include "engine/physics2d/collider2d.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/world.h"

namespace engine::physics2d {
namespace {

Vec2 Scaled(Vec2 p, Vec2 scale) noexcept { return {p.x * scale.x, p.y * scale.y}; }
// A circle has one radius, so the larger axis decides: a scale of (2, −3) gives 3.
float RadiusScale(Vec2 scale) noexcept { return std::max(std::abs(scale.x), std::abs(scale.y)); }

std::vector<Vec2> ScaledPoints(const std::vector<Vec2>& points, Vec2 offset, Vec2 scale) {
  std::vector<Vec2> out;
  out.reserve(points.size());
  // The offset is added before scaling and so is in local units: point (1, 0) with offset (1, 0)
  // at scale 2 lands on (4, 0).
  for (const Vec2 p : points) out.push_back(Scaled(p + offset, scale));
  return out;
}

}  // namespace

bool Collider2D::InWorld() const {
  World* world = GetScene().FindService<World>();
  if (world == nullptr) return false;
  world->Flush();
  return world->Exists(attached_.id);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const { return Owner().GetComponent<Rigidbody2D>(); }

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  if (!InWorld()) return false;
  const std::vector<Collider2D*> hits = World::Of(GetScene()).OverlapPoint(worldPoint);
  return std::find(hits.begin(), hits.end(), this) != hits.end();
}

// Does nothing while the collider is inactive; Attach() reads the current values whenever it next
// runs.
void Collider2D::Refresh() {
  if (!IsActiveAndEnabled()) return;
  Detach();
  Attach();
}

void Collider2D::RefreshLayer() {
  if (World* world = GetScene().FindService<World>()) world->SetShapeLayer(attached_.id, Owner().layer);
}

void Collider2D::OnEnable() { World::Of(GetScene()).Enabled(*this); }
void Collider2D::OnDisable() { Detach(); }
void Collider2D::OnDestroy() { Detach(); }

void Collider2D::Attach() {
  World& world = World::Of(GetScene());
  // Attaching twice must not create a second shape or body. The body is tested too, because a
  // collider without points can own one while having no shape.
  if (world.Exists(attached_.id) || attached_.ownBody.Valid()) return;
  BodyId body;
  if (Rigidbody2D* rigidbody = AttachedRigidbody()) {
    // A rigidbody not enabled yet takes its colliders when it is.
    if (!rigidbody->IsActiveAndEnabled()) return;
    body = rigidbody->EnsureBody();
  } else {
    const Transform& t = GetTransform();
    const Vec3 p = t.Position();
    attached_.ownBody =
        world.CreateBody({.type = BodyType::Static, .position = {p.x, p.y}, .angle = t.EulerAngles().z}, &Owner());
    body = attached_.ownBody;
  }
  // A collider with no points stops here with its body but no shape; Refresh() after points are
  // set starts over.
  if (!HasShape()) return;
  const Vec3 scale = GetTransform().LossyScale();
  attached_.id = world.AddShape(
      body,
      {.shape = MakeShape({scale.x, scale.y}), .material = material, .isTrigger = isTrigger, .layer = Owner().layer},
      this);
}

void Collider2D::Detach() {
  World* world = GetScene().FindService<World>();
  if (world == nullptr) return;
  world->RemoveShape(attached_.id);
  world->DestroyBody(attached_.ownBody);
  // Clearing both ids lets a later Attach() get past its early return.
  attached_.id = {};
  attached_.ownBody = {};
}

Shape CircleCollider2D::MakeShape(Vec2 scale) const {
  return CircleShape{.center = Scaled(offset, scale), .radius = radius * RadiusScale(scale)};
}

Shape BoxCollider2D::MakeShape(Vec2 scale) const {
  // The size takes absolute scales so mirroring never makes it negative, while the centre keeps
  // the sign: at scale (−2, 1) a 1 × 2 box becomes 2 × 2 and its offset flips in x.
  return BoxShape{
      .center = Scaled(offset, scale), .size = {size.x * std::abs(scale.x), size.y * std::abs(scale.y)}, .angle = 0};
}

bool PolygonCollider2D::HasShape() const { return !points.empty(); }
bool EdgeCollider2D::HasShape() const { return !points_.empty(); }
bool ChainCollider2D::HasShape() const { return !points.empty(); }

Shape PolygonCollider2D::MakeShape(Vec2 scale) const {
  return PolygonShape{.points = ScaledPoints(points, offset, scale)};
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  // The world's shape was built from a scaled copy of the old points, so it has to be rebuilt.
  Refresh();
}

Shape EdgeCollider2D::MakeShape(Vec2 scale) const {
  return EdgeShape{.points = ScaledPoints(points_, offset, scale), .radius = edgeRadius * RadiusScale(scale)};
}

Shape ChainCollider2D::MakeShape(Vec2 scale) const {
  return ChainShape{.points = ScaledPoints(points, offset, scale), .loop = loop};
}

void SetLayer(SceneObject& object, int layer) {
  // The layer is stored first because RefreshLayer() reads it back from the owner.
  object.layer = layer;
  for (Collider2D* collider : object.GetComponents<Collider2D>()) collider->RefreshLayer();
}

}  // namespace engine::physics2d
