#pragma once
// Sliceable: marks an object as one the knife can cut, and holds how it is cut. An object to cut
// also needs a MeshFilter with a mesh and a MeshRenderer; the pieces of a cut carry a Sliceable
// of their own (SliceSettings::ForPiece), so they can be cut again.
#include "engine/core/component.h"
#include "game/slicing/slice_settings.h"

namespace game::slicing {

class Sliceable : public engine::Component {
 public:
  SliceSettings settings;

  [[nodiscard]] bool IsSolid() const noexcept { return settings.isSolid; }
  void SetIsSolid(bool on) noexcept { settings.isSolid = on; }
  [[nodiscard]] bool ReverseWireTriangles() const noexcept { return settings.reverseWireTriangles; }
  void SetReverseWireTriangles(bool on) noexcept { settings.reverseWireTriangles = on; }
  [[nodiscard]] bool UseGravity() const noexcept { return settings.useGravity; }
  void SetUseGravity(bool on) noexcept { settings.useGravity = on; }
  [[nodiscard]] bool ShareVertices() const noexcept { return settings.shareVertices; }
  void SetShareVertices(bool on) noexcept { settings.shareVertices = on; }
  [[nodiscard]] bool SmoothVertices() const noexcept { return settings.smoothVertices; }
  void SetSmoothVertices(bool on) noexcept { settings.smoothVertices = on; }
};

}  // namespace game::slicing
