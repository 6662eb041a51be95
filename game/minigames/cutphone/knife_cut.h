#pragma once
// KnifeCut: the knife of Cut the phone. It sits on the knife with a trigger collider; whatever
// mesh object passes through the blade is cut along the plane the blade swept, and the piece on
// the object's upper side is thrown up while the other falls.
//
//   a collider enters   the tip's and the base's world positions are kept for that collider
//   a collider leaves   with E, B the tip and base when it entered and T the tip now, the cut's
//                       world normal is (T − E) × (T − B), normalised. In the object's frame
//                       (the transpose of its local-to-world matrix, normalised) it is N; the
//                       plane runs through E (in the object's frame) along N, flipped when N
//                       points to the object's local −Y, so the positive piece is always the
//                       upper one. The object is cut (Slicer), the pieces go under
//                       `piecesParent`, the object is destroyed, and the positive piece gets the
//                       impulse worldNormal + (0, _forceAppliedToCut, 0), in world space
//
// A collider that leaves without having entered is not cut. Nothing is cut, and the object stays
// whole, when the blade swept no plane (T, E and B on one line) or a plane that misses it, when
// it is not Sliceable (the slicer logs it), or once `maxCuts` cuts have been made since the last
// ResetCuts.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "engine/physics3d/handlers.h"
#include "game/slicing/plane.h"

namespace engine {
class SceneObject;
}
namespace engine::physics3d {
class Collider;
}

namespace game::minigames {

class KnifeCut : public engine::Component, public engine::physics3d::TriggerHandler3D {
 public:
  /// The tip and the base of the blade.
  engine::Ref<engine::SceneObject> _tip;
  engine::Ref<engine::SceneObject> _base;
  /// Upward strength of the impulse the positive piece gets, N·s.
  float _forceAppliedToCut = 3;
  /// Where the pieces of a cut are made (the scene's root when empty).
  engine::Ref<engine::SceneObject> piecesParent;
  /// Cuts allowed between two ResetCuts: a piece may be cut again, but not without end.
  int maxCuts = 3;

  /// The tip and base when the last collider entered, the tip when the last one left.
  engine::Vec3 _triggerEnterTipPosition{0, 0, 0};
  engine::Vec3 _triggerEnterBasePosition{0, 0, 0};
  engine::Vec3 _triggerExitTipPosition{0, 0, 0};

  [[nodiscard]] int CutCount() const noexcept { return cuts_; }
  /// Forgets the cuts made and the colliders inside the blade (a new run).
  void ResetCuts();

  /// The plane a sweep from (E, B) to T cuts `object` along, in its local frame, and the
  /// world normal the impulse uses. A sweep that spans no plane gives zero normals.
  struct CutPlane {
    slicing::Plane local;
    engine::Vec3 worldNormal{0, 0, 0};
  };
  [[nodiscard]] static CutPlane PlaneOfSweep(engine::Vec3 enterTip, engine::Vec3 enterBase, engine::Vec3 exitTip,
                                             const engine::SceneObject& object);

  void OnTriggerEnter(engine::physics3d::Collider& other) override;
  void OnTriggerExit(engine::physics3d::Collider& other) override;

 private:
  struct Entry {
    engine::Ref<engine::physics3d::Collider> collider;
    engine::Vec3 tip;
    engine::Vec3 base;
  };
  void Cut(engine::SceneObject& object, const Entry& entry);

  std::vector<Entry> entries_;
  int cuts_ = 0;
};

}  // namespace game::minigames
