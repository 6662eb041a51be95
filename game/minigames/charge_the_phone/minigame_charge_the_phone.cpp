/*
 * Grows a line behind a held pointer and settles the run's outcome. Phone reaches this code
 * through `instance`: a press calls StartCable, a contact while drawing calls Win or Lose. In
 * between, OnUpdate appends to linePoints, UpdateLine sends the new points to the renderer and
 * PlaceHead sets the connector at the tip. linePoints, lineCount and the renderer's positions must
 * stay in step, so a cable is dropped through PutCableAway. Describe reads the same state and
 * changes nothing.
 */
#include "game/minigames/charge_the_phone/minigame_charge_the_phone.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/required_refs.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/physics2d/collider2d.h"
#include "game/minigames/charge_the_phone/phone.h"
#include "game/minigames/minigame_report.h"
#include "game/minigames/minigame_run.h"

namespace game::minigames {
namespace {

using engine::Vec2;
using engine::Vec3;

/// The world box around every box, circle and polygon collider of `piece`, or nothing.
struct Bounds {
  // The limits start inverted, so the first point added becomes both corners: after Add((2, 3)),
  // low and high are both (2, 3). That box has no size but no longer counts as Empty.
  Vec2 low{std::numeric_limits<float>::max()};
  Vec2 high{std::numeric_limits<float>::lowest()};
  void Add(Vec2 p) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  [[nodiscard]] bool Empty() const { return low.x > high.x; }
};

// Box corners and polygon points are taken to world space before they are added, so a turned piece
// gets the upright box around it: a 2 by 2 box turned by 45 degrees measures about 2.83 each way.
Bounds ColliderBounds(const engine::SceneObject& piece) {
  Bounds bounds;
  const engine::Transform& t = piece.GetTransform();
  const Vec3 scale = t.LossyScale();
  const auto world = [&](Vec2 local) {
    const Vec3 p = t.Position() + t.Rotation() * Vec3(local.x * scale.x, local.y * scale.y, 0);
    return Vec2(p);
  };
  const auto box = [&](Vec2 centre, Vec2 half) {
    for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
      bounds.Add(world(centre + half * corner));
  };
  for (const auto* c : piece.GetComponents<engine::physics2d::BoxCollider2D>()) box(c->offset, c->size * 0.5f);
  for (const auto* c : piece.GetComponents<engine::physics2d::CircleCollider2D>()) {
    // The larger scale wins and its sign is dropped, so a mirrored piece keeps a positive radius:
    // 0.5 under a scale of (2, -3) gives 1.5.
    const float r = c->radius * std::max(std::abs(scale.x), std::abs(scale.y));
    const Vec2 centre = world(c->offset);
    bounds.Add(centre - Vec2(r));
    bounds.Add(centre + Vec2(r));
  }
  for (const auto* c : piece.GetComponents<engine::physics2d::PolygonCollider2D>()) {
    for (const Vec2 p : c->points) bounds.Add(world(c->offset + p));
  }
  return bounds;
}

const char* KindOf(int type) {
  switch (type) {
    case Phone::kPlug:
      return "plug";
    case Phone::kPhone:
      return "phone";
    default:
      return "obstacle";
  }
}

nlohmann::json Point(Vec2 p) { return {{"x", p.x}, {"y", p.y}}; }

}  // namespace

void Minigame_ChargeThePhone::OnLoad() {
  instance = this;
  // This may find no camera yet, so OnUpdate looks again when it needs one. `head` is left out of
  // the required references because its uses test it first.
  thisCamera = engine::render::Camera::Main(GetScene());
  if (!engine::CheckRequiredRefs(*this, "Minigame_ChargeThePhone",
                                 {engine::Required("lineRenderer", lineRenderer), engine::Required("plug", plug),
                                  engine::Required("startTr", startTr), engine::Required("stuffs", stuffs)})) {
    SetEnabled(false);
  }
}

void Minigame_ChargeThePhone::Play() {
  if (auto* run = MinigameRun::instance.Get()) run->Begin(*this);
  // A win leaves the cable out and a skip can leave one live: each run starts at rest.
  if (isPlaying || !linePoints.empty()) PutCableAway();
  holdingDown = false;
  Owner().SetActive(true);
  stuffs->Owner().SetActive(true);
}

void Minigame_ChargeThePhone::StartCable() {
  isPlaying = true;
  plug->SetActive(false);
  // The press itself is a finger seen held: a release in the same frame, before any frame has
  // seen it held, still ends the attempt.
  holdingDown = true;
  if (head) head->Owner().SetActive(false);  // shown with the cable's first point
}

void Minigame_ChargeThePhone::OnUpdate() {
  if (!isPlaying) return;
  const auto& input = GetScene().GetService<engine::input::Input>();
  const bool held = input.AnyKey();
  if (held) holdingDown = true;
  if (held) {
    if (!thisCamera) thisCamera = engine::render::Camera::Main(GetScene());
    // holdingDown is already set here, so a release still loses even if no camera was found while
    // the finger was down.
    if (!thisCamera) return;
    const Vec2 screen = input.PointerPosition();
    const Vec3 point = thisCamera->ScreenToWorldPoint({screen.x, screen.y, thisCamera->nearClipPlane});
    // lastPos starts at the largest float, so the first held frame of the first cable is far
    // enough away to take a point. After that a resting finger adds none.
    if (glm::distance(point, lastPos) > threshold) {
      lastPos = point;
      linePoints.push_back(point);
      // This has to come before UpdateLine, which sends index 0 just once per cable. The first
      // finger position is overwritten: one accepted point leaves [start], a second leaves [start,
      // finger].
      linePoints.front() = startTr->LocalPosition();
      UpdateLine();
      PlaceHead();
    }
  } else if (holdingDown) {
    Lose();
    holdingDown = false;
  }
}

void Minigame_ChargeThePhone::UpdateLine() {
  engine::render::LineRenderer& line = *lineRenderer;
  line.width = kWidth;
  const int count = static_cast<int>(linePoints.size());
  line.SetPositionCount(count);
  // With lineCount at 4 and five points, only index 4 is written. An empty list writes nothing and
  // brings lineCount back to 0, so the next cable is sent from its first point.
  for (int i = lineCount; i < count; ++i) line.SetPosition(i, linePoints[static_cast<std::size_t>(i)]);
  lineCount = count;
}

void Minigame_ChargeThePhone::PlaceHead() {
  if (!head) return;
  if (linePoints.size() < 2) return;  // the first point is the start: no stretch to follow yet
  const Vec2 tip(linePoints.back());
  // The direction from a point kHeadLookBack back along the cable (or its start) to the finger.
  Vec2 back(linePoints.front());
  // The index is tested before it is lowered, so the walk runs from the point before the tip down
  // to 0 without wrapping. With points at x = 0, 0.1, 0.3 and 0.5, it passes 0.3 (0.2 away) and
  // stops at 0.1 (0.4 away). A shorter cable ends at its start.
  for (std::size_t i = linePoints.size() - 1; i-- > 0;) {
    back = Vec2(linePoints[i]);
    if (glm::distance(back, tip) >= kHeadLookBack) break;
  }
  const Vec2 along = tip - back;
  // A cable that has curled back onto the point found has no direction, and normalizing a zero
  // vector would give NaN. The head then keeps its last pose.
  if (glm::length(along) < 1e-4f) return;
  const Vec2 direction = glm::normalize(along);
  const Vec3 at = head->Position();
  // The centre is set back from the finger and its depth kept: a tip at (3, 1), direction (1, 0)
  // and headReach 0.4 put it at (2.6, 1). The head is activated only after it is placed and
  // turned.
  head->SetPosition({tip - direction * headReach, at.z});
  head->SetEulerAngles({0, 0, std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>});
  head->Owner().SetActive(true);
}

void Minigame_ChargeThePhone::PutCableAway() {
  // The points go first, so that UpdateLine sees a count of 0 and empties the renderer as well.
  linePoints.clear();
  UpdateLine();
  isPlaying = false;
  plug->SetActive(true);
  if (head) head->Owner().SetActive(false);
}

void Minigame_ChargeThePhone::Win() {
  auto* run = MinigameRun::instance.Get();
  // All three tests come before the first change, so a contact after the outcome leaves the desk
  // and the cable alone.
  if (run == nullptr || !run->IsCurrent(*this) || run->OutcomeTaken()) return;
  run->MarkWon();
  Owner().SetActive(false);
  stuffs->Owner().SetActive(false);
  run->ReportWin(*this);
}

// Works on `instance` and puts the cable away before asking about the run, so the plug returns
// even when there is no run or its outcome is taken. Only the hiding and the report depend on the
// run.
void Minigame_ChargeThePhone::Lose() {
  Minigame_ChargeThePhone& self = *instance;
  self.PutCableAway();
  auto* run = MinigameRun::instance.Get();
  if (run == nullptr || !run->IsCurrent(self) || run->OutcomeTaken()) return;
  self.Owner().SetActive(false);
  self.stuffs->Owner().SetActive(false);
  run->ReportLoss(self);
}

void Minigame_ChargeThePhone::Describe(nlohmann::json& report) const {
  report["class"] = "Minigame_ChargeThePhone";
  report["phase"] = isPlaying ? "drawing" : "idle";
  report["isPlaying"] = isPlaying;
  report["holdingDown"] = holdingDown;
  nlohmann::json cable = nlohmann::json::array();
  for (const Vec3& p : linePoints)
    cable.push_back({{"world", Point(Vec2(p))}, {"canvas", Point(WorldToCanvasPoint(p))}});
  report["cable"] = std::move(cable);
  report["start"] = {{"world", Point(Vec2(startTr->Position()))},
                     {"canvas", Point(WorldToCanvasPoint(startTr->Position()))}};
  nlohmann::json touch = nlohmann::json::array();
  for (const Phone* piece : stuffs->Owner().GetComponentsInChildren<Phone>(true)) {
    const engine::SceneObject& object = piece->Owner();
    const Bounds bounds = ColliderBounds(object);
    // A piece without colliders still has the inverted limits, whose difference would be
    // meaningless, so it is reported with size 0 and its `rect` is not replaced below.
    const Vec2 size = bounds.Empty() ? Vec2(0) : bounds.high - bounds.low;
    nlohmann::json entry = WorldTouchable(KindOf(piece->type), object.name, object.GetTransform(), size);
    if (!bounds.Empty()) {
      // The colliders' own box, which need not be centred on the piece.
      const Vec2 low = WorldToCanvasPoint(Vec3(bounds.low, 0));
      const Vec2 high = WorldToCanvasPoint(Vec3(bounds.high, 0));
      // The corners are put in order again after the conversion: x values of 40 and 10 give x 10
      // and width 30, never a negative width.
      entry["rect"] = {{"x", std::min(low.x, high.x)},
                       {"y", std::min(low.y, high.y)},
                       {"width", std::abs(high.x - low.x)},
                       {"height", std::abs(high.y - low.y)}};
    }
    entry["type"] = piece->type;
    entry["shown"] = object.ActiveInHierarchy();
    touch.push_back(std::move(entry));
  }
  report["touch"] = std::move(touch);
}

}  // namespace game::minigames
