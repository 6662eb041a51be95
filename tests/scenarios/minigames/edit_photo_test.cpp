// Edit the photo (levels 7 and 16): the portrait's patches retouched by rubbing the photo and by
// pressing on them, through real presses and drags on the editor's photo.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/edit_photo/minigame_editphoto.h"
#include "tests/scenarios/minigames/minigame_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using game::minigames::Minigame_editphoto;
using minigametest::MinigameGame;

constexpr int kFirstLevel = 7;
constexpr int kSecondLevel = 16;
/// Longest move of a stroke in one frame, main-canvas units: well under a patch's side, so a
/// stroke through a patch has a sample inside it.
constexpr float kStep = 16;

class EditPhoto : public ::testing::Test {
 protected:
  explicit EditPhoto(int level = kFirstLevel) : game({.level = level}) {}

  bool Playing() { return game.Shown("editphoto"); }
  Minigame_editphoto& Minigame() { return *Minigame_editphoto::instance; }
  SceneObject& Variant(int index) { return game.At("editphoto/Content/Photos/Photo" + std::to_string(index + 1)); }
  SceneObject& Fx() { return game.At("editphoto/Content/Fx"); }

  /// The patches of the photo in play, in child order.
  std::vector<SceneObject*> Patches() {
    std::vector<SceneObject*> patches;
    SceneObject* photo = Minigame().Photo();
    for (std::size_t i = 0; photo != nullptr && i < photo->ChildCount(); ++i) patches.push_back(&photo->Child(i));
    return patches;
  }
  static float Alpha(const SceneObject& patch) { return patch.GetComponent<engine::ui::Image>()->color.a; }
  bool AllRetouched() {
    const auto patches = Patches();
    return std::all_of(patches.begin(), patches.end(), [](const SceneObject* p) { return Alpha(*p) != 0.0f; });
  }
  int RetouchedCount() {
    const auto patches = Patches();
    return static_cast<int>(
        std::count_if(patches.begin(), patches.end(), [](const SceneObject* p) { return Alpha(*p) != 0.0f; }));
  }
  static Vec2 HalfSize(const SceneObject& object) {
    return static_cast<const engine::ui::RectTransform&>(object.GetTransform()).Size() * 0.5f;
  }
  /// Whether `point` lies on a patch's rectangle, where a press belongs to the patch.
  bool OnAPatch(Vec2 point) {
    for (const SceneObject* patch : Patches()) {
      const Vec2 d = glm::abs(point - MinigameGame::Centre(*patch));
      const Vec2 half = HalfSize(*patch);
      if (d.x <= half.x && d.y <= half.y) return true;
    }
    return false;
  }
  /// The patch farthest right: nothing but bare photo lies right of and below it.
  SceneObject& Rightmost() {
    const auto patches = Patches();
    return **std::max_element(patches.begin(), patches.end(), [](const SceneObject* a, const SceneObject* b) {
      return MinigameGame::Centre(*a).x < MinigameGame::Centre(*b).x;
    });
  }
  /// A point on the photo clear of every patch: near its top right corner.
  Vec2 ClearOfPatches() {
    SceneObject& photo = *Minigame().Photo();
    return MinigameGame::Centre(photo) + HalfSize(photo) - Vec2(40, 40);
  }

  /// Presses at the first point, moves through the others at most kStep a frame and releases at
  /// the last. Returns the game time of the frame after which every patch was first opaque.
  std::optional<double> Stroke(const std::vector<Vec2>& path) {
    std::optional<double> allOpaque;
    const auto note = [&] {
      if (!allOpaque && AllRetouched()) allOpaque = game.Game().Time();
    };
    game.Game().Press(game.Game().CanvasToScreen(path.front()));
    note();
    for (std::size_t i = 1; i < path.size(); ++i) {
      const Vec2 from = path[i - 1];
      const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(path[i] - from) / kStep)));
      for (int s = 1; s <= steps; ++s) {
        game.Game().Move(game.Game().CanvasToScreen(from + (path[i] - from) * (static_cast<float>(s) / steps)));
        note();
      }
    }
    game.Game().Release(game.Game().CanvasToScreen(path.back()));
    note();
    return allOpaque;
  }
  /// A rubbing stroke from a clear spot of the photo through the centre of every patch.
  std::optional<double> RubEveryPatch() {
    std::vector<Vec2> path{ClearOfPatches()};
    for (const SceneObject* patch : Patches()) path.push_back(MinigameGame::Centre(*patch));
    return Stroke(path);
  }

  MinigameGame game;
};

struct VariantCase {
  int level;
  bool practice;  // played from the practice menu at that level
  int variant;
};

class EditPhotoVariants : public ::testing::TestWithParam<VariantCase> {};

TEST_P(EditPhotoVariants, LevelsUpToNineShowTheFirstPortraitAndLaterOnesTheSecond) {
  const VariantCase c = GetParam();
  MinigameGame game({.level = c.level});
  if (c.practice) game.Practise("editphoto");
  ASSERT_TRUE(game.Shown("editphoto"));
  EXPECT_EQ(game.Run().Practice(), c.practice);
  EXPECT_EQ(game.At("editphoto/Content/Photos/Photo1").ActiveSelf(), c.variant == 0);
  EXPECT_EQ(game.At("editphoto/Content/Photos/Photo2").ActiveSelf(), c.variant == 1);
  SceneObject& photo = *Minigame_editphoto::instance->Photo();
  EXPECT_EQ(photo.name, "Photo" + std::to_string(c.variant + 1));
  EXPECT_GE(photo.ChildCount(), 5u);
  EXPECT_LE(photo.ChildCount(), 7u);
  for (std::size_t i = 0; i < photo.ChildCount(); ++i) {
    EXPECT_EQ(photo.Child(i).GetComponent<engine::ui::Image>()->color.a, 0.0f) << "every patch starts untouched";
  }
  EXPECT_FALSE(game.At("editphoto/Content/Fx").ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, EditPhotoVariants,
                         ::testing::Values(VariantCase{kFirstLevel, false, 0}, VariantCase{kSecondLevel, false, 1},
                                           VariantCase{9, true, 0}, VariantCase{10, true, 1}));

class EditPhotoWin : public EditPhoto, public ::testing::WithParamInterface<int> {
 protected:
  EditPhotoWin() : EditPhoto(GetParam()) {}
};

TEST_P(EditPhotoWin, RubbingOverEveryPatchWinsOneSecondAfterTheLastTurnsOpaque) {
  ASSERT_TRUE(Playing());
  ASSERT_FALSE(OnAPatch(ClearOfPatches()));
  const std::optional<double> allOpaque = RubEveryPatch();
  ASSERT_TRUE(allOpaque.has_value()) << RetouchedCount() << " of " << Patches().size() << " patches retouched";
  EXPECT_TRUE(Fx().ActiveSelf()) << "a retouched photo plays the success effect";
  EXPECT_TRUE(Playing());
  EXPECT_FALSE(game.Shown("WinPanel2"));

  ASSERT_TRUE(game.Game().StepUntil([&] { return game.Shown("WinPanel2"); }, 120));
  EXPECT_NEAR(game.Game().Time() - *allOpaque, Minigame_editphoto::kCloseDelay, 1.5 / 60);
  EXPECT_FALSE(Playing());
  EXPECT_FALSE(Fx().ActiveSelf());
  game.ContinueIntoTheConversation(GetParam());
}

INSTANTIATE_TEST_SUITE_P(BothPortraits, EditPhotoWin, ::testing::Values(kFirstLevel, kSecondLevel));

TEST_F(EditPhoto, APressOnAPatchRetouchesItWithoutAMoveAndKeepsTheGesture) {
  const auto patches = Patches();
  ASSERT_GE(patches.size(), 2u);
  SceneObject& pressed = *patches[0];
  SceneObject& other = *patches[1];
  const Vec2 at = MinigameGame::Centre(pressed);
  game.Game().Press(game.Game().CanvasToScreen(at));
  EXPECT_EQ(Alpha(pressed), 1.0f);
  EXPECT_EQ(RetouchedCount(), 1);
  // The press belongs to its patch until the finger lifts: rubbing on from there passes over
  // the other patch without the photo's sweep.
  const Vec2 to = MinigameGame::Centre(other);
  for (int s = 1; s <= 20; ++s) game.Game().Move(game.Game().CanvasToScreen(at + (to - at) * (s / 20.0f)));
  game.Game().Release(game.Game().CanvasToScreen(to));
  EXPECT_EQ(Alpha(other), 0.0f);
  EXPECT_EQ(RetouchedCount(), 1);
  EXPECT_TRUE(Playing());
}

TEST_F(EditPhoto, TheEndOfADragOnThePhotoRetouchesNothing) {
  SceneObject& patch = *Patches().front();
  const Vec2 start = ClearOfPatches();
  Stroke({start, start - Vec2(30, 0)});  // a drag that begins and moves clear of every patch...
  EXPECT_EQ(RetouchedCount(), 0);
  game.Game().Press(game.Game().CanvasToScreen(start));
  game.Game().Move(game.Game().CanvasToScreen(start - Vec2(30, 0)));
  game.Game().Release(game.Game().CanvasToScreen(MinigameGame::Centre(patch)));  // ...lifted over a patch
  EXPECT_EQ(Alpha(patch), 0.0f);
}

// The sweep retouches a patch only while the finger is inside its rectangle, edges included;
// being level with it, or in line with it, is not enough.
TEST_F(EditPhoto, ASweepRetouchesAPatchOnlyWhereThePointerIsInsideItsRectangle) {
  struct Case {
    const char* name;
    Vec2 from;  // offsets from the patch's centre, main-canvas units
    Vec2 to;
    bool retouches;
  };
  const auto patches = Patches();
  // The rightmost patch: every stroke below starts right of or below all the others.
  SceneObject& patch =
      **std::max_element(patches.begin(), patches.end(), [](const SceneObject* a, const SceneObject* b) {
        return MinigameGame::Centre(*a).x < MinigameGame::Centre(*b).x;
      });
  const Vec2 half = HalfSize(patch);
  const Case cases[] = {
      {"level with it, far to its right", {200, 0}, {half.x + 40, 0}, false},
      {"in line with it, far below", {0, -330}, {0, -half.y - 100}, false},
      {"across it", {200, 0}, {-60, 0}, true},
      {"along its top edge", {200, half.y}, {-60, half.y}, true},
      {"just above its top edge", {200, half.y + 1}, {-60, half.y + 1}, false},
      {"up its right edge", {half.x, -330}, {half.x, 120}, true},
      {"just right of its right edge", {half.x + 1, -330}, {half.x + 1, 120}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Minigame().Play();
    const Vec2 centre = MinigameGame::Centre(patch);
    ASSERT_FALSE(OnAPatch(centre + c.from)) << "the stroke must begin on the bare photo";
    Stroke({centre + c.from, centre + c.to});
    EXPECT_EQ(Alpha(patch) != 0.0f, c.retouches);
  }
}

TEST_F(EditPhoto, RubbingOnDuringTheClosingSecondShowsTheWinScreenOnceAndNotAfterLeavingIt) {
  const std::optional<double> allOpaque = RubEveryPatch();
  ASSERT_TRUE(allOpaque.has_value());
  const double retouched = *allOpaque;
  SceneObject* firstSparkle = nullptr;
  for (std::size_t i = 0; i < Fx().ChildCount(); ++i) {
    if (Fx().Child(i).name == "Sparkle") firstSparkle = &Fx().Child(i);
  }
  ASSERT_NE(firstSparkle, nullptr) << "the effect is bursting";
  const engine::Ref<SceneObject> sparkle(firstSparkle);

  // Rub on for half the second, back and forth over a patch: every pass checks again.
  const Vec2 patch = MinigameGame::Centre(Rightmost());
  const Vec2 beside = patch + Vec2(HalfSize(Rightmost()).x + 30, 0);
  ASSERT_FALSE(OnAPatch(beside));
  Stroke({beside, patch, beside, patch, beside, patch});
  ASSERT_LT(game.Game().Time() - retouched, Minigame_editphoto::kCloseDelay) << "the rubbing outlasted the second";
  EXPECT_FALSE(sparkle) << "each check of the retouched photo restarts the effect";
  EXPECT_TRUE(Fx().ActiveSelf());

  ASSERT_TRUE(game.Game().StepUntil([&] { return game.Shown("WinPanel2"); }, 120));
  EXPECT_NEAR(game.Game().Time() - retouched, Minigame_editphoto::kCloseDelay, 1.5 / 60)
      << "the first check's close stands";
  game.Tap("WinPanel2/Card/ContinueButton");  // left within the second of the later checks
  ASSERT_TRUE(game.Shown("GamePlayPanel"));
  int shown = 0;
  for (int frame = 0; frame < 90; ++frame) {
    game.Game().StepFrames(1);
    if (game.Shown("WinPanel2")) ++shown;
  }
  EXPECT_EQ(shown, 0) << "no later check brings the win screen back";
  EXPECT_TRUE(game.Shown("GamePlayPanel"));
}

TEST_F(EditPhoto, APracticeWinWritesNothingAndEndsInTheResultCard) {
  game.Manager().HideEverything();
  game.Store().SetInt("Follower", 40);
  game.Practise("editphoto");
  ASSERT_TRUE(Playing());
  EXPECT_TRUE(game.Run().Practice());
  ASSERT_TRUE(RubEveryPatch().has_value());
  ASSERT_TRUE(game.Game().StepUntil([&] { return game.Shown("PracticeResult"); }, 120));
  EXPECT_FALSE(Playing());
  EXPECT_FALSE(game.Shown("WinPanel2"));
  game.Game().StepFrames(30);
  EXPECT_FALSE(game.FlagStored(kFirstLevel));
  EXPECT_EQ(game.Store().GetInt("Follower", 0), 40);
  EXPECT_EQ(game.Store().GetInt("Level", 0), kFirstLevel);

  game.Tap("PracticeResult/Card/AgainButton");
  ASSERT_TRUE(Playing()) << "Again plays it once more, untouched";
  EXPECT_EQ(RetouchedCount(), 0);
  EXPECT_FALSE(Fx().ActiveSelf());
}

}  // namespace
