/*
 * Runs the phone-cutting round: Play puts a fresh copy of the phone under the knife's pieces
 * holder, and OnUpdate swings the knife on a key press and moves the camera forward. The cutting
 * itself happens in KnifeCut, and this class only watches its cut count to learn that the player
 * has won. The holder contains both the whole phone and its pieces, so emptying it clears a run.
 * Play does this before a new run and OnDisable after one.
 */
#include "game/minigames/cutphone/minigame_cutphone.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/required_refs.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/minigames/minigame_report.h"
#include "game/minigames/minigame_run.h"

namespace game::minigames {
namespace {

nlohmann::json Point(engine::Vec3 p) { return {{"x", p.x}, {"y", p.y}, {"z", p.z}}; }

}  // namespace

void Minigame_Cutphone::OnLoad() {
  instance = this;
  if (!engine::CheckRequiredRefs(*this, "Minigame_Cutphone",
                                 {engine::Required("stuffs", stuffs), engine::Required("animator", animator),
                                  engine::Required("camera", camera), engine::Required("knife", knife),
                                  engine::Required("phoneTemplate", phoneTemplate)})) {
    SetEnabled(false);
  }
}

engine::SceneObject* Minigame_Cutphone::PiecesHolder() const {
  return knife && knife->piecesParent ? knife->piecesParent.Get() : nullptr;
}

// Finds the phone by the name Play gives it, so the two strings must stay the same. Gives nullptr
// when there is no holder or no child of that name.
engine::SceneObject* Minigame_Cutphone::Phone() const {
  const engine::SceneObject* holder = PiecesHolder();
  return holder != nullptr ? holder->Find("Phone") : nullptr;
}

void Minigame_Cutphone::ClearPieces(bool immediately) {
  engine::SceneObject* holder = PiecesHolder();
  if (holder == nullptr) return;
  // Collects the children before destroying any, because immediate destruction would shift the
  // indices during the walk and skip pieces.
  std::vector<engine::Ref<engine::SceneObject>> pieces;
  for (std::size_t i = 0; i < holder->ChildCount(); ++i) pieces.emplace_back(&holder->Child(i));
  for (const auto& piece : pieces) {
    if (!piece) continue;
    if (immediately) {
      GetScene().DestroyImmediate(*piece);
    } else {
      GetScene().Destroy(*piece);
    }
  }
}

void Minigame_Cutphone::Play() {
  if (auto* run = MinigameRun::instance.Get()) run->Begin(*this);
  // OnLoad disables the component when a reference is missing, and the lines below dereference
  // them unchecked.
  if (!Enabled()) return;
  // Immediate, so the old pieces are gone before the new phone joins the same holder.
  ClearPieces(true);
  // Must come before the next update: a count left from the last run would schedule a win with the
  // new phone still whole.
  knife->ResetCuts();
  winScheduled_ = false;
  engine::SceneObject& phone = GetScene().Instantiate(*phoneTemplate, PiecesHolder());
  phone.name = "Phone";
  phone.SetActive(true);
  Owner().SetActive(true);
  stuffs->Owner().SetActive(true);
  engine::Transform& eye = camera->GetTransform();
  const engine::Vec3 at = eye.LocalPosition();
  eye.SetLocalPosition({at.x, at.y, 0});
}

void Minigame_Cutphone::OnUpdate() {
  const auto& input = GetScene().GetService<engine::input::Input>();
  if (input.AnyKeyDown()) animator->Play(kKnifeCutState);

  engine::Transform& eye = camera->GetTransform();
  const engine::Vec3 at = eye.LocalPosition();
  // Moves one unit per second whatever the frame rate, and stops at maxCameraTravel. From z = 0.5
  // a frame of 0.02 s leads to 0.52, if the limit is not lower.
  const float z = std::min(at.z + GetScene().GetClock().DeltaTimeF(), maxCameraTravel);
  eye.SetLocalPosition({at.x, at.y, z});

  // The first cut decides the run. The flag keeps later frames, and further cuts of the pieces,
  // from scheduling the win again.
  if (!winScheduled_ && knife->CutCount() > 0) {
    winScheduled_ = true;
    if (auto* run = MinigameRun::instance.Get()) run->ScheduleWin(*this, kWinDelay);
  }
}

void Minigame_Cutphone::OnDisable() {
  // The run is over, however it ended: nothing of it stays behind for the next screen.
  if (stuffs) stuffs->Owner().SetActive(false);
  ClearPieces(false);
}

// Tests each reference before use, so a dump also works when the scene left one unset.
void Minigame_Cutphone::Describe(nlohmann::json& report) const {
  report["class"] = "Minigame_Cutphone";
  const int cuts = knife ? knife->CutCount() : 0;
  report["phase"] = cuts > 0 ? "cut" : "waiting";
  report["cuts"] = cuts;
  report["maxCuts"] = knife ? knife->maxCuts : 0;
  report["knife"] = animator && animator->IsPlaying() ? "swinging" : "resting";
  report["cameraZ"] = camera ? camera->GetTransform().LocalPosition().z : 0.0f;
  nlohmann::json pieces = nlohmann::json::array();
  if (const engine::SceneObject* holder = PiecesHolder()) {
    for (std::size_t i = 0; i < holder->ChildCount(); ++i) {
      const engine::SceneObject& piece = holder->Child(i);
      nlohmann::json entry{{"name", piece.name}, {"position", Point(piece.GetTransform().Position())}};
      if (const auto* filter = piece.GetComponent<engine::render::MeshFilter>(); filter && filter->SharedMesh()) {
        entry["triangles"] = filter->SharedMesh()->TriangleCount();
      }
      if (const auto* body = piece.GetComponent<engine::physics3d::Rigidbody>()) {
        entry["velocity"] = Point(body->Velocity());
      }
      pieces.push_back(std::move(entry));
    }
  }
  report["pieces"] = std::move(pieces);
  // Empty because the round is played with any key and has no touch targets to list.
  report["touch"] = nlohmann::json::array();
}

}  // namespace game::minigames
