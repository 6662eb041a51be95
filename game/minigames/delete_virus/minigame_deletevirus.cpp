/*
 * Keeps the board and score of the slingshot round, while each virus handles its own press, shot
 * and trigger. Play opens the run and puts every piece back; a virus that reaches the target hides
 * itself and calls Disposed, which counts it, restarts the effect and leads to CheckWin. The
 * viruses share the one arrow and the one effect held here, and size the arrow through ShowPull.
 * The floor is refitted to the camera each frame.
 */
#include "game/minigames/delete_virus/minigame_deletevirus.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/required_refs.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/camera.h"
#include "engine/time/clock.h"
#include "game/minigames/minigame_report.h"
#include "game/minigames/minigame_run.h"

namespace game::minigames {

void Minigame_Deletevirus::OnLoad() {
  instance = this;
  // The last check only proves the list has entries; single entries may still be empty, which is
  // why the loops over `viruses` test each one.
  if (!engine::CheckRequiredRefs(
          *this, "Minigame_Deletevirus",
          {engine::Required("arrow", arrow), engine::Required("stuffs", stuffs), engine::Required("sannha", sannha),
           engine::Required("fx", fx), engine::Required("viruses", !viruses.empty())})) {
    SetEnabled(false);
  }
}

void Minigame_Deletevirus::Play() {
  if (auto* run = MinigameRun::instance.Get()) run->Begin(*this);
  count = 0;
  // Out before its holder shows: an effect left on by the last run would burst again.
  fx->SetActive(false);
  stuffs->SetActive(true);
  Owner().SetActive(true);
  arrow->SetActive(false);
  for (const engine::Ref<Virus>& virus : viruses) {
    if (virus) virus->ResetToStart();
  }
  // Fits the floor now instead of leaving it to the next update, so the viruses just put back have
  // a floor of the right width under them.
  StretchFloor();
}

void Minigame_Deletevirus::OnUpdate() { StretchFloor(); }

void Minigame_Deletevirus::StretchFloor() {
  const engine::render::Camera* camera = engine::render::Camera::Main(GetScene());
  if (camera == nullptr || !sannha) return;
  engine::Transform& floor = sannha->GetTransform();
  const engine::Vec3 scale = floor.LocalScale();
  // The visible width is twice the half-height times the aspect. With an orthographic size of 5
  // and an aspect of 0.5 it is 5 units, so the scale is 5 / 0.64 = 7.8125.
  const float x = 2 * camera->orthographicSize * camera->Aspect() / kFloorWidth;
  // Exact comparison is enough: an unchanged camera gives the same float again, so the colliders
  // are rebuilt only when the view changes.
  if (scale.x == x) return;
  floor.SetLocalScale({x, scale.y, scale.z});
  // A collider takes its object's scale when it is built: rebuild it for the new width.
  for (engine::physics2d::Collider2D* collider : sannha->Owner().GetComponents<engine::physics2d::Collider2D>()) {
    if (collider->InWorld()) collider->Refresh();
  }
}

void Minigame_Deletevirus::Disposed() {
  ++count;
  if (fx) {
    // Switched off first because the effect starts on activation, and it may still be on from the
    // previous disposal.
    fx->SetActive(false);
    fx->SetActive(true);  // the burst starts again
  }
  CheckWin();
}

void Minigame_Deletevirus::CheckWin() {
  // Tests for equality, not "at least", so a count that has gone past 2 does not report a second
  // win.
  if (count != kDisposalsToWin) return;
  Owner().SetActive(false);
  stuffs->SetActive(false);
  if (auto* run = MinigameRun::instance.Get()) run->ReportWin(*this);
}

void Minigame_Deletevirus::ShowPull(float pull) {
  if (!arrowPull) return;
  // Capped at 1, as the shot's force is. A pull of 0.5 gives a scale of 0.45 + 0.55 × 0.5 = 0.725;
  // a pull of 3 gives 1.
  const float t = std::min(pull / Virus::kFullPull, 1.0f);
  arrowPull->SetLocalScale(engine::Vec3(kArrowMinScale + (1 - kArrowMinScale) * t));
}

void Minigame_Deletevirus::Describe(nlohmann::json& report) const {
  report["class"] = "Minigame_Deletevirus";
  report["phase"] = arrow->ActiveSelf() ? "aiming" : "waiting";
  report["disposed"] = count;
  report["toWin"] = kDisposalsToWin;
  // A shot's force acts over one fixed step: the launch speed is force × step ÷ mass.
  const auto step = static_cast<float>(engine::Clock::kFixedDeltaTime);
  nlohmann::json touch = nlohmann::json::array();
  for (const engine::Ref<Virus>& virus : viruses) {
    if (!virus) continue;
    const auto* circle = virus->Owner().GetComponent<engine::physics2d::CircleCollider2D>();
    const float side = circle != nullptr ? 2 * circle->radius : 1.0f;
    nlohmann::json piece = WorldTouchable("virus", virus->Owner().name, virus->GetTransform(), {side, side});
    const bool shown = virus->Owner().ActiveInHierarchy();
    piece["shown"] = shown;
    if (const engine::physics2d::Rigidbody2D* body = virus->Body(); body != nullptr && shown) {
      const engine::Vec2 v = body->Velocity();
      piece["velocity"] = {{"x", v.x}, {"y", v.y}};
      const float mass = body->Mass();
      // Guards the division; a body without mass gets no speed entry.
      if (mass > 0) piece["fullShotSpeed"] = Virus::kForce * step / mass;
    }
    const engine::Vec2 aim = virus->Direction();
    piece["direction"] = {{"x", aim.x}, {"y", aim.y}};
    touch.push_back(std::move(piece));
  }
  report["touch"] = std::move(touch);
  report["fullPull"] = Virus::kFullPull;
  if (bin) {
    // The zone's box in world units (its object is not rotated).
    const auto* zone = bin->GetComponent<engine::physics2d::BoxCollider2D>();
    const engine::Vec3 scale = bin->GetTransform().LossyScale();
    const engine::Vec2 size = zone != nullptr ? zone->size * engine::Vec2(scale.x, scale.y) : engine::Vec2(1, 1);
    report["target"] = WorldTouchable("bin", bin->name, bin->GetTransform(), size);
  }
  const engine::Vec3 floor = sannha->GetTransform().Position();
  report["floor"] = {{"y", floor.y}, {"scaleX", sannha->GetTransform().LocalScale().x}};
}

}  // namespace game::minigames
