/*
 * Draws a line through a list of points as a triangle mesh coloured along its length. Changing the
 * points only marks the mesh stale; DrawWorld has Build remake it when needed, then transforms its
 * vertices to the screen. The mesh stays in the points' own space, so a new transform or view
 * needs no rebuild.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <limits>

#include "engine/core/transform.h"

namespace engine::render {

void LineRenderer::SetPositionCount(int count) {
  positions_.resize(static_cast<std::size_t>(std::max(count, 0)));
  dirty_ = true;
}

// Never grows the line: an index outside the current count is ignored, so set the count first.
void LineRenderer::SetPosition(int index, const Vec3& position) {
  if (index < 0 || index >= PositionCount()) return;
  positions_[static_cast<std::size_t>(index)] = position;
  dirty_ = true;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return {0, 0, 0};
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<Vec3> positions) {
  positions_ = std::move(positions);
  dirty_ = true;
}

void LineRenderer::Build() const {
  std::vector<Vec2> points;
  points.reserve(positions_.size());
  // The line is flat: z is dropped here, and DrawWorld puts 0 in its place.
  for (const Vec3& p : positions_) points.emplace_back(p.x, p.y);
  mesh_ = ui::BuildPolylineMesh(points, {.thickness = width, .join = ui::LineJoin::Round, .roundCaps = roundEnds});
  // Each vertex takes the colour of the line where its nearest point lies, by length.
  std::vector<float> along(points.size(), 0.0f);
  // Points (0,0), (3,0), (3,4) give 0, 3, 7, so a vertex nearest the second point takes the
  // gradient at 3/7.
  for (std::size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + glm::distance(points[i - 1], points[i]);
  const float total = points.empty() ? 0.0f : along.back();
  colors_.clear();
  for (const Vec2& v : mesh_.positions) {
    // A line of no length (no points, one, or all in one place) would divide by zero below.
    if (total <= 0 || colorGradient.start == colorGradient.end) {
      colors_.push_back(colorGradient.start);
      continue;
    }
    std::size_t nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Vec2 d = points[i] - v;
      if (const float d2 = glm::dot(d, d); d2 < best) {
        best = d2;
        nearest = i;
      }
    }
    colors_.push_back(colorGradient.Evaluate(along[nearest] / total));
  }
  builtWidth_ = width;
  builtRoundEnds_ = roundEnds;
  builtGradient_ = colorGradient;
  dirty_ = false;
}

void LineRenderer::DrawWorld(const WorldDrawContext& context) const {
  // No setter here marks the mesh stale for the width, round ends or gradient, so they are
  // compared with the values last built from.
  if (dirty_ || width != builtWidth_ || roundEnds != builtRoundEnds_ || !(colorGradient == builtGradient_)) Build();
  if (mesh_.Empty()) return;
  // World-space points skip the object's own transform.
  const Mat4 m = useWorldSpace ? context.worldToScreen : context.worldToScreen * GetTransform().LocalToWorld();
  vertices_.clear();
  vertices_.reserve(mesh_.positions.size());
  for (std::size_t i = 0; i < mesh_.positions.size(); ++i) {
    const Vec4 s = m * Vec4(mesh_.positions[i].x, mesh_.positions[i].y, 0, 1);
    vertices_.push_back({{s.x, s.y}, colors_[i], {0, 0}});
  }
  context.renderer.DrawTriangles(nullptr, vertices_, mesh_.indices);
}

}  // namespace engine::render
