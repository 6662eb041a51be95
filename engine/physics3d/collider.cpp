/*
 * Turns collider components into shapes in the scene's World. Enabling a collider only reports it
 * there; Attach does the work, choosing a body, asking the subclass's MakeShape for the shape and
 * keeping the ids in attached_. Detach gives both back and clears that record, and Refresh runs
 * the two in turn.
 */
#include "engine/physics3d/collider.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/device/log.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/world.h"

namespace engine::physics3d {

bool Collider::InWorld() const {
  World* world = GetScene().FindService<World>();
  if (world == nullptr) return false;
  world->Flush();
  return world->Exists(attached_.id);
}

Rigidbody* Collider::AttachedRigidbody() const { return Owner().GetComponent<Rigidbody>(); }

void Collider::Refresh() {
  if (!IsActiveAndEnabled()) return;
  // Detach must come first: Attach returns at once while a shape, an own body or the refused flag
  // is recorded, so changed fields would go unused.
  Detach();
  Attach();
}

void Collider::OnEnable() { World::Of(GetScene()).Enabled(*this); }
void Collider::OnDisable() { Detach(); }
void Collider::OnDestroy() { Detach(); }

void Collider::Attach() {
  World& world = World::Of(GetScene());
  if (world.Exists(attached_.id) || attached_.ownBody.Valid() || attached_.refused) return;
  BodyId body;
  if (Rigidbody* rigidbody = AttachedRigidbody()) {
    // A rigidbody not enabled yet takes its colliders when it is.
    if (!rigidbody->IsActiveAndEnabled()) return;
    body = rigidbody->EnsureBody();
  } else {
    const Transform& t = GetTransform();
    attached_.ownBody =
        world.CreateBody({.type = BodyType::Static, .position = t.Position(), .rotation = t.Rotation()}, &Owner());
    body = attached_.ownBody;
  }
  const std::optional<Shape> shape = MakeShape(GetTransform().LossyScale());
  if (shape) {
    attached_.id = world.AddShape(
        body, {.shape = *shape, .isTrigger = isTrigger, .friction = friction, .restitution = restitution}, this);
  }
  // Also set when MakeShape gave nothing. An own body made above stays until Detach.
  attached_.refused = !attached_.id.Valid();
}

void Collider::Detach() {
  World* world = GetScene().FindService<World>();
  if (world == nullptr) return;
  world->RemoveShape(attached_.id);
  world->DestroyBody(attached_.ownBody);
  attached_.id = {};
  attached_.ownBody = {};
  attached_.refused = false;
}

std::optional<Shape> BoxCollider::MakeShape(Vec3 scale) const {
  // The centre keeps the scale's sign, so a mirrored offset changes sides, while the size must
  // stay positive: size 2 at scale -3 gives 6.
  return BoxShape{.center = offset * scale, .size = size * glm::abs(scale)};
}

std::optional<Shape> MeshCollider::MakeShape(Vec3 scale) const {
  if (!convex) {
    device::LogWarning("physics3d: " + Owner().name + ": only convex mesh colliders are supported; no shape made");
    return std::nullopt;
  }
  if (const auto fault = mesh.Validate()) {
    device::LogWarning("physics3d: " + Owner().name + ": mesh collider refused: " + fault->message);
    return std::nullopt;
  }
  ConvexHullShape hull;
  // Only positions some triangle uses: a mesh with no triangles gives no points and is refused.
  std::vector<bool> used(mesh.positions.size(), false);
  for (const std::uint32_t i : mesh.triangles) used[i] = true;
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    // The offset is in local units, so it is added before scaling: position 1 with offset 2 at
    // scale 3 gives 9.
    if (used[i]) hull.points.push_back((mesh.positions[i] + offset) * scale);
  }
  return hull;
}

}  // namespace engine::physics3d
