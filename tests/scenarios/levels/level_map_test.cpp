// The level map: where it opens, what it draws, how it scrolls, and the chat header's back arrow
// that opens it over a running chat and closes it again without a trace.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/render/bitmap.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_factory.h"
#include "game/conversation/round.h"
#include "scene/level_list_screen.h"
#include "tests/scenarios/conversation/chat_fixture.h"

namespace {

using chattest::Bubble;
using chattest::ChatGame;
using engine::Vec2;
using game::flow::Prefs;

// Drives the level map with taps, drags and stepped frames in a whole game, then checks the scene,
// the stored progress and captured pictures. MapGame adds map helpers to the chat fixture, and Box
// puts scene rectangles into canvas units so that they can be compared and tapped. The map is
// reached in two ways that the tests keep apart: by showing the win panel after a win, or by the
// back arrow of a running chat, where the game's time holds until the map closes. Each tap needs
// at least one more frame before its effect on the map is checked.
constexpr const char* kBackArrow = "Canvas/GamePlayPanel/Header/Back";

// An upright rectangle with y growing upward. Contains counts the edges as inside, and Inside
// tests just two opposite corners, which is enough while neither box is rotated.
struct Box {
  Vec2 min;
  Vec2 max;
  [[nodiscard]] Vec2 Centre() const { return (min + max) * 0.5f; }
  [[nodiscard]] bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  [[nodiscard]] bool Inside(const Box& outer) const { return outer.Contains(min) && outer.Contains(max); }
};

/// A rectangle in main-canvas units.
Box BoxOf(engine::SceneObject& object) {
  // Corners 0 and 2 are diagonal opposites, taken as the smallest and the largest point. That
  // holds only while the object is neither rotated nor mirrored.
  const auto corners = engine::ui::RectOf(object).WorldCorners();
  return {{corners[0].x, corners[0].y}, {corners[2].x, corners[2].y}};
}

/// The game with helpers for the map.
class MapGame : public ChatGame {
 public:
  using ChatGame::ChatGame;

  // The map component sits on the win panel's own object, so the result list and the map opened
  // from the chat share one panel.
  scene::LevelMap& Map() { return *Manager().winPanel->Owner().GetComponent<scene::LevelMap>(); }
  // Levels count from 1 and children from 0, so entry 10 is child 9. The number must be at least
  // 1, as 0 would turn into a huge index.
  engine::SceneObject& Entry(int number) {
    return Manager().winPanel->rootLvl->Child(static_cast<std::size_t>(number - 1));
  }
  engine::ui::ScrollRect& Scroll() { return *Map().viewport->Owner().GetComponent<engine::ui::ScrollRect>(); }
  // True for the result list as well as for the map over a chat; Browsing() tells the two apart.
  [[nodiscard]] bool MapShown() { return Manager().winPanel->Owner().ActiveSelf(); }
  // A path that finds nothing counts as not shown, so a false answer does not prove that the
  // object exists.
  [[nodiscard]] bool ShownAt(const char* path) {
    const auto* object = Game().Find(path);
    return object != nullptr && object->ActiveInHierarchy();
  }
  void TapAt(Vec2 canvasPoint) { Game().Tap(Game().CanvasToScreen(canvasPoint)); }
  // A failed ASSERT leaves only this helper. The failure is recorded, but the calling test carries
  // on.
  void TapObject(const char* path) {
    engine::SceneObject* object = Game().Get(path);
    ASSERT_NE(object, nullptr);
    TapAt(BoxOf(*object).Centre());
  }
  /// The list as it shows after a won conversation, with "Level" at `level`.
  void ShowAfterWin(int level) {
    // "Level" holds the next level to play, one past the level just won: 41 here makes entry 40
    // the current one.
    Prefs::SetLevel(level);
    auto& panel = Manager().winPanel->Owner();
    // Switching the panel off first makes the switch back on a real change even when it was
    // already showing.
    panel.SetActive(false);
    panel.SetActive(true);
    Game().StepFrames(1);
  }
  /// Taps the chat's back arrow and lets the map open.
  void OpenFromChat() {
    TapObject(kBackArrow);
    Game().StepFrames(1);
  }
  [[nodiscard]] double TimeScale() { return Game().GetScene().GetClock().TimeScale(); }
};

// ---------------------------------------------------------------------------------------------
// Where it opens and what it draws

struct OpeningCase {
  const char* name;
  int level;      // "Level" when the map shows
  bool fromChat;  // opened by the back arrow during that level's chat, else shown after a win
  int current;    // the entry it is drawn around
};
// GoogleTest finds this overload by the argument's type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const OpeningCase& c, std::ostream* out) { *out << c.name; }

class MapOpening : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(MapOpening, TheCurrentEntryIsCentredInTheViewWithTheCurrentLevelIconOnIt) {
  const OpeningCase& c = GetParam();
  // The back arrow needs a chat running at the level under test. For a win, any start will do,
  // because ShowAfterWin stores its own level.
  MapGame game(c.fromChat ? c.level : 1);
  if (c.fromChat) {
    game.OpenFromChat();
    ASSERT_TRUE(game.Map().Browsing());
  } else {
    game.ShowAfterWin(c.level);
  }
  ASSERT_TRUE(game.MapShown());
  const Box view = BoxOf(game.Map().viewport->Owner());
  const Box entry = BoxOf(game.Entry(c.current));
  // The cases ask this of entries 1 and 74 too, so neither end of the list may hold the current
  // entry away from the middle.
  EXPECT_NEAR(entry.Centre().y, view.Centre().y, 1.0f) << "the current entry sits in the middle of the view";
  EXPECT_TRUE(entry.Inside(view));

  const auto& round = *game.Entry(c.current).GetComponent<game::conversation::Round>();
  ASSERT_TRUE(round.avatar->Owner().ActiveInHierarchy());
  EXPECT_EQ(round.avatar->sprite, game.Chat().iconCurrentLvl);
  const Vec2 icon = BoxOf(round.avatar->Owner()).Centre();
  EXPECT_TRUE(entry.Contains(icon)) << "the current-level icon sits on its entry";
  EXPECT_NEAR(icon.x, entry.Centre().x, 1.0f);
  EXPECT_NEAR(icon.y, entry.Centre().y, 1.0f);
}

// After a win the stored level is one past the entry drawn as current (41 gives 40, and 75 gives
// 74). During a chat the two are equal (37 gives 37).
INSTANTIATE_TEST_SUITE_P(Levels, MapOpening,
                         ::testing::Values(OpeningCase{"AfterWinningTheFirst", 2, false, 1},
                                           OpeningCase{"DuringTheFirst", 1, true, 1},
                                           OpeningCase{"AfterWinningTheThird", 4, false, 3},
                                           OpeningCase{"AfterWinningAMiddleOne", 41, false, 40},
                                           OpeningCase{"DuringAMiddleOne", 37, true, 37},
                                           OpeningCase{"AfterWinningTheLast", 75, false, 74},
                                           OpeningCase{"DuringTheLast", 74, true, 74}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(LevelMap, PassedCurrentAndLaterEntriesAreDrawnApart) {
  MapGame game;
  game.ShowAfterWin(11);  // level 10 just won
  const auto& entries = game.Map().entries;
  const auto disc = [&](int number) { return entries[static_cast<std::size_t>(number - 1)].disc->color; };
  const auto digits = [&](int number) { return entries[static_cast<std::size_t>(number - 1)].number->color; };
  EXPECT_EQ(disc(3), disc(9));
  EXPECT_NE(disc(9), disc(11)) << "a passed entry against one ahead";
  EXPECT_NE(digits(9), digits(11));
  EXPECT_EQ(disc(11), disc(74));
  // The vector counts from 0: index 9 is level 10, the one just won, and index 8 is level 9 before
  // it.
  EXPECT_TRUE(entries[9].avatar->Owner().ActiveSelf()) << "the current entry carries the current-level icon";
  EXPECT_FALSE(entries[8].avatar->Owner().ActiveSelf());

  // The travelled path runs from the first entry to the current one and no further.
  const auto& travelled = game.Map().travelled->points;
  // Stops here on a short path, since front() and back() on an empty vector are undefined.
  ASSERT_GE(travelled.size(), 2u);
  const Vec2 first = engine::ui::RectOf(game.Entry(1)).AnchoredPosition();
  const Vec2 current = engine::ui::RectOf(game.Entry(10)).AnchoredPosition();
  EXPECT_NEAR(travelled.front().x, first.x, 1e-3);
  EXPECT_NEAR(travelled.front().y, first.y, 1e-3);
  EXPECT_NEAR(travelled.back().x, current.x, 1e-3);
  EXPECT_NEAR(travelled.back().y, current.y, 1e-3);
  // Later entries lie lower, at smaller y, so a point beyond entry 10 would fall below its y. One
  // unit of slack is allowed.
  for (const Vec2& p : travelled) EXPECT_GE(p.y, current.y - 1.0f) << "nothing past the current entry";
}

TEST(LevelMap, NothingOfThePathOrTheEntriesIsDrawnOutsideTheView) {
  // Drawn with and without the scrolling content: outside the view's rectangle the two
  // pictures are the same, pixel for pixel.
  MapGame game(37);
  game.OpenFromChat();
  ASSERT_TRUE(game.MapShown());
  // The process id keeps test processes that run at the same time from overwriting each other's
  // pictures.
  const auto dir = std::filesystem::temp_directory_path() / ("fibchat_map_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(game.Game().Capture(dir / "with.png"));
  game.Map().content->Owner().SetActive(false);
  ASSERT_TRUE(game.Game().Capture(dir / "without.png"));
  const auto with = engine::render::ReadImage(dir / "with.png");
  const auto without = engine::render::ReadImage(dir / "without.png");
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(with && without);
  ASSERT_EQ(with->Width(), without->Width());
  // Without this check, content that drew nothing at all would pass the comparison below.
  ASSERT_NE(*with, *without) << "the content is drawn inside the view";

  const Box view = BoxOf(game.Map().viewport->Owner());
  const float top = game.Game().CanvasToScreen(view.max).y;     // screen pixels, y up
  const float bottom = game.Game().CanvasToScreen(view.min).y;  // screen pixels, y up
  const int height = with->Height();
  int differing = 0;
  for (int row = 0; row < height; ++row) {
    // Picture rows count down from the top while screen y counts up: in a picture 100 rows high,
    // row 0 has its centre at 99.5.
    const float y = static_cast<float>(height - row) - 0.5f;  // the row's centre, y up
    if (y > bottom - 1.0f && y < top + 1.0f) continue;        // inside the view (and its edge pixel)
    for (int x = 0; x < with->Width(); ++x) differing += with->At(x, row) == without->At(x, row) ? 0 : 1;
  }
  EXPECT_EQ(differing, 0);
}

// ---------------------------------------------------------------------------------------------
// Scrolling

TEST(LevelMap, ADragScrollsItAndItStopsAtBothEndsWithTheFirstAndLastEntryInView) {
  MapGame game;
  game.ShowAfterWin(41);
  auto& scroll = game.Scroll();
  const float opened = scroll.Offset();
  const Vec2 middle = BoxOf(game.Map().viewport->Owner()).Centre();
  const auto drag = [&](float canvasDy) {
    std::vector<Vec2> path;
    // Seven points, from i = 0 to 6, make one drag from the middle of the view. For 400 units,
    // each step is about 66.7.
    for (int i = 0; i <= 6; ++i) path.push_back(game.Game().CanvasToScreen(middle + Vec2{0, canvasDy * i / 6.0f}));
    game.Game().Drag(path);
  };

  drag(400);  // the finger moves up: the map follows it, showing later entries
  EXPECT_GT(scroll.Offset(), opened + 300);
  // The cap of 60 drags ends the loop if the list sticks short of its end, so the test fails at
  // the next check instead of hanging.
  for (int i = 0; i < 60 && scroll.Offset() < scroll.ScrollRange(); ++i) drag(450);
  EXPECT_FLOAT_EQ(scroll.Offset(), scroll.ScrollRange());
  drag(450);
  EXPECT_FLOAT_EQ(scroll.Offset(), scroll.ScrollRange()) << "it stops at the end";
  game.Game().StepFrames(1);
  EXPECT_TRUE(BoxOf(game.Entry(74)).Inside(BoxOf(game.Map().viewport->Owner())));

  for (int i = 0; i < 60 && scroll.Offset() > 0; ++i) drag(-450);
  EXPECT_FLOAT_EQ(scroll.Offset(), 0.0f);
  drag(-450);
  EXPECT_FLOAT_EQ(scroll.Offset(), 0.0f) << "it stops at the start";
  game.Game().StepFrames(1);
  EXPECT_TRUE(BoxOf(game.Entry(1)).Inside(BoxOf(game.Map().viewport->Owner())));

  // The continue control still answers after scrolling.
  game.TapObject("Canvas/WinPanel/NextButton");
  game.Game().StepFrames(1);
  EXPECT_FALSE(game.MapShown());
  EXPECT_TRUE(game.ShownAt("Canvas/GamePlayPanel"));
  // Continuing starts the stored level 41, not level 40, around which the map was drawn.
  EXPECT_EQ(game.Chat().CurrentLevel()->name, "Level41");
}

// ---------------------------------------------------------------------------------------------
// The back arrow

/// What a player sees of the chat, and the progress it keeps.
struct ChatSnapshot {
  std::vector<Bubble> bubbles;
  bool option1 = false;
  bool option2 = false;
  std::string option1Text;
  std::string option2Text;
  bool typing = false;
  bool objective = false;
  float scroll = 0;
  int dialogue = 0;
  int level = 0;
  int follower = 0;
  bool minigameWon = false;
  // Compares every field, the scroll position exactly. A field added to the struct joins the
  // comparison by itself, but says nothing until Snapshot fills it.
  friend bool operator==(const ChatSnapshot&, const ChatSnapshot&) = default;
};

// The initialisers must stay in the order in which the struct declares its fields, or the code
// does not compile.
ChatSnapshot Snapshot(MapGame& game) {
  return {.bubbles = game.Bubbles(),
          .option1 = game.OptionShown(0),
          .option2 = game.OptionShown(1),
          .option1Text = game.OptionText(0),
          .option2Text = game.OptionText(1),
          .typing = game.Typing(),
          .objective = game.Chat().objective->ActiveInHierarchy(),
          .scroll = game.Chat().contentChatRt->AnchoredPosition().y,
          .dialogue = game.Chat().CurrentDialogueId(),
          .level = Prefs::Level(),
          .follower = Prefs::Follower(),
          .minigameWon = Prefs::HasWonMiniGame()};
}

struct CloseCase {
  const char* name;
  const char* control;
};
void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class BackArrowClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(BackArrowClose, MidConversationTheMapShowsAndClosingLeavesTheChatAsItWas) {
  MapGame game;
  game.Answer(1);  // the cat story, then a confession: five bubbles, the banner gone, options up
  game.Answer(0);
  ASSERT_EQ(game.Bubbles().size(), 5u);
  ASSERT_TRUE(game.OptionShown(0));
  const ChatSnapshot before = Snapshot(game);

  game.OpenFromChat();
  ASSERT_TRUE(game.MapShown());
  EXPECT_TRUE(game.Map().Browsing());
  EXPECT_TRUE(game.ShownAt("Canvas/WinPanel/MapTitle"));
  EXPECT_TRUE(game.ShownAt("Canvas/WinPanel/CloseButton"));
  EXPECT_TRUE(game.ShownAt("Canvas/WinPanel/BackButton"));
  EXPECT_FALSE(game.ShownAt("Canvas/WinPanel/NextButton"));
  EXPECT_FALSE(game.ShownAt("Canvas/WinPanel/Title"));
  EXPECT_FALSE(game.Manager().winPanel->winFx1->ActiveSelf());
  EXPECT_EQ(game.Map().CurrentIndex(), 0) << "the level being played is the current entry";
  // Two seconds' worth of frames give anything still running behind the map the chance to alter
  // the chat before it is compared.
  game.Game().StepFrames(120);

  game.TapObject(GetParam().control);
  game.Game().StepFrames(1);
  EXPECT_FALSE(game.MapShown());
  EXPECT_FALSE(game.Map().Browsing());
  EXPECT_DOUBLE_EQ(game.TimeScale(), 1.0);
  EXPECT_EQ(Snapshot(game), before);

  // And the chat plays on from there.
  game.Answer(0);
  // An equal snapshot could still belong to a chat that no longer responds, so one more answer has
  // to add bubbles.
  EXPECT_GT(game.Bubbles().size(), before.bubbles.size());
}

INSTANTIATE_TEST_SUITE_P(Controls, BackArrowClose,
                         ::testing::Values(CloseCase{"CloseButton", "Canvas/WinPanel/CloseButton"},
                                           CloseCase{"BackArrow", "Canvas/WinPanel/BackButton"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(BackArrow, ItsTouchAreaReachesWellPastTheArrow) {
  MapGame game;
  const Box icon = BoxOf(*game.Game().Get(std::string(kBackArrow) + "/Icon"));
  const Box area = BoxOf(*game.Game().Get(kBackArrow));
  EXPECT_GE(area.max.x - area.min.x, 120.0f);
  EXPECT_GE(area.max.y - area.min.y, 120.0f);
  // Aims 20 units right of and 20 below the icon's lower right corner. For an icon 60 units
  // square, that is (50, -50) from its centre.
  game.TapAt(icon.Centre() + Vec2{(icon.max.x - icon.min.x) / 2 + 20, -(icon.max.y - icon.min.y) / 2 - 20});
  game.Game().StepFrames(1);
  EXPECT_TRUE(game.MapShown()) << "a tap 20 units off the arrow's corner still opens the map";
}

TEST(BackArrow, WhileTheContactTypesTheMessageComesAfterTheSameRemainingDelay) {
  MapGame game;
  game.TapOption(0);
  ASSERT_TRUE(game.Game().StepUntil([&] { return game.Typing(); }, 120));  // after the banner's exit
  const double typingFrom = game.Game().Time();
  // Uses up 0.4 s of the one-second typing, leaving 0.6 s for after the map closes. A delay that
  // started afresh would take 1.4 s in all and fail the last time check.
  game.Game().StepSeconds(0.4);
  const std::size_t bubbles = game.Bubbles().size();

  game.OpenFromChat();
  ASSERT_TRUE(game.MapShown());
  const double heldAt = game.Game().Time();
  game.Game().StepFrames(300);  // five seconds of frames with the map open
  EXPECT_DOUBLE_EQ(game.Game().Time(), heldAt) << "the game's time holds while the map is open";
  EXPECT_EQ(game.Bubbles().size(), bubbles);
  EXPECT_TRUE(game.Typing());

  game.TapObject("Canvas/WinPanel/CloseButton");
  ASSERT_TRUE(game.Game().StepUntil([&] { return game.Bubbles().size() > bubbles; }, 120));
  // The typing lasted its second of game time in all, the held frames not counted.
  EXPECT_NEAR(game.Game().Time() - typingFrom, 1.0, 1.5 / 60);
  EXPECT_TRUE(game.OptionShown(0));
}

TEST(BackArrow, DuringTheWaitAfterTheLastMessageTheResultWaitsForTheMapToClose) {
  MapGame game(2);  // "Level 2" → "Bye (Win)", an end node
  game.Answer(0);
  ASSERT_EQ(game.Bubbles().size(), 3u);
  // The contact's closing message must already be there, because the time read next is the start
  // of the 2.5 s wait.
  ASSERT_EQ(game.Bubbles().back().sender, "other");
  const double endAt = game.Game().Time();
  game.Game().StepSeconds(1.0);

  game.OpenFromChat();
  ASSERT_TRUE(game.Map().Browsing());
  // At 60 frames a second this is over six seconds, far more than the 1.5 s left of the wait, so a
  // result that ignored the hold would show up here.
  game.Game().StepFrames(400);
  EXPECT_EQ(Prefs::Level(), 2) << "no result behind the map";
  EXPECT_TRUE(game.Map().Browsing());
  EXPECT_FALSE(game.Manager().winPanel->winFx1->ActiveSelf());
  EXPECT_EQ(game.Bubbles().size(), 3u);

  game.TapObject("Canvas/WinPanel/BackButton");
  // The result list uses the same panel as the map, so the panel being shown marks the result, and
  // the Browsing() check below rules out a map that never closed.
  ASSERT_TRUE(game.Game().StepUntil([&] { return game.MapShown(); }, 300));
  // The tolerance is a frame and a half, 0.025 s, since the change can be seen only between
  // frames.
  EXPECT_NEAR(game.Game().Time() - endAt, 2.5, 1.5 / 60) << "the 2.5 s wait, the held frames not counted";
  EXPECT_EQ(Prefs::Level(), 3);
  EXPECT_FALSE(game.Map().Browsing());
  EXPECT_TRUE(game.ShownAt("Canvas/WinPanel/NextButton"));
  EXPECT_TRUE(game.Manager().winPanel->winFx1->ActiveSelf());
}

TEST(BackArrow, ATapInTheFramesAroundTheResultNeverOpensTheMapOverIt) {
  // The tap's click lands a few frames before, on or after the frame the 2.5 s wait ends in:
  // either the map opens and holds the result, or the result shows and the map stays shut.
  for (int framesEarly = -2; framesEarly <= 3; ++framesEarly) {
    SCOPED_TRACE(framesEarly);
    MapGame game(2);
    game.Answer(0);
    const double due = game.Game().Time() + 2.5;
    // The tap takes two frames, the press and the release (the click).
    while (game.Game().Time() + (framesEarly + 2) / 60.0 < due - 1e-9) game.Game().StepFrames(1);
    // The loop stops framesEarly + 2 frames before the wait is due, and the tap uses two of them.
    // So 0 puts the click on the due frame, 3 puts it three frames before, and -2 puts it two
    // frames after.
    game.OpenFromChat();
    game.Game().StepFrames(2);
    // Either outcome is accepted, but not a mixture: an open map needs the old level and stopped
    // time, a result needs the new level and running time.
    if (game.Map().Browsing()) {
      EXPECT_EQ(Prefs::Level(), 2);
      EXPECT_EQ(game.Bubbles().size(), 3u);
      EXPECT_DOUBLE_EQ(game.TimeScale(), 0.0);
    } else {
      EXPECT_EQ(Prefs::Level(), 3);
      EXPECT_TRUE(game.ShownAt("Canvas/WinPanel/NextButton"));
      EXPECT_DOUBLE_EQ(game.TimeScale(), 1.0);
    }
  }
}

struct ResultCase {
  const char* name;
  int level;
  // Option indexes counted from 0, answered in this order to bring the conversation to its end.
  std::vector<int> replies;
  const char* screen;  // what shows after the result
};
void PrintTo(const ResultCase& c, std::ostream* out) { *out << c.name; }

class BackArrowOnResults : public ::testing::TestWithParam<ResultCase> {};

TEST_P(BackArrowOnResults, ATapWhereTheArrowWasChangesNothing) {
  const ResultCase& c = GetParam();
  MapGame game(c.level);
  // Read while the chat is still up, so that the later tap can aim at the spot without the arrow
  // being there.
  const Vec2 arrow = BoxOf(*game.Game().Get(kBackArrow)).Centre();
  for (int reply : c.replies) game.Answer(reply);
  ASSERT_TRUE(game.Game().StepUntil([&] { return game.Shown(c.screen); }, 400));
  // Half a second for the result screen to settle before the progress is noted, so that a later
  // difference points to the tap.
  game.Game().StepFrames(30);
  const int level = Prefs::Level();
  const int follower = Prefs::Follower();

  game.TapAt(arrow);
  game.Game().StepFrames(3);
  EXPECT_TRUE(game.Shown(c.screen));
  EXPECT_FALSE(game.Map().Browsing());
  EXPECT_DOUBLE_EQ(game.TimeScale(), 1.0);
  EXPECT_EQ(Prefs::Level(), level);
  EXPECT_EQ(Prefs::Follower(), follower);
  EXPECT_FALSE(game.ShownAt("Canvas/WinPanel/BackButton"));
  // The lose case can arrive here without the win panel, which then has no continue button to
  // check.
  if (game.MapShown()) {
    EXPECT_TRUE(game.ShownAt("Canvas/WinPanel/NextButton"));
  }
}

// Level 2 is won with a single reply, while level 1 is lost by reply 0 followed by reply 1.
INSTANTIATE_TEST_SUITE_P(Screens, BackArrowOnResults,
                         ::testing::Values(ResultCase{"LevelList", 2, {0}, "WinPanel"},
                                           ResultCase{"LoseScreen", 1, {0, 1}, "LosePanel"}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
