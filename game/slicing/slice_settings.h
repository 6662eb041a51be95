#pragma once
// How an object is cut: the settings a Sliceable carries (IsSolid, ReverseWireTriangles,
// UseGravity, ShareVertices, SmoothVertices), with the values a new Sliceable starts with.

namespace game::slicing {

struct SliceSettings {
  /// Close the cut with a flat cap on both pieces.
  bool isSolid = true;
  /// When not solid: add a reversed copy of every triangle, so the pieces show from inside.
  bool reverseWireTriangles = false;
  /// Whether the pieces' rigid bodies fall (read by whoever makes the pieces, not by the cut).
  bool useGravity = false;
  /// Whether the triangles made by splitting reuse the vertices they share with earlier ones.
  bool shareVertices = false;
  /// Recompute smooth vertex normals after the cut.
  bool smoothVertices = false;

  /// The settings each piece of a cut carries, so that it can be cut again: solid, reverse
  /// windings and gravity as before, sharing and smoothing off.
  [[nodiscard]] constexpr SliceSettings ForPiece() const noexcept {
    return {.isSolid = isSolid,
            .reverseWireTriangles = reverseWireTriangles,
            .useGravity = useGravity,
            .shareVertices = false,
            .smoothVertices = false};
  }

  friend constexpr bool operator==(const SliceSettings&, const SliceSettings&) = default;
};

}  // namespace game::slicing
