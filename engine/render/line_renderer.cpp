#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/stroke.h"

namespace engine::render {

void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, const Vec3& position) {
  if (index < 0 || index >= PositionCount()) return;
  positions_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return {0, 0, 0};
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::DrawWorld(const WorldDrawContext& context) const {
  if (positions_.empty()) return;
  const Mat4 m = useWorldSpace ? context.worldToScreen : context.worldToScreen * GetTransform().LocalToWorld();
  // Widths are in scene units, measured along the line's own x axis on screen.
  const float pixelsPerUnit = glm::length(Vec2(m[0][0], m[0][1]));
  std::vector<Vec2> points;
  points.reserve(positions_.size());
  for (const Vec3& p : positions_) {
    const Vec4 s = m * Vec4(p.x, p.y, 0, 1);
    points.emplace_back(s.x, s.y);
  }
  DrawStroke(context.renderer, points,
             {.startWidth = startWidth * pixelsPerUnit,
              .endWidth = endWidth * pixelsPerUnit,
              .startColor = colorGradient.start,
              .endColor = colorGradient.end,
              .roundEnds = roundEnds,
              .closed = loop});
}

}  // namespace engine::render
