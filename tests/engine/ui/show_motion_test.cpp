// ShowMotion in the running game: every showing runs its targets from their offset start back
// to rest, hiding mid-motion puts the rest values back, and a clone moves its own parts.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/show_motion.h"
#include "engine/ui/ui_factory.h"
#include "tests/support/test_game.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;

// The canvas's y grows upwards, so sliding down by 60 turns -300 into -360.
constexpr Vec2 kRest{40, -300};
constexpr Vec2 kStart{40, -360};  // kRest slid down by 60

/// A hidden "Card" on the canvas whose motion fades it, pops its "Face" and slides it up by 60.
struct MotionGame {
  // Card is created inactive, so no motion plays until a test shows it. The references are looked
  // up in the finished game, which is why game must stay declared before card and face.
  MotionGame()
      : game(
            {.build =
                 [](engine::Scene& scene) {
                   SceneObject& canvas = ui::CreateCanvas(scene);
                   SceneObject& root = ui::CreateRect(
                       scene,
                       {.name = "Card", .parent = &canvas, .position = kRest, .size = {400, 200}, .active = false});
                   SceneObject& picture = ui::CreateImage(scene, {.name = "Face", .parent = &root, .size = {300, 100}});
                   picture.GetTransform().SetLocalScale(Vec3(2));  // its rest scale need not be 1
                   auto& motion = root.AddComponent<ui::ShowMotion>();
                   motion.fade = &root.AddComponent<ui::CanvasGroup>();
                   motion.scaled = {&picture.GetTransform()};
                   motion.fromScale = 0.5f;
                   motion.overshootScale = 1.1f;
                   motion.slid = &ui::RectOf(root);
                   // An offset from the rest position, not a position of its own.
                   motion.slideFrom = {0, -60};
                 }}),
        card(*game.Get("Canvas/Card")),
        face(*game.Get("Canvas/Card/Face")) {}

  [[nodiscard]] float Alpha() const { return card.GetComponent<ui::CanvasGroup>()->alpha; }
  // Reading x is enough, as the face is scaled evenly on all axes.
  [[nodiscard]] float Scale() const { return face.GetTransform().LocalScale().x; }
  [[nodiscard]] Vec2 Position() const { return ui::RectOf(card).AnchoredPosition(); }
  [[nodiscard]] ui::ShowMotion& Motion() const { return *card.GetComponent<ui::ShowMotion>(); }

  support::TestGame game;
  SceneObject& card;
  SceneObject& face;
};

TEST(ShowMotion, EachShowingRunsFromItsStartBackToRestAndTheLongestChannelSetsTheEnd) {
  MotionGame m;
  // The second round catches a motion that takes its start pose, or a value it passed on the way,
  // as the new rest.
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    m.card.SetActive(true);
    // No frame has run yet: the start pose is set while the card is being activated, so it is
    // never seen at rest first.
    EXPECT_FLOAT_EQ(m.Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(m.Scale(), 1.0f) << "rest 2 × fromScale 0.5";
    EXPECT_EQ(m.Position(), kStart);
    m.game.StepSeconds(0.2);
    // The peak is rest 2 × overshootScale 1.1 = 2.2. Slide and fade are already finished at 0.2 s,
    // and only the scale keeps the motion playing until 0.4 s.
    EXPECT_NEAR(m.Scale(), 2.2f, 1e-3f) << "past rest first";
    EXPECT_EQ(m.Position(), kRest);
    EXPECT_FLOAT_EQ(m.Alpha(), 1.0f);
    EXPECT_TRUE(m.Motion().Playing());
    m.game.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(m.Scale(), 2.0f);
    EXPECT_FALSE(m.Motion().Playing());
    EXPECT_DOUBLE_EQ(m.Motion().TotalSeconds(), 0.4);
    m.card.SetActive(false);
  }
}

TEST(ShowMotion, HidingMidMotionPutsEveryRestValueBack) {
  MotionGame m;
  m.card.SetActive(true);
  // Stops a quarter of the way through the 0.4 s, before the scale has returned to rest.
  m.game.StepSeconds(0.1);
  m.card.SetActive(false);
  EXPECT_FLOAT_EQ(m.Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(m.Scale(), 2.0f);
  EXPECT_EQ(m.Position(), kRest);
  m.game.StepSeconds(0.5);  // no tween left running on the hidden card
  EXPECT_EQ(m.Position(), kRest);
  m.card.SetActive(true);
  // If hiding had kept a half-way position as rest, this start would be off by the same amount.
  EXPECT_EQ(m.Position(), kStart) << "the next showing starts from rest again";
}

TEST(ShowMotion, ACloneMovesItsOwnParts) {
  MotionGame m;
  // The motion holds pointers to its group, face and rect. Cloning must redirect them to the
  // copy's own parts, or showing the copy would animate the template.
  SceneObject& copy = m.game.GetScene().Instantiate(m.card, m.card.Parent());
  copy.SetActive(true);
  SceneObject& copyFace = *copy.Find("Face");
  EXPECT_FLOAT_EQ(copyFace.GetTransform().LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(copy.GetComponent<ui::CanvasGroup>()->alpha, 0.0f);
  EXPECT_FLOAT_EQ(m.Scale(), 2.0f) << "the template is left alone";
  EXPECT_FLOAT_EQ(m.Alpha(), 1.0f);
  // Longer than the whole 0.4 s motion, so the copy must have reached its rest values.
  m.game.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(copyFace.GetTransform().LocalScale().x, 2.0f);
  EXPECT_EQ(ui::RectOf(copy).AnchoredPosition(), kRest);
}

}  // namespace

namespace {

TEST(ShowMotion, ShownWhileTheGamesTimeIsHeldItShowsAtRestAtOnce) {
  MotionGame m;
  // Time is stopped before the card is shown, so the motion has to notice this when it starts.
  m.game.GetScene().GetClock().SetTimeScale(0);
  m.card.SetActive(true);
  // Frames go by but game time does not, so a motion waiting on the clock would stay at its start.
  m.game.StepFrames(3);
  EXPECT_FLOAT_EQ(m.Alpha(), 1.0f) << "a held motion would leave the card invisible";
  EXPECT_FLOAT_EQ(m.Scale(), 2.0f);
  EXPECT_EQ(m.Position(), kRest);
}

}  // namespace
