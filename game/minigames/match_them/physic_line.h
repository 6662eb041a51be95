#pragma once
// PhysicLine: one line the player draws in Match them. Its points are world coordinates taken
// under the finger and used unchanged in the line object's own space, so the object (a child of
// the minigame's holder) must sit at the world origin, unturned and unscaled.
//
// The line is one solid body: a renderer through its points and one edge collider through the
// same points, as thick as the line (its edge radius is half the width), rebuilt whenever a
// point is accepted. While it is drawn the body is kinematic and hangs where it is drawn; once
// UsePhysics(true) it is dynamic and falls and collides.
//
//   AddPoint(p)      dropped when p is nearer than pointsMinDistance to the last point (a point
//                    at exactly that distance counts); otherwise appended, drawn, and the
//                    collider rebuilt through every point so far
//   GetLastPoint()   the renderer's last position (x, y)
//   UsePhysics(b)    dynamic when b, kinematic otherwise
//   SetLineWidth(w)  the renderer's start and end width w; the collider's edge radius w / 2
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/line_renderer.h"

namespace game::minigames {

class PhysicLine : public engine::Component {
 public:
  engine::Ref<engine::render::LineRenderer> lineRenderer;
  engine::Ref<engine::physics2d::EdgeCollider2D> edgeCollider;
  engine::Ref<engine::physics2d::Rigidbody2D> rigidBody;
  /// Accepted points in drawing order, world coordinates.
  std::vector<engine::Vec2> points;
  int pointsCount = 0;

  void AddPoint(engine::Vec2 newPoint);
  [[nodiscard]] engine::Vec2 GetLastPoint() const;
  void UsePhysics(bool usePhysics);
  void SetLineColor(const engine::render::ColorGradient& colorGradient);
  void SetPointsMinDistance(float distance) noexcept { pointsMinDistance = distance; }
  void SetLineWidth(float width);

  [[nodiscard]] float PointsMinDistance() const noexcept { return pointsMinDistance; }

 protected:
  void OnLoad() override;
  void RemapRefs(const engine::CloneMap& map) override {
    map.Remap(lineRenderer);
    map.Remap(edgeCollider);
    map.Remap(rigidBody);
  }

 private:
  float pointsMinDistance = 0.1f;  // scene units
};

}  // namespace game::minigames
