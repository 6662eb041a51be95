#pragma once
// Polyline: a UI graphic that draws a thick line through a list of points, in the local units
// of its own RectTransform (origin at the pivot), tinted by `color` and faded by its groups.
// The level list's winding path (some 1500 points) and the unlock pattern's line are drawn so.
//
// The line is built into triangles (PolylineMesh) once per change of the points, thickness,
// join or caps, and drawn from that cache every frame. The triangles do not overlap where the
// line turns gently, so a translucent line is even; at a corner sharper than its segments are
// long (a turn of nearly 180°, or points closer together than the thickness) the two segments
// overlap on the inside of the turn, which shows only when the line is translucent.
#include <span>
#include <vector>

#include "engine/math/math.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

enum class LineJoin {
  Round,  // an arc around the corner
  Miter,  // the two edges extended to meet; a bevel past `miterLimit`
};

/// Triangles in the line's local units: three indices into `positions` each.
struct PolylineMesh {
  std::vector<Vec2> positions;
  std::vector<int> indices;
  [[nodiscard]] bool Empty() const noexcept { return indices.empty(); }
};

struct PolylineStyle {
  float thickness = 8;
  LineJoin join = LineJoin::Round;
  bool roundCaps = true;
  /// Longest miter, as a multiple of half the thickness, before it is cut to a bevel.
  float miterLimit = 4;
  friend bool operator==(const PolylineStyle&, const PolylineStyle&) = default;
};

/// The triangles of a line through `points`. Repeated points are dropped; fewer than two
/// distinct points, or no thickness, give an empty mesh.
[[nodiscard]] PolylineMesh BuildPolylineMesh(std::span<const Vec2> points, const PolylineStyle& style);

class Polyline : public Graphic {
 public:
  Polyline() { raycastTarget = false; }
  Polyline(const Polyline&) = default;
  ~Polyline() override = default;

  std::vector<Vec2> points;
  /// Line width in canvas units.
  float thickness = 8.0f;
  LineJoin join = LineJoin::Round;
  /// Round ends; otherwise the line stops square at its end points.
  bool roundCaps = true;
  float miterLimit = 4.0f;

  /// The line's triangles, rebuilt if anything they depend on changed since the last call.
  [[nodiscard]] const PolylineMesh& Mesh() const;
  /// How many times the triangles were built (tests and benchmarks watch the cache with it).
  [[nodiscard]] int MeshBuilds() const noexcept { return builds_; }

 private:
  [[nodiscard]] PolylineStyle Style() const noexcept { return {thickness, join, roundCaps, miterLimit}; }

  // The cache: what the mesh was built from, and the mesh.
  mutable std::vector<Vec2> builtPoints_;
  mutable PolylineStyle builtStyle_;
  mutable PolylineMesh mesh_;
  mutable bool built_ = false;
  mutable int builds_ = 0;
};

}  // namespace engine::ui
