// Memorise and place icons (levels 3 and 15): the countdown, the flight to the shuffled bottom
// row, the bouncing arrows, and real drags back into the top row.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/minigames/correct_spot/minigame_put_correct_spot.h"
#include "game/minigames/icon_drag.h"
#include "tests/scenarios/minigames/minigame_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using game::minigames::Minigame_PutCorrectSpot;
using game::minigames::icon_drag::IconOf;
using minigametest::MinigameGame;

constexpr const char* kRoot = "PutCorrectSpot";
constexpr const char* kMovingIcon = "PutCorrectSpotMovingIcon";
constexpr Vec2 kOverNoSlot{0, 560};  // up in the instruction
// Longest a run takes from Play to its reveal, in frames (6 s of countdown, 2 s of flight).
constexpr int kToReveal = 9 * 60;

enum class Row { Top, Bottom };

class CorrectSpot {
 public:
  explicit CorrectSpot(int level, std::uint64_t seed = 1234)
      : game({.level = level, .seed = seed}), start(game.Game().Time()) {}

  Minigame_PutCorrectSpot& Minigame() {
    return *dynamic_cast<Minigame_PutCorrectSpot*>(game.Manager().minigame_CorrectSpot.minigame.Get());
  }
  bool Playing() { return game.Shown(kRoot); }

  SceneObject& Slot(Row row, int i) {
    return game.At(std::string(kRoot) + "/Content/Board/" + (row == Row::Top ? "ContentStart" : "ContentEnd") +
                   "/Slot" + std::to_string(i));
  }
  engine::ui::Image& Icon(Row row, int i) { return *IconOf(Slot(row, i)); }
  SceneObject& Arrow(int i) { return Slot(Row::Top, i).Child(1); }
  /// What a slot shows: its app, or "" when empty.
  std::string Holds(Row row, int i) {
    engine::ui::Image& icon = Icon(row, i);
    return icon.Owner().ActiveSelf() ? icon.sprite : "";
  }
  std::vector<std::string> Shows(Row row, int n) {
    std::vector<std::string> apps;
    for (int i = 0; i < n; ++i) apps.push_back(Holds(row, i));
    return apps;
  }
  Vec2 IconCentre(Row row, int i) { return MinigameGame::Centre(Icon(row, i).Owner()); }
  bool TextShown(const char* path) { return game.At(std::string(kRoot) + "/" + path).ActiveInHierarchy(); }
  std::string Countdown() {
    return game.At(std::string(kRoot) + "/Content/Board/SecondText").GetComponent<engine::ui::Text>()->text;
  }
  bool CountdownShown() { return TextShown("Content/Board/SecondText"); }

  /// The flying copies of the moving icon now under the main canvas (the template is hidden).
  std::vector<SceneObject*> Clones() {
    std::vector<SceneObject*> clones;
    SceneObject& canvas = *game.Game().Find("Canvas");
    for (std::size_t i = 0; i < canvas.ChildCount(); ++i) {
      SceneObject& child = canvas.Child(i);
      if (child.name == kMovingIcon && child.ActiveSelf() && &child != &game.At(kMovingIcon)) clones.push_back(&child);
    }
    return clones;
  }
  bool AnyArrowShown(int n) {
    for (int i = 0; i < n; ++i) {
      if (Arrow(i).ActiveSelf()) return true;
    }
    return false;
  }
  void StepToPlacing() {
    ASSERT_TRUE(game.Game().StepUntil([&] { return Minigame().Placing(); }, kToReveal));
  }
  /// Drags the app `app` from wherever the bottom row holds it into top slot `to`.
  void Place(const std::string& app, int to, int n) {
    for (int b = 0; b < n; ++b) {
      if (Holds(Row::Bottom, b) != app) continue;
      game.Drag(IconCentre(Row::Bottom, b), IconCentre(Row::Top, to));
      return;
    }
    FAIL() << app << " is not on the bottom row";
  }

  /// Steps to `t` seconds after the first frame, in which Play ran (at most a frame later).
  void StepTo(double t) { game.Game().StepSeconds(start + t - game.Game().Time()); }

  MinigameGame game;
  double start;
};

struct LevelCase {
  int level;
  int icons;
};
constexpr LevelCase kLevels[] = {{3, 3}, {15, 4}};

TEST(CorrectSpot, LevelThreePlaysWithThreeIconsAndLevelFifteenWithFour) {
  for (const LevelCase& c : kLevels) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    CorrectSpot s(c.level);
    ASSERT_TRUE(s.Playing());
    EXPECT_FALSE(s.game.Shown("GamePlayPanel"));
    std::set<std::string> apps;
    for (int i = 0; i < Minigame_PutCorrectSpot::kMaxIcons; ++i) {
      const bool inPlay = i < c.icons;
      EXPECT_EQ(s.Slot(Row::Top, i).ActiveSelf(), inPlay) << "top slot " << i;
      EXPECT_EQ(s.Slot(Row::Bottom, i).ActiveSelf(), inPlay) << "bottom slot " << i;
      EXPECT_EQ(s.Holds(Row::Bottom, i), "") << "the bottom row starts empty";
      EXPECT_FALSE(s.Arrow(i).ActiveSelf());
      if (!inPlay) continue;
      const std::string app = s.Holds(Row::Top, i);
      const auto& pool = s.game.Manager().appIcons;
      EXPECT_NE(std::find(pool.begin(), pool.end(), app), pool.end()) << app << " is one of the game's apps";
      apps.insert(app);
    }
    EXPECT_EQ(apps.size(), static_cast<std::size_t>(c.icons)) << "distinct pictures";
    EXPECT_TRUE(s.TextShown("Instruction"));
    EXPECT_FALSE(s.TextShown("PutCorrectText"));
    EXPECT_FALSE(s.game.At(kMovingIcon).ActiveSelf());
    // Slots a release could reach from the same point would swap together: keep them apart.
    for (int i = 1; i < c.icons; ++i) {
      EXPECT_GT(s.IconCentre(Row::Top, i).x - s.IconCentre(Row::Top, i - 1).x, 150.0f);
      EXPECT_GT(s.IconCentre(Row::Bottom, i).x - s.IconCentre(Row::Bottom, i - 1).x, 150.0f);
    }
  }
}

TEST(CorrectSpot, TheCountdownShowsFiveToZeroASecondEachAndTheFlightStartsSixSecondsAfterPlay) {
  CorrectSpot s(3);
  const std::vector<std::string> top = s.Shows(Row::Top, 3);
  // Sampled half-way through each second.
  for (int k = 5; k >= 0; --k) {
    SCOPED_TRACE("second " + std::to_string(5 - k));
    s.StepTo(5.5 - k);
    EXPECT_EQ(s.Countdown(), std::to_string(k));
    EXPECT_TRUE(s.CountdownShown());
    EXPECT_EQ(s.Shows(Row::Top, 3), top) << "the top row stays up while it is memorised";
    EXPECT_TRUE(s.Clones().empty());
  }
  s.StepTo(5.9);
  EXPECT_TRUE(s.Clones().empty()) << "still memorising";
  EXPECT_EQ(s.Shows(Row::Top, 3), top);

  s.StepTo(6.1);
  EXPECT_EQ(s.Clones().size(), 3u) << "one copy flies per icon";
  EXPECT_EQ(s.Shows(Row::Top, 3), (std::vector<std::string>{"", "", ""})) << "the top row empties as they leave";
  EXPECT_EQ(s.Shows(Row::Bottom, 3), (std::vector<std::string>{"", "", ""})) << "nothing has landed yet";
  EXPECT_FALSE(s.CountdownShown());
  EXPECT_FALSE(s.TextShown("Instruction"));
  EXPECT_TRUE(s.TextShown("PutCorrectText"));
  EXPECT_FALSE(s.Minigame().Placing());

  s.StepTo(7.9);
  EXPECT_EQ(s.Clones().size(), 3u);
  EXPECT_FALSE(s.AnyArrowShown(3));
  EXPECT_FALSE(s.Minigame().Placing());
  s.StepTo(8.1);
  EXPECT_TRUE(s.Clones().empty()) << "each copy is destroyed on arrival";
  EXPECT_TRUE(s.Minigame().Placing());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(s.Arrow(i).ActiveSelf()) << "arrow " << i;
}

TEST(CorrectSpot, EachCopyFliesFromItsTopIconToTheBottomSlotThatReceivesItsPicture) {
  CorrectSpot s(15);
  const std::vector<std::string> top = s.Shows(Row::Top, 4);
  std::vector<Vec2> from;
  for (int i = 0; i < 4; ++i) from.push_back(s.IconCentre(Row::Top, i));
  ASSERT_TRUE(s.game.Game().StepUntil([&] { return !s.Clones().empty(); }, kToReveal));
  s.game.Game().StepSeconds(1.0);  // mid-flight
  const std::vector<SceneObject*> clones = s.Clones();
  ASSERT_EQ(clones.size(), 4u);
  // The bottom icons already carry the pictures they will show; a copy heads for its own.
  for (int i = 0; i < 4; ++i) {
    const SceneObject& clone = *clones[static_cast<std::size_t>(i)];
    const std::string app = clone.GetComponent<engine::ui::Image>()->sprite;
    EXPECT_EQ(app, top[static_cast<std::size_t>(i)]);
    int target = -1;
    for (int b = 0; b < 4; ++b) {
      if (s.Icon(Row::Bottom, b).sprite == app) target = b;
    }
    ASSERT_GE(target, 0) << app << " has no bottom slot";
    const Vec2 at = MinigameGame::Centre(clone);
    const Vec2 to = s.IconCentre(Row::Bottom, target);
    const Vec2 start = from[static_cast<std::size_t>(i)];
    EXPECT_LT(to.y, at.y);
    EXPECT_LT(at.y, start.y);
    EXPECT_LE(std::min(start.x, to.x) - 1, at.x);
    EXPECT_LE(at.x, std::max(start.x, to.x) + 1);
  }
}

TEST(CorrectSpot, TheBottomRowIsAShuffleOfTheTopRow) {
  // Every seed lands a permutation; across seeds the order does change (it may also stay).
  bool anyMoved = false;
  for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    CorrectSpot s(15, seed);
    const std::vector<std::string> top = s.Shows(Row::Top, 4);
    s.StepToPlacing();
    const std::vector<std::string> bottom = s.Shows(Row::Bottom, 4);
    EXPECT_TRUE(std::is_permutation(top.begin(), top.end(), bottom.begin(), bottom.end()));
    anyMoved = anyMoved || bottom != top;
  }
  EXPECT_TRUE(anyMoved);
}

TEST(CorrectSpot, DraggingEachIconBackToItsTopSlotWinsAndLeadsIntoTheConversation) {
  for (const LevelCase& c : kLevels) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    CorrectSpot s(c.level);
    const std::vector<std::string> order = s.Shows(Row::Top, c.icons);
    s.StepToPlacing();
    for (int i = 0; i < c.icons; ++i) {
      EXPECT_TRUE(s.Playing()) << "not complete before the last icon is home";
      s.Place(order[static_cast<std::size_t>(i)], i, c.icons);
    }
    EXPECT_FALSE(s.Playing()) << "the top row back in order wins";
    s.game.ContinueIntoTheConversation(c.level);
  }
}

TEST(CorrectSpot, TheRightPictureInOneTopSlotWithAnotherLeftEmptyDoesNotComplete) {
  CorrectSpot s(3);
  const std::vector<std::string> order = s.Shows(Row::Top, 3);
  s.StepToPlacing();
  s.Place(order[0], 0, 3);
  s.Place(order[2], 2, 3);
  EXPECT_EQ(s.Shows(Row::Top, 3), (std::vector<std::string>{order[0], "", order[2]}));
  EXPECT_TRUE(s.Playing());
  // Moving a placed icon into the gap leaves its own slot empty instead.
  s.game.Drag(s.IconCentre(Row::Top, 0), s.IconCentre(Row::Top, 1));  // order[0] moves into the gap
  EXPECT_EQ(s.Shows(Row::Top, 3), (std::vector<std::string>{"", order[0], order[2]}));
  EXPECT_TRUE(s.Playing());
  s.game.Drag(s.IconCentre(Row::Top, 1), s.IconCentre(Row::Top, 0));
  s.Place(order[1], 1, 3);
  EXPECT_FALSE(s.Playing());
}

TEST(CorrectSpot, StartingAnyDragHidesEveryArrowEvenOnAnEmptySlot) {
  struct Case {
    const char* name;
    Row row;
    bool lifts;  // an icon to lift, or an empty slot
  };
  const Case cases[] = {{"from an icon on the bottom row", Row::Bottom, true},
                        {"from an empty top slot", Row::Top, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CorrectSpot s(15);
    s.StepToPlacing();
    ASSERT_TRUE(s.AnyArrowShown(4));
    const Vec2 from = s.IconCentre(c.row, 2);
    s.game.Game().Press(s.game.Game().CanvasToScreen(from));
    s.game.Game().Move(s.game.Game().CanvasToScreen(from + Vec2(60, 60)));
    EXPECT_FALSE(s.AnyArrowShown(4));
    EXPECT_EQ(s.game.At(kMovingIcon).ActiveSelf(), c.lifts);
    s.game.Game().Release(s.game.Game().CanvasToScreen(kOverNoSlot));
    s.game.Game().StepSeconds(2);
    EXPECT_FALSE(s.AnyArrowShown(4)) << "they stay hidden: only a reveal shows them";
    EXPECT_TRUE(s.Playing());
  }
}

TEST(CorrectSpot, RestartingDuringTheFlightDestroysTheCopiesAndCancelsThePendingReveal) {
  CorrectSpot s(15);
  const float arrowY = s.Arrow(0).GetTransform().LocalPosition().y;
  ASSERT_TRUE(s.game.Game().StepUntil([&] { return !s.Clones().empty(); }, kToReveal));
  s.game.Game().StepSeconds(1.0);
  ASSERT_EQ(s.Clones().size(), 4u);
  s.game.Tap(std::string(kRoot) + "/RestartButton");
  EXPECT_TRUE(s.Clones().empty()) << "the copies in flight are gone";
  EXPECT_EQ(s.Countdown(), "5") << "the countdown starts again";
  EXPECT_TRUE(s.TextShown("Instruction"));
  EXPECT_FALSE(s.TextShown("PutCorrectText"));
  for (int i = 0; i < 4; ++i) EXPECT_NE(s.Holds(Row::Top, i), "") << "the top row is filled again";
  const std::vector<std::string> order = s.Shows(Row::Top, 4);

  s.game.Game().StepSeconds(2.0);  // past the moment the old run's reveal was due
  EXPECT_EQ(s.Shows(Row::Bottom, 4), (std::vector<std::string>{"", "", "", ""})) << "no reveal from the old run";
  EXPECT_FALSE(s.AnyArrowShown(4));
  EXPECT_FALSE(s.Minigame().Placing());
  EXPECT_EQ(s.Shows(Row::Top, 4), order);

  // The new run's own reveal bounces each arrow 50 down from its resting height, and back,
  // 0.7 s each way, endlessly: two beats sampled frame by frame repeat each other.
  s.StepToPlacing();
  ASSERT_TRUE(s.AnyArrowShown(4));
  constexpr int kBeatFrames = 84;  // 1.4 s
  std::vector<float> heights;
  for (int f = 0; f < 2 * kBeatFrames; ++f) {
    heights.push_back(s.Arrow(0).GetTransform().LocalPosition().y);
    s.game.Game().StepFrames(1);
  }
  const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
  EXPECT_NEAR(*low, arrowY - 50, 0.5f);
  EXPECT_NEAR(*high, arrowY, 0.5f);
  for (int f = 0; f < kBeatFrames; ++f) {
    EXPECT_NEAR(heights[static_cast<std::size_t>(f)], heights[static_cast<std::size_t>(f + kBeatFrames)], 0.05f)
        << "frame " << f;
  }
}

TEST(CorrectSpot, ARestartWhileTheArrowsBounceReplacesTheirLoopsWithNewOnesFromTheirRestingHeight) {
  CorrectSpot s(15);
  const float authored = s.Arrow(0).GetTransform().LocalPosition().y;
  s.StepToPlacing();
  // 8 s of countdown and flight are 5 beats and 1 s: the restart comes 0.9 s into a beat so
  // that the old loops hold the arrows low when the new reveal comes.
  s.game.Game().StepSeconds(0.9);
  auto& tweens = s.game.Game().GetScene().GetService<engine::tween::TweenManager>();
  const std::size_t running = tweens.ActiveCount();
  s.game.Tap(std::string(kRoot) + "/RestartButton");
  EXPECT_FALSE(s.AnyArrowShown(4));
  // The old loops run on unseen until the new reveal replaces them.
  float atReveal = 0;
  ASSERT_TRUE(s.game.Game().StepUntil(
      [&] {
        if (s.Minigame().Placing()) return true;
        atReveal = s.Arrow(0).GetTransform().LocalPosition().y;
        return false;
      },
      kToReveal));
  EXPECT_LT(atReveal, authored - 1) << "the reveal came while the old loop had the arrow low";
  std::vector<float> heights;
  for (int f = 0; f < 84; ++f) {
    heights.push_back(s.Arrow(0).GetTransform().LocalPosition().y);
    s.game.Game().StepFrames(1);
  }
  const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
  EXPECT_NEAR(*high, authored, 0.05f) << "not from where the killed loop held it";
  EXPECT_NEAR(*low, authored - 50, 0.5f);
  EXPECT_EQ(tweens.ActiveCount(), running) << "the old loops were killed, not left running beside the new";
}

// A drag before the reveal is ignored: nothing lifts, nothing swaps, nothing is tested. Without
// that, a drop during the countdown would find the top row still in order and win at once, and
// a drop that moved an icon would be overwritten by the flight.
TEST(CorrectSpot, ADragDuringTheCountdownOrTheFlightChangesNothingAndDoesNotWin) {
  struct Case {
    const char* name;
    double at;  // seconds after Play
    Row row;
    int slot;
    Row toRow;
    int toSlot;  // -1: over no slot
  };
  const Case cases[] = {
      {"a top icon dropped over no slot while memorising", 1, Row::Top, 0, Row::Top, -1},
      {"two top icons swapped while memorising", 2, Row::Top, 0, Row::Top, 1},
      {"a top icon dropped on the empty bottom row while memorising", 3, Row::Top, 1, Row::Bottom, 2},
      {"an empty bottom slot dragged up during the flight", 6.5, Row::Bottom, 0, Row::Top, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CorrectSpot s(3);
    const std::vector<std::string> order = s.Shows(Row::Top, 3);
    s.StepTo(c.at);
    const std::vector<std::string> top = s.Shows(Row::Top, 3);
    const std::vector<std::string> bottom = s.Shows(Row::Bottom, 3);
    const Vec2 from = s.IconCentre(c.row, c.slot);
    const Vec2 to = c.toSlot < 0 ? kOverNoSlot : s.IconCentre(c.toRow, c.toSlot);
    s.game.Game().Press(s.game.Game().CanvasToScreen(from));
    s.game.Game().Move(s.game.Game().CanvasToScreen(from + Vec2(60, 0)));
    EXPECT_FALSE(s.game.At(kMovingIcon).ActiveSelf()) << "nothing lifts";
    EXPECT_FLOAT_EQ(s.Icon(c.row, c.slot).color.a, 1.0f);
    s.game.Game().Move(s.game.Game().CanvasToScreen(to));
    s.game.Game().Release(s.game.Game().CanvasToScreen(to));
    EXPECT_TRUE(s.Playing()) << "no completion test before the reveal";
    EXPECT_EQ(s.Shows(Row::Top, 3), top);
    EXPECT_EQ(s.Shows(Row::Bottom, 3), bottom);

    s.StepToPlacing();
    const std::vector<std::string> landed = s.Shows(Row::Bottom, 3);
    EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), landed.begin(), landed.end()))
        << "the flight brought every memorised picture down, none overwritten";
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(s.Icon(Row::Bottom, i).color.a, 1.0f);
  }
}

TEST(CorrectSpot, AnIconHeldFromTheCountdownIntoTheFlightIsNeitherLiftedNorDropped) {
  CorrectSpot s(3);
  const std::vector<std::string> order = s.Shows(Row::Top, 3);
  s.StepTo(5.5);
  const Vec2 from = s.IconCentre(Row::Top, 0);
  s.game.Game().Press(s.game.Game().CanvasToScreen(from));
  s.game.Game().Move(s.game.Game().CanvasToScreen(from + Vec2(60, -60)));
  ASSERT_TRUE(s.game.Game().StepUntil([&] { return !s.Clones().empty(); }, 120));
  s.game.Game().Move(s.game.Game().CanvasToScreen(s.IconCentre(Row::Bottom, 1)));
  s.game.Game().Release(s.game.Game().CanvasToScreen(s.IconCentre(Row::Bottom, 1)));
  EXPECT_FALSE(s.game.At(kMovingIcon).ActiveSelf());
  s.StepToPlacing();
  const std::vector<std::string> landed = s.Shows(Row::Bottom, 3);
  EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), landed.begin(), landed.end()));
  s.game.Game().StepFrames(1);
  s.Place(order[0], 0, 3);
  EXPECT_EQ(s.Holds(Row::Top, 0), order[0]);
  EXPECT_FLOAT_EQ(s.Icon(Row::Top, 0).color.a, 1.0f) << "the icon that was under the finger shows when placed";
}

// A second finger taps restart while the first holds an icon, then the first lets go over no
// slot during the new countdown.
TEST(CorrectSpot, ARestartWhileAnIconIsHeldLeavesNoTraceOfThatDrag) {
  struct Case {
    const char* name;
    Row row;  // where the held icon was lifted from
  };
  // From the top row: the new run fills that slot again and its row is in order, so a tested
  // drop would win. From the bottom row: the new run hides that icon, so the drag's end cannot
  // restore it, and it would come back see-through at the reveal.
  const Case cases[] = {{"held from the top row", Row::Top}, {"held from the bottom row", Row::Bottom}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CorrectSpot s(3);
    s.StepToPlacing();
    if (c.row == Row::Top) s.game.Drag(s.IconCentre(Row::Bottom, 0), s.IconCentre(Row::Top, 0));
    const Vec2 from = s.IconCentre(c.row, 0);
    s.game.Game().Press(s.game.Game().CanvasToScreen(from));
    s.game.Game().Move(s.game.Game().CanvasToScreen(from + Vec2(0, 60)));
    ASSERT_TRUE(s.game.At(kMovingIcon).ActiveSelf());
    const Vec2 restart = MinigameGame::Centre(s.game.At(std::string(kRoot) + "/RestartButton"));
    s.game.Game().Tap(s.game.Game().CanvasToScreen(restart), 1);
    EXPECT_FALSE(s.game.At(kMovingIcon).ActiveSelf());
    s.game.Game().Release(s.game.Game().CanvasToScreen(kOverNoSlot));
    EXPECT_TRUE(s.Playing()) << "the drop is not tested";
    EXPECT_FALSE(s.Minigame().Placing());
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(s.Icon(Row::Top, i).color.a, 1.0f);
    s.StepToPlacing();
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(s.Icon(Row::Bottom, i).color.a, 1.0f) << "bottom icon " << i;
  }
}

TEST(CorrectSpot, APracticeWinWritesNothingAndARestartStaysInPractice) {
  CorrectSpot s(1);
  s.game.Store().SetInt("Follower", 40);
  s.game.Practise("PutCorrectSpot");
  ASSERT_TRUE(s.Playing());
  ASSERT_TRUE(s.game.Run().Practice());
  s.game.Tap(std::string(kRoot) + "/RestartButton");
  EXPECT_TRUE(s.game.Run().Practice()) << "a restart is the same practice";
  const std::vector<std::string> order = s.Shows(Row::Top, 3);
  s.StepToPlacing();
  for (int i = 0; i < 3; ++i) s.Place(order[static_cast<std::size_t>(i)], i, 3);
  EXPECT_FALSE(s.Playing());
  EXPECT_TRUE(s.game.Shown("PracticeResult"));
  EXPECT_FALSE(s.game.Shown("WinPanel2"));
  s.game.Game().StepFrames(30);
  for (const int level : {1, 3, 15}) EXPECT_FALSE(s.game.FlagStored(level));
  EXPECT_EQ(s.game.Store().GetInt("Follower", 0), 40);
  EXPECT_EQ(s.game.Store().GetInt("Level", 0), 1);
}

}  // namespace
