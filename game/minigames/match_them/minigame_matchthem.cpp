/*
 * Runs a drawing puzzle in which finger strokes become falling bodies that can push two pieces
 * together. Play opens a run in MinigameRun, resets the pieces and clears old strokes; from then
 * on OnUpdate takes each frame through press, drawing, release and win test. currentLine carries
 * the stroke from BeginDraw to EndDraw, which hands it to physics or deletes it. Finished strokes
 * live on only as children of stuffs, so Lines collects them from there for the line limit and for
 * Describe.
 */
#include "game/minigames/match_them/minigame_matchthem.h"

#include <cassert>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/required_refs.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/pointer_router.h"
#include "engine/physics2d/rigidbody2d.h"
#include "game/flow/common_extension.h"
#include "game/flow/prefs.h"
#include "game/minigames/minigame_report.h"
#include "game/minigames/minigame_run.h"

namespace game::minigames {
namespace {

using engine::physics2d::Rigidbody2D;

bool IsLine(const engine::SceneObject& object) {
  return object.name.find(Minigame_MatchThem::kLineName) != std::string::npos;
}

// The height is left alone. Both velocities are cleared because moving a body does not stop it: a
// piece still falling or spinning would carry that motion into the new try.
void SetAtRest(engine::Transform& piece, float x) {
  flow::CommonExtension::SetLocalPositionX(piece, x);
  flow::CommonExtension::SetLocalRotationZ(piece, 0);
  if (auto* body = piece.Owner().GetComponent<Rigidbody2D>()) {
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
  }
}

/// The size a script taps a piece with: its collider's diameter, or one scene unit.
engine::Vec2 PieceSize(const engine::Transform& piece) {
  if (const auto* circle = piece.Owner().GetComponent<engine::physics2d::CircleCollider2D>()) {
    return engine::Vec2(circle->radius * 2);
  }
  return {1, 1};
}

}  // namespace

void Minigame_MatchThem::OnLoad() {
  instance = this;
  // A missing reference disables the component and returns before the asserts below, which
  // dereference these references. The camera is not listed here; Draw checks for it itself.
  if (!engine::CheckRequiredRefs(*this, "Minigame_MatchThem",
                                 {engine::Required("stuffs", stuffs), engine::Required("lineTemplate", lineTemplate),
                                  engine::Required("p1", p1), engine::Required("p2", p2)})) {
    SetEnabled(false);
    return;
  }
  assert(lineTemplate->GetComponent<PhysicLine>() != nullptr && IsLine(*lineTemplate) &&
         "Minigame_MatchThem.lineTemplate: give it a PhysicLine and a name with \"Line\" in it");
  // PieceDistance compares local positions, which can be measured against each other only while
  // both pieces share one parent.
  assert(&p1->Owner().Parent()->GetTransform() == &stuffs->GetTransform() &&
         &p2->Owner().Parent()->GetTransform() == &stuffs->GetTransform() &&
         "Minigame_MatchThem: p1 and p2 must be direct children of stuffs");
  // A line's points are world points used in its own space: the holder is the world frame.
  [[maybe_unused]] const engine::Transform& frame = stuffs->GetTransform();
  assert(frame.Position() == engine::Vec3(0) && frame.Rotation() == engine::Quat(1, 0, 0, 0) &&
         frame.LossyScale() == engine::Vec3(1) &&
         "Minigame_MatchThem.stuffs: put it at the world origin, unturned and unscaled, so lines lie under the finger");
}

void Minigame_MatchThem::OnStart() { cam = engine::render::Camera::Main(GetScene()); }

void Minigame_MatchThem::Play() {
  if (auto* run = MinigameRun::instance.Get()) run->Begin(*this);
  Owner().SetActive(true);
  stuffs->SetActive(true);
  isPlaying = true;
  SetAtRest(*p1, -kStartX);
  SetAtRest(*p2, kStartX);
  // At once, not at the end of the frame: the restart control is clicked before the frame's
  // physics steps, which must no longer meet the old lines.
  std::vector<engine::SceneObject*> old;
  // The lines are collected first and destroyed afterwards, since removing children while walking
  // the indices would shift the later ones and skip some.
  for (std::size_t i = 0; i < stuffs->ChildCount(); ++i) {
    if (IsLine(stuffs->Child(i))) old.push_back(&stuffs->Child(i));
  }
  for (engine::SceneObject* line : old) GetScene().DestroyImmediate(*line);
}

// The order matters: a new line gets its first point in the frame of the press, and the release
// point is offered before EndDraw counts the points. TestWin runs without a line too, because
// falling lines can move the pieces after the finger is up.
void Minigame_MatchThem::OnUpdate() {
  if (!isPlaying) return;
  const auto& input = GetScene().GetService<engine::input::Input>();
  if (input.GetMouseButtonDown(0) && PressIsTheWorlds()) BeginDraw();
  if (currentLine) Draw();
  if (input.GetMouseButtonUp(0)) EndDraw();
  TestWin();
}

bool Minigame_MatchThem::PressIsTheWorlds() const {
  // A press on a widget (the skip or restart control, the practice bar) is the UI's: the
  // router heard it first and kept it from the world.
  const auto* router = GetScene().FindService<engine::physics2d::PointerRouter>();
  return router == nullptr || router->WorldPress(0);
}

void Minigame_MatchThem::BeginDraw() {
  engine::SceneObject& object = GetScene().Instantiate(*lineTemplate, stuffs.Get());
  currentLine = object.GetComponent<PhysicLine>();
  PhysicLine& line = *currentLine;
  // All settings are made before Draw offers the first point, so the collider is built at its
  // final thickness and the distance filter holds from the second point on.
  line.UsePhysics(false);
  line.SetLineColor(lineColor);
  line.SetPointsMinDistance(linePointsMinDistance);
  line.SetLineWidth(lineWidth);
}

void Minigame_MatchThem::Draw() {
  if (!cam) return;
  const engine::Vec2 pointer = GetScene().GetService<engine::input::Input>().PointerPosition();
  const engine::Vec3 world = cam->ScreenToWorldPoint({pointer.x, pointer.y, 0});
  currentLine->AddPoint({world.x, world.y});
}

void Minigame_MatchThem::EndDraw() {
  PhysicLine* line = currentLine.Get();
  if (line == nullptr) return;
  if (line->pointsCount <= 1) {
    GetScene().DestroyImmediate(line->Owner());  // a tap draws nothing
    return;
  }
  engine::physics2d::SetLayer(line->Owner(), cantDrawOverLayerIndex);
  line->UsePhysics(true);
  // Cleared so that Draw stops adding points to a line that now falls; the line stays under stuffs
  // and counts towards the limit below.
  currentLine = nullptr;
  RemoveOldestLinesBeyond(kMaxLines);
}

void Minigame_MatchThem::RemoveOldestLinesBeyond(int keep) {
  std::vector<PhysicLine*> lines = Lines();
  // The sum stays on the left because an unsigned lines.size() - keep would wrap around for a
  // short list. With keep at 12, 13 lines lose index 0 only and 5 lines lose none.
  for (std::size_t i = 0; i + static_cast<std::size_t>(keep) < lines.size(); ++i) {
    GetScene().DestroyImmediate(lines[i]->Owner());
  }
}

std::vector<PhysicLine*> Minigame_MatchThem::Lines() const {
  std::vector<PhysicLine*> lines;
  if (!stuffs) return lines;
  for (std::size_t i = 0; i < stuffs->ChildCount(); ++i) {
    engine::SceneObject& child = stuffs->Child(i);
    if (!IsLine(child)) continue;
    if (auto* line = child.GetComponent<PhysicLine>()) lines.push_back(line);
  }
  return lines;
}

float Minigame_MatchThem::PieceDistance() const {
  const engine::Vec3 a = p1->LocalPosition();
  const engine::Vec3 b = p2->LocalPosition();
  return glm::distance(engine::Vec2(a.x, a.y), engine::Vec2(b.x, b.y));
}

void Minigame_MatchThem::TestWin() {
  // Play sets the pieces at least 1.94 apart (0.97 to each side), well over 0.768, so a fresh
  // start does not win by itself.
  if (PieceDistance() > kTouchDistance) return;
  auto* run = MinigameRun::instance.Get();
  if (run == nullptr) return;
  // The stored flag of the level says whether its win was shown already; a practice run
  // stores nothing, so there only the run's own outcome counts.
  if (!run->Practice() && flow::Prefs::HasWonMiniGame()) return;
  if (run->ReportWin(*this)) stuffs->SetActive(false);
}

void Minigame_MatchThem::Describe(nlohmann::json& report) const {
  report["class"] = "Minigame_MatchThem";
  report["phase"] = currentLine ? "drawing" : "waiting";
  report["distance"] = PieceDistance();
  report["touchDistance"] = kTouchDistance;
  report["lineWidth"] = lineWidth;
  report["pointsMinDistance"] = linePointsMinDistance;
  report["maxLines"] = kMaxLines;
  nlohmann::json lines = nlohmann::json::array();
  for (const PhysicLine* line : Lines()) {
    const auto* body = line->rigidBody.Get();
    // Dynamic means released, not in motion: a line that has come to rest still reports true.
    const bool falling = body != nullptr && body->bodyType == engine::physics2d::BodyType::Dynamic;
    nlohmann::json entry = {{"name", line->Owner().name}, {"points", line->pointsCount}, {"falling", falling}};
    if (body != nullptr) entry["position"] = {{"x", body->Position().x}, {"y", body->Position().y}};
    lines.push_back(std::move(entry));
  }
  report["lines"] = std::move(lines);
  nlohmann::json touch = nlohmann::json::array();
  for (const auto& [name, piece] : {std::pair{"p1", p1.Get()}, std::pair{"p2", p2.Get()}}) {
    nlohmann::json entry = WorldTouchable("piece", name, *piece, PieceSize(*piece));
    if (const auto* body = piece->Owner().GetComponent<Rigidbody2D>()) {
      entry["velocity"] = {{"x", body->Velocity().x}, {"y", body->Velocity().y}};
      entry["rotation"] = body->Rotation();
    }
    touch.push_back(std::move(entry));
  }
  report["touch"] = std::move(touch);
}

}  // namespace game::minigames
