#pragma once
// Strokes: a polyline of some width drawn as one batch of triangles, for the world's lines and
// the physics debug view. Joints are mitred (a sharp turn gets a round joint instead of a long
// spike); the ends are round when asked. Two triangles per segment, so a long line stays cheap
// on the software renderer.
#include <span>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/renderer.h"

namespace engine::render {

struct StrokeStyle {
  /// Width in screen px at the first and at the last point (linear along the length between).
  float startWidth = 2;
  float endWidth = 2;
  /// Colour at the first and at the last point (linear along the length between).
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool roundEnds = true;
  /// Joins the last point back to the first (no ends then).
  bool closed = false;
};

/// Appends the stroke's triangles (screen px, y up) to `vertices` and `indices`.
void TessellateStroke(std::span<const Vec2> points, const StrokeStyle& style, std::vector<Vertex>& vertices,
                      std::vector<int>& indices);

/// Draws a stroke through screen points in one call.
void DrawStroke(Renderer& renderer, std::span<const Vec2> points, const StrokeStyle& style);

}  // namespace engine::render
