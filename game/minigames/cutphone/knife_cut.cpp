#include "game/minigames/cutphone/knife_cut.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "game/slicing/slicer.h"
#include "game/slicing/slices_metadata.h"

namespace game::minigames {
namespace {

using engine::Vec3;

// A vector too short to have a direction becomes zero, as the cut treats it.
Vec3 Normalized(Vec3 v) {
  const float length = glm::length(v);
  return length > slicing::kNormalizeEpsilon ? v / length : Vec3{0, 0, 0};
}

Vec3 WorldPosition(const engine::Ref<engine::SceneObject>& point) {
  return point ? point->GetTransform().Position() : Vec3{0, 0, 0};
}

}  // namespace

void KnifeCut::ResetCuts() {
  cuts_ = 0;
  entries_.clear();
}

KnifeCut::CutPlane KnifeCut::PlaneOfSweep(Vec3 enterTip, Vec3 enterBase, Vec3 exitTip,
                                          const engine::SceneObject& object) {
  CutPlane cut;
  cut.worldNormal = Normalized(glm::cross(exitTip - enterTip, exitTip - enterBase));
  const engine::Mat4 localToWorld = object.GetTransform().LocalToWorld();
  // Normals go from world to local by the transpose of the local-to-world matrix.
  const Vec3 normal = Normalized(Vec3(glm::transpose(localToWorld) * engine::Vec4(cut.worldNormal, 0)));
  const Vec3 point = Vec3(glm::inverse(localToWorld) * engine::Vec4(enterTip, 1));
  // Flipped when it points to the object's local −Y, so the positive side is the upper one.
  cut.local = slicing::Plane::FromNormalAndPoint(glm::dot(normal, Vec3{0, 1, 0}) < 0 ? -normal : normal, point);
  return cut;
}

void KnifeCut::OnTriggerEnter(engine::physics3d::Collider& other) {
  _triggerEnterTipPosition = WorldPosition(_tip);
  _triggerEnterBasePosition = WorldPosition(_base);
  std::erase_if(entries_, [&](const Entry& e) { return !e.collider || e.collider.Get() == &other; });
  entries_.push_back({.collider = &other, .tip = _triggerEnterTipPosition, .base = _triggerEnterBasePosition});
}

void KnifeCut::OnTriggerExit(engine::physics3d::Collider& other) {
  _triggerExitTipPosition = WorldPosition(_tip);
  const auto found =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.collider.Get() == &other; });
  if (found == entries_.end()) return;
  const Entry entry = *found;
  entries_.erase(found);
  if (cuts_ >= maxCuts) return;
  Cut(other.Owner(), entry);
}

void KnifeCut::Cut(engine::SceneObject& object, const Entry& entry) {
  const CutPlane cut = PlaneOfSweep(entry.tip, entry.base, _triggerExitTipPosition, object);
  // A blade moved along its own line sweeps no plane: there is nothing to cut along.
  if (cut.local.normal == Vec3{0, 0, 0}) return;
  const auto pieces = slicing::Slicer::Slice(cut.local, object, piecesParent.Get());
  if (!pieces) return;
  ++cuts_;
  // At once: a second fixed step in this frame must not meet the whole phone inside its pieces.
  object.GetScene().DestroyImmediate(object);
  if (auto* body = pieces->positive->GetComponent<engine::physics3d::Rigidbody>()) {
    body->AddImpulse(cut.worldNormal + Vec3{0, 1, 0} * _forceAppliedToCut);
  }
}

}  // namespace game::minigames
