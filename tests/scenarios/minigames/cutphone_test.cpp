// Cut the phone, the 3D minigame reached from the practice menu: a tap swings the knife through
// the phone, the upper piece flies up, the lower one drops to the board, and the first cut wins a
// second later; nothing of the run is left behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/slots.h"
#include "engine/physics3d/world.h"
#include "game/minigames/cutphone/minigame_cutphone.h"
#include "game/minigames/minigame_report.h"
#include "tests/scenarios/minigames/minigame_fixture.h"

namespace {

using engine::Vec2;
using game::minigames::Minigame_Cutphone;
using minigametest::MinigameGame;

// Drives a whole headless game through taps and frame steps, then judges the run from the outside:
// the JSON dump of the running minigame, the children of the pieces object, the panels shown and
// the animator and camera. Each test owns a fresh game and must start the minigame, by practice or
// by play, before it taps or reads pieces. Time moves only when a test steps or sends input, so
// waits are bounded by frame counts and delays are measured on the game's own clock.
class Cutphone {
 public:
  explicit Cutphone(minigametest::MinigameGameDef def = {}) : game(std::move(def)) {}

  Minigame_Cutphone& Minigame() { return *Minigame_Cutphone::instance; }
  engine::Scene& Scene() { return game.Game().GetScene(); }
  engine::SceneObject& Pieces() { return *game.Game().Get("SceneObjects/Cutphone/Pieces"); }
  [[nodiscard]] nlohmann::json Report() { return game::minigames::DescribeRunningMinigame(); }
  /// A piece of the dump by name, or null.
  [[nodiscard]] nlohmann::json Piece(const std::string& name) {
    // The dump is taken anew on every call, so a result is a snapshot that later frames don't
    // change. A null report gives a null piece, which lets callers poll this before, during and
    // after a run.
    const nlohmann::json report = Report();
    if (report.is_null()) return nullptr;
    for (const auto& piece : report["pieces"]) {
      if (piece["name"] == name) return piece;
    }
    return nullptr;
  }
  [[nodiscard]] float CameraZ() { return Minigame().camera->GetTransform().LocalPosition().z; }
  /// A tap in the middle of the screen, over the kitchen.
  void Tap() { game.Tap(Vec2(0, -150)); }

  MinigameGame game;
};

TEST(Cutphone, ATapCutsThePhoneTheUpperPieceRisesTheLowerFallsAndTheRunIsWon) {
  Cutphone cut;
  cut.game.Practise("Cutphone");
  ASSERT_TRUE(cut.game.Shown("Cutphone"));
  EXPECT_EQ(cut.Report()["phase"], "waiting");
  ASSERT_NE(cut.Piece("Phone"), nullptr);
  EXPECT_GT(cut.Piece("Phone")["triangles"].get<int>(), 9000) << "the fine phone";

  cut.Tap();
  // Polls for the upper piece, since the tap only starts the sweep and the cut comes some frames
  // later; the 60-frame limit turns a miss into a failure.
  ASSERT_TRUE(cut.game.Game().StepUntil([&] { return cut.Piece("Phone_positive") != nullptr; }, 60))
      << "the sweep did not cut the phone";
  EXPECT_EQ(cut.Piece("Phone"), nullptr) << "the cut phone is gone";
  ASSERT_NE(cut.Piece("Phone_negative"), nullptr);
  EXPECT_EQ(cut.Report()["phase"], "cut");
  const double cutAt = cut.game.Game().Time();
  // Both heights are read before any further step, so the comparisons below measure movement since
  // the frame in which the cut was first seen.
  const float upperAtCut = cut.Piece("Phone_positive")["position"]["y"];
  const float lowerAtCut = cut.Piece("Phone_negative")["position"]["y"];
  // 0.3 seconds is long enough for both pieces to move visibly, yet well inside the one-second
  // delay, so the result screen must still be hidden.
  cut.game.Game().StepSeconds(0.3);
  EXPECT_GT(cut.Piece("Phone_positive")["position"]["y"].get<float>(), upperAtCut + 0.5f) << "thrown up";
  EXPECT_LT(cut.Piece("Phone_negative")["position"]["y"].get<float>(), lowerAtCut - 0.1f) << "dropping";
  EXPECT_FALSE(cut.game.Shown("PracticeResult")) << "the win waits a second";

  ASSERT_TRUE(cut.game.Game().StepUntil([&] { return cut.game.Shown("PracticeResult"); }, 90));
  // The tolerance of two and a half frames, about 0.042 seconds, absorbs the rounding of both
  // moments to whole frames.
  EXPECT_NEAR(cut.game.Game().Time() - cutAt, Minigame_Cutphone::kWinDelay, 2.5 / 60) << "a second after the cut";
  EXPECT_FALSE(cut.game.Shown("Cutphone"));
  EXPECT_EQ(cut.Pieces().ChildCount(), 0u) << "no piece left after the run";
  EXPECT_FALSE(cut.game.Game().Find("SceneObjects/Cutphone")->ActiveSelf());
}

TEST(Cutphone, StartedForALevelTheCutShowsTheMinigameWinScreen) {
  Cutphone cut;
  // Started directly rather than through the practice menu, so the win leads to the level's own
  // screen and stores its flag.
  cut.game.Manager().minigame_cutphone.play();
  cut.game.Game().StepFrames(1);
  cut.Tap();
  ASSERT_TRUE(cut.game.Game().StepUntil([&] { return cut.game.Shown("WinPanel2"); }, 120));
  EXPECT_TRUE(cut.game.FlagStored(2)) << "the level's minigame flag";
  EXPECT_EQ(cut.Pieces().ChildCount(), 0u);
}

TEST(Cutphone, EnteringTheLevelMidFlightOrPlayingAgainLeavesNoPieceBehind) {
  Cutphone cut;
  cut.game.Practise("Cutphone");
  cut.Tap();
  ASSERT_TRUE(cut.game.Game().StepUntil([&] { return cut.Piece("Phone_positive") != nullptr; }, 60));
  // Leaves right after the cut, while the pieces are in flight and the win is still pending.
  cut.game.Manager().EnterCurrentLevel();
  cut.game.Game().StepFrames(1);
  EXPECT_EQ(cut.Pieces().ChildCount(), 0u);
  EXPECT_FALSE(cut.game.Game().Find("SceneObjects/Cutphone")->ActiveInHierarchy());

  // Again from the menu: a whole phone, no cut counted, the camera back at the start.
  cut.game.Practise("Cutphone");
  // Exactly one child rules out both a missing phone and pieces left over from the interrupted
  // run.
  EXPECT_EQ(cut.Pieces().ChildCount(), 1u);
  EXPECT_NE(cut.Piece("Phone"), nullptr);
  EXPECT_EQ(cut.Report()["cuts"], 0);
  EXPECT_LT(cut.CameraZ(), 0.1f);
}

TEST(Cutphone, EachNewPressReplaysTheSweepAndAHeldOneDoesNot) {
  Cutphone cut;
  cut.game.Practise("Cutphone");
  auto& animator = *cut.Minigame().animator;
  // Press and Release take screen pixels, unlike the fixture's Tap, which is given canvas units.
  const Vec2 at = cut.game.Game().CanvasToScreen({0, -150});
  cut.game.Game().Press(at);
  EXPECT_TRUE(animator.IsPlaying());
  EXPECT_EQ(animator.Time(), 0) << "played in the press's frame, from its start";
  cut.game.Game().StepFrames(5);
  const double held = animator.Time();
  // Also gives the next check its meaning: the time must have left zero for a restart to be
  // visible.
  EXPECT_GT(held, 0) << "holding the press lets the sweep run on";
  cut.game.Game().Release(at);
  cut.game.Game().Press(at);
  EXPECT_EQ(animator.Time(), 0) << "a new press starts it again";
  cut.game.Game().Release(at);
}

TEST(Cutphone, TheCameraStartsAtZeroAndMovesForwardUpToItsBound) {
  Cutphone cut;
  cut.game.Practise("Cutphone");
  EXPECT_LT(cut.CameraZ(), 0.05f);
  cut.game.Game().StepSeconds(0.5);
  EXPECT_NEAR(cut.CameraZ(), 0.5f, 0.05f) << "a unit a second";
  // With the earlier half second this makes 5.5 seconds, so at a unit a second the camera would
  // reach 5.5 if nothing stopped it; the bound must stay below that for this check to hold.
  cut.game.Game().StepSeconds(5);
  EXPECT_FLOAT_EQ(cut.CameraZ(), cut.Minigame().maxCameraTravel) << "and no further";
}

/// A fixed run: two taps, the second while the pieces fly; the world and the pieces after it.
std::uint64_t PlayTheScript() {
  // Each call builds its own game from the same seed, and the frame counts below are fixed, so
  // nothing in the script depends on when the cut happens.
  Cutphone cut({.seed = 99});
  cut.game.Practise("Cutphone");
  cut.game.Game().StepFrames(7);
  cut.Tap();
  cut.game.Game().StepFrames(20);
  cut.Tap();
  cut.game.Game().StepFrames(15);
  std::uint64_t hash = engine::physics3d::World::Of(cut.Scene()).StateHash();
  const nlohmann::json report = cut.Report();
  for (const auto& piece : report["pieces"]) {
    // Folds the reported positions into the world's hash, so a difference in either one changes
    // the result.
    for (const char* axis : {"x", "y", "z"}) engine::HashBytes(hash, piece["position"][axis].get<float>());
  }
  // Without a cut, two runs could agree while exercising no flying pieces at all.
  EXPECT_NE(cut.Piece("Phone_positive"), nullptr);
  return hash;
}

TEST(Cutphone, TheSameScriptGivesTheSamePiecesTwice) { EXPECT_EQ(PlayTheScript(), PlayTheScript()); }

}  // namespace
