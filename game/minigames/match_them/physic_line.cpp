/*
 * Grows a drawn stroke point by point and gives the same points to what is seen and what collides.
 * AddPoint filters each offered point, then updates the renderer and the edge collider; UsePhysics
 * later lets the finished stroke fall.
 */
#include "game/minigames/match_them/physic_line.h"

#include "engine/core/required_refs.h"

namespace game::minigames {

void PhysicLine::OnLoad() {
  if (!engine::CheckRequiredRefs(
          *this, "PhysicLine",
          {engine::Required("lineRenderer", lineRenderer), engine::Required("edgeCollider", edgeCollider),
           engine::Required("rigidBody", rigidBody)})) {
    SetEnabled(false);
  }
}

void PhysicLine::AddPoint(engine::Vec2 newPoint) {
  // Dropped points do not move the last point, so slow movement adds up: with a minimum of 0.1, a
  // step of 0.06 is dropped and a further 0.06 the same way is accepted at 0.12.
  if (pointsCount >= 1 && glm::distance(newPoint, GetLastPoint()) < pointsMinDistance) return;
  points.push_back(newPoint);
  ++pointsCount;
  if (lineRenderer) {
    lineRenderer->SetPositionCount(pointsCount);
    lineRenderer->SetPosition(pointsCount - 1, {newPoint.x, newPoint.y, 0});
  }
  // One collider through every point: a single point is already a solid dot, as thick as the
  // line, so the finger's first touch pushes what it lands on.
  if (edgeCollider) edgeCollider->SetPoints(points);
}

engine::Vec2 PhysicLine::GetLastPoint() const {
  if (!lineRenderer || pointsCount < 1) return {0, 0};
  const engine::Vec3 last = lineRenderer->GetPosition(pointsCount - 1);
  return {last.x, last.y};
}

void PhysicLine::UsePhysics(bool usePhysics) {
  if (!rigidBody) return;
  using engine::physics2d::BodyType;
  rigidBody->SetBodyType(usePhysics ? BodyType::Dynamic : BodyType::Kinematic);
  // A body that had gone to sleep would otherwise not start to fall.
  if (usePhysics) rigidBody->WakeUp();
}

void PhysicLine::SetLineColor(const engine::render::ColorGradient& colorGradient) {
  if (lineRenderer) lineRenderer->colorGradient = colorGradient;
}

void PhysicLine::SetLineWidth(float width) {
  if (lineRenderer) lineRenderer->width = width;
  if (edgeCollider) {
    edgeCollider->edgeRadius = width * 0.5f;
    edgeCollider->Refresh();
  }
}

}  // namespace game::minigames
