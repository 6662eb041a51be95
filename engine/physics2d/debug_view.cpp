/*
 * Draws the outlines that the physics world reports as coloured line meshes in screen space, one
 * draw call per outline. The toggle key flips `visible` in OnUpdate; DrawWorld does nothing while
 * it is off or while the scene has no World. Both look their service up on each call, so neither
 * keeps a pointer to it.
 */
#include "engine/physics2d/debug_view.h"

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics2d/world.h"
#include "engine/ui/polyline.h"

namespace engine::physics2d {
namespace {

Color OutlineColor(const Outline& outline) {
  if (outline.trigger) return Color::FromBytes(230, 60, 220);
  switch (outline.bodyType) {
    case BodyType::Static:
      return Color::FromBytes(60, 220, 90);
    case BodyType::Kinematic:
      return Color::FromBytes(70, 150, 255);
    case BodyType::Dynamic:
      break;
  }
  // Only dynamic bodies get here, so sleep shows on them alone.
  return outline.awake ? Color::FromBytes(255, 150, 40) : Color::FromBytes(150, 150, 150);
}

}  // namespace

void ColliderDebugView::OnUpdate() {
  if (const auto* input = GetScene().FindService<input::Input>(); input != nullptr && input->GetKeyDown(kToggleKey)) {
    visible = !visible;
  }
}

void ColliderDebugView::DrawWorld(const render::WorldDrawContext& context) const {
  if (!visible) return;
  const World* world = GetScene().FindService<World>();
  if (world == nullptr) return;
  std::vector<Vec2> points;
  std::vector<render::Vertex> vertices;
  for (const Outline& outline : world->Outlines()) {
    points.clear();
    for (const Vec2 p : outline.points) {
      // Projected before meshing, so kLineWidth is in screen px at any zoom.
      const Vec4 s = context.worldToScreen * Vec4(p.x, p.y, 0, 1);
      points.emplace_back(s.x, s.y);
    }
    // Repeating the first point draws the closing side: a box's 4 corners become 5 points.
    if (outline.closed && !points.empty()) points.push_back(points.front());
    const ui::PolylineMesh mesh =
        ui::BuildPolylineMesh(points, {.thickness = kLineWidth, .join = ui::LineJoin::Miter, .roundCaps = false});
    if (mesh.Empty()) continue;
    const Color color = OutlineColor(outline);
    vertices.clear();
    for (const Vec2 p : mesh.positions) vertices.push_back({p, color, {0, 0}});
    context.renderer.DrawTriangles(nullptr, vertices, mesh.indices);
  }
}

}  // namespace engine::physics2d
