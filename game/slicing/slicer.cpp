/*
 * Carries a geometric cut over to the scene. The object's mesh and settings go through the pure
 * Slice function, and only a successful cut leads to two new objects, which are dressed like the
 * source, given their meshes and then made physical. The source object itself is only read.
 */
#include "game/slicing/slicer.h"

#include <cmath>
#include <string>

#include "engine/core/scene.h"
#include "engine/device/log.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/slicing/slice.h"
#include "game/slicing/sliceable.h"

namespace game::slicing {
namespace {

using engine::Vec3;

// The local scale that gives an object under `parent` the world scale `world`: an axis the parent
// flattens to nothing keeps the world value, as nothing better exists.
Vec3 LocalScaleFor(Vec3 world, const engine::SceneObject* parent) {
  if (parent == nullptr) return world;
  const Vec3 parentScale = parent->GetTransform().LossyScale();
  Vec3 local = world;
  for (int axis = 0; axis < 3; ++axis) {
    // For example, world scale 2 under a parent scale of 4 gives 0.5; the threshold keeps a
    // near-zero parent axis from blowing the result up.
    if (std::abs(parentScale[axis]) > 1e-6f) local[axis] = world[axis] / parentScale[axis];
  }
  return local;
}

}  // namespace

std::optional<Pieces> Slicer::Slice(const Plane& plane, engine::SceneObject& objectToCut, engine::SceneObject* parent) {
  const auto* filter = objectToCut.GetComponent<engine::render::MeshFilter>();
  const auto* sliceable = objectToCut.GetComponent<Sliceable>();
  if (sliceable == nullptr) {
    engine::device::LogError(kNotSliceable);
    return std::nullopt;
  }
  if (filter == nullptr || filter->SharedMesh() == nullptr) {
    engine::device::LogError("slicer: " + objectToCut.name + " has no mesh to cut");
    return std::nullopt;
  }
  // Qualified because a bare Slice would find this class's own method, which hides the free
  // function.
  SliceResult cut = game::slicing::Slice(*filter->SharedMesh(), plane, sliceable->settings);
  if (cut.status != SliceStatus::Cut) {
    // NotCut carries no error, so a plane that misses the mesh returns quietly; only a refused cut
    // is logged.
    if (cut.error) engine::device::LogError("slicer: " + objectToCut.name + ": " + cut.error->message);
    return std::nullopt;
  }

  // Created only now that the cut has succeeded, so the failures above leave no half-made pieces
  // in the scene.
  engine::SceneObject& positive = CreateMeshObject(objectToCut, parent);
  positive.name = objectToCut.name + "_positive";
  engine::SceneObject& negative = CreateMeshObject(objectToCut, parent);
  negative.name = objectToCut.name + "_negative";
  const engine::mesh::Mesh& positiveMesh = cut.pieces->PositiveSideMesh();
  const engine::mesh::Mesh& negativeMesh = cut.pieces->NegativeSideMesh();
  positive.GetComponent<engine::render::MeshFilter>()->SetMesh(positiveMesh);
  negative.GetComponent<engine::render::MeshFilter>()->SetMesh(negativeMesh);
  const bool useGravity = sliceable->UseGravity();
  SetupCollidersAndRigidBodys(positive, positiveMesh, useGravity);
  SetupCollidersAndRigidBodys(negative, negativeMesh, useGravity);
  return Pieces{.positive = &positive, .negative = &negative};
}

engine::SceneObject& Slicer::CreateMeshObject(const engine::SceneObject& source, engine::SceneObject* parent) {
  engine::SceneObject& piece = source.GetScene().CreateObject({.name = source.name, .parent = parent});
  piece.AddComponent<engine::render::MeshFilter>();
  auto& renderer = piece.AddComponent<engine::render::MeshRenderer>();
  if (const auto* sourceRenderer = source.GetComponent<engine::render::MeshRenderer>()) {
    renderer.material = sourceRenderer->material;
    renderer.sortingOrder = sourceRenderer->sortingOrder;
  }
  auto& sliceable = piece.AddComponent<Sliceable>();
  // A source without a Sliceable leaves the piece on the default settings; Slice has already ruled
  // that out, but a direct caller can get here that way.
  if (const auto* sourceSliceable = source.GetComponent<Sliceable>()) {
    sliceable.settings = sourceSliceable->settings.ForPiece();
  }
  // The pieces' vertices stay in the source's local space, so taking over its world pose and scale
  // puts them where the uncut object stands.
  const engine::Transform& from = source.GetTransform();
  engine::Transform& to = piece.GetTransform();
  to.SetLocalScale(LocalScaleFor(from.LossyScale(), parent));
  to.SetRotation(from.Rotation());
  to.SetPosition(from.Position());
  piece.tag = source.tag;
  return piece;
}

void Slicer::SetupCollidersAndRigidBodys(engine::SceneObject& object, const engine::mesh::Mesh& mesh, bool useGravity) {
  auto& collider = object.AddComponent<engine::physics3d::MeshCollider>();
  collider.mesh = mesh;
  collider.convex = true;
  auto& body = object.AddComponent<engine::physics3d::Rigidbody>();
  // False still leaves a rigid body, one that gravity does not pull.
  body.useGravity = useGravity;
}

}  // namespace game::slicing
