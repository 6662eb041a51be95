// Match them (level 9): two round pieces on shelves either side of a gap; every line the player
// draws becomes a body that falls, and the pieces are matched as soon as they touch. Played
// through strokes on screen points: press, a move a frame, release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/world.h"
#include "engine/render/camera.h"
#include "game/minigames/match_them/minigame_matchthem.h"
#include "game/minigames/minigame_report.h"
#include "tests/scenarios/minigames/minigame_fixture.h"

namespace {

using engine::Vec2;
using engine::physics2d::BodyType;
using engine::physics2d::Rigidbody2D;
using game::minigames::Minigame_MatchThem;
using game::minigames::PhysicLine;
using minigametest::MinigameGame;

// Draws lines with a simulated finger to bring two round pieces together and checks the win, the
// lines' physics and the resets. MatchThem wraps one game: its strokes are given in scene units,
// turned into screen points through the main camera and played as a press, one move a frame and a
// release. A line hangs while it is drawn and falls once released, so the tests step the game
// between strokes and after them. Some tests hold the pieces at an exact distance instead, to
// check the touch rule without any strokes. MatchThemTest offers the same methods as a fixture,
// while tests that loop over cases build a new game for each.
constexpr int kLevel = 9;
/// Where the pieces stand at the start (scene units): on their shelves, p1 the higher.
constexpr Vec2 kP1Start{-0.97f, 0.16f};
constexpr Vec2 kP2Start{0.97f, -0.14f};

/// A stroke in scene units: the finger goes down on the first point and moves `steps` frames
/// along each segment.
struct Stroke {
  std::vector<Vec2> points;
  // Frames for each segment, not for the whole stroke. A longer segment is therefore drawn faster.
  int steps = 12;
};

// The strokes the tests draw, scene units; the first four, in pairs, win from the start.
const Stroke kRamp{{{-0.58f, -0.08f}, {0.62f, -0.38f}}, 16};        // from the pink shelf down to the blue
// Starts to the left of the pink piece at the height of its centre and ends beyond the gap's
// middle. The finger covers 2.2 units in 40 frames, 0.055 a frame, so with a minimum point
// distance of 0.1 about every second move adds a point.
const Stroke kPushPinkAcross{{{-1.9f, 0.16f}, {0.3f, 0.16f}}, 40};  // sweeps the pink one over it
// Follows the same path but stops at x = -0.3, so the piece is pushed off its shelf and not across
// the gap.
const Stroke kPushPinkOff{{{-1.9f, 0.16f}, {-0.3f, 0.16f}}, 30};    // into the valley
// Comes from the right towards x = 0.3, at the height of the blue piece.
const Stroke kPushBlueOff{{{1.9f, -0.14f}, {0.3f, -0.14f}}, 30};    // after it
const Stroke kHighUp{{{-2.4f, 1.6f}, {-1.8f, 1.8f}}, 6};            // falls onto the pink shelf

class MatchThem {
 public:
  explicit MatchThem(minigametest::MinigameGameDef def = {.level = kLevel}) : game(std::move(def)) {}

  // Goes through the class's static instance pointer, so the tests keep one game alive at a time.
  Minigame_MatchThem& M() { return *Minigame_MatchThem::instance; }
  engine::Scene& Scene() { return game.Game().GetScene(); }
  engine::physics2d::World& World() { return engine::physics2d::World::Of(Scene()); }
  bool Playing() { return game.Shown("MatchThem"); }

  /// The screen pixel over a world point, through the main camera.
  Vec2 Screen(Vec2 world) {
    const engine::Vec3 s = engine::render::Camera::Main(Scene())->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  void Draw(const Stroke& stroke) {
    game.Game().Press(Screen(stroke.points.front()));
    for (std::size_t i = 1; i < stroke.points.size(); ++i) {
      for (int step = 1; step <= stroke.steps; ++step) {
        // Runs from 1 / steps to 1: each segment ends exactly on its point, and its start, where
        // the finger already is, is not sent again.
        const float t = static_cast<float>(step) / static_cast<float>(stroke.steps);
        game.Game().Move(Screen(stroke.points[i - 1] + (stroke.points[i] - stroke.points[i - 1]) * t));
      }
    }
    game.Game().Release(Screen(stroke.points.back()));
  }
  /// Each stroke, then `settle` seconds for what it set moving.
  void Play(std::initializer_list<const Stroke*> strokes, double settle = 1.5) {
    for (const Stroke* stroke : strokes) {
      Draw(*stroke);
      game.Game().StepSeconds(settle);
    }
  }

  Rigidbody2D& Body(engine::Transform& piece) { return *piece.Owner().GetComponent<Rigidbody2D>(); }
  // Local positions, to match HoldApart(), which sets them in the same space.
  Vec2 At(const engine::Transform& piece) { return {piece.LocalPosition().x, piece.LocalPosition().y}; }
  /// Holds both pieces still in the air (kinematic, out of every contact) with their centres
  /// `distance` apart, from the next step on.
  void HoldApart(float distance) {
    for (engine::Transform* piece : {M().p1.Get(), M().p2.Get()}) {
      // Gravity and contacts no longer move a kinematic body, but it would still follow its own
      // velocity. That is why both speeds are set to zero as well.
      Body(*piece).SetBodyType(BodyType::Kinematic);
      Body(*piece).SetVelocity({0, 0});
      Body(*piece).SetAngularVelocity(0);
    }
    // Set out evenly around x = 0 at one height, so the distance is purely horizontal: 0.768 puts
    // them at -0.384 and 0.384.
    M().p1->SetLocalPosition({-distance / 2, 1.5f, 0});
    M().p2->SetLocalPosition({distance / 2, 1.5f, 0});
  }
  nlohmann::json Dump() { return game::minigames::DescribeRunningMinigame(); }

  MinigameGame game;
};

// Lets the tests below call the driver's methods directly, with a new game for each test.
class MatchThemTest : public MatchThem, public ::testing::Test {};

TEST_F(MatchThemTest, TheLevelOpensWithBothPiecesStillOnTheirShelves) {
  ASSERT_TRUE(Playing());
  EXPECT_FALSE(game.Shown("GamePlayPanel"));
  game.Game().StepSeconds(2);
  EXPECT_NEAR(At(*M().p1).x, kP1Start.x, 1e-3f);
  // A wider tolerance than for x, because a piece may sink a little as it settles on its shelf.
  EXPECT_NEAR(At(*M().p1).y, kP1Start.y, 0.02f);
  EXPECT_NEAR(At(*M().p2).x, kP2Start.x, 1e-3f);
  EXPECT_NEAR(At(*M().p2).y, kP2Start.y, 0.02f);
  EXPECT_TRUE(M().Lines().empty());
  const nlohmann::json dump = Dump();
  EXPECT_EQ(dump["class"], "Minigame_MatchThem");
  EXPECT_EQ(dump["phase"], "waiting");
  ASSERT_EQ(dump["touch"].size(), 3u) << "p1, p2 and the restart control";
  EXPECT_EQ(dump["touch"][0]["name"], "p1");
  EXPECT_NEAR(dump["touch"][0]["world"]["x"].get<float>(), kP1Start.x, 1e-3f);
  EXPECT_EQ(dump["touch"][2]["kind"], "restart");
}

TEST(MatchThemWins, EachWayOfBringingThemTogetherWinsAndTheConversationFollows) {
  struct Case {
    const char* name;
    std::vector<const Stroke*> strokes;
  };
  const Case cases[] = {
      {"a ramp across the gap, then the pink one swept over it", {&kRamp, &kPushPinkAcross}},
      {"both knocked into the valley, where they roll together", {&kPushPinkOff, &kPushBlueOff}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatchThem m;
    // Plays all strokes but the last with time to settle. The last is drawn apart, so the game can
    // be checked just before it and the win awaited after it.
    for (std::size_t i = 0; i + 1 < c.strokes.size(); ++i) m.Play({c.strokes[i]});
    ASSERT_TRUE(m.Playing()) << "won too early";
    m.Draw(*c.strokes.back());
    // Up to 5 s for the pieces to fall or roll together.
    ASSERT_TRUE(m.game.Game().StepUntil([&] { return !m.Playing(); }, 300));
    EXPECT_FALSE(m.M().stuffs->ActiveSelf()) << "the world pieces leave with the minigame";
    EXPECT_LE(m.M().PieceDistance(), Minigame_MatchThem::kTouchDistance);
    m.game.ContinueIntoTheConversation(kLevel);
  }
}

TEST(MatchThemTouch, ThePiecesTouchAtExactly0768AndNotBeyond) {
  struct Case {
    float distance;
    bool wins;
  };
  // The limit itself wins, and a ten-thousandth of a unit more does not.
  const Case cases[] = {{0.78f, false}, {0.7681f, false}, {0.768f, true}, {0.5f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    MatchThem m;
    m.HoldApart(c.distance);
    m.game.Game().StepFrames(3);
    // Confirms that the held pieces have not drifted, so the outcome belongs to exactly this
    // distance.
    EXPECT_FLOAT_EQ(m.M().PieceDistance(), c.distance);
    EXPECT_EQ(m.Playing(), !c.wins);
    EXPECT_EQ(m.game.Shown("WinPanel2"), c.wins) << "at once, with no delay";
  }
}

TEST_F(MatchThemTest, TheWinIsReportedOnceThoughThePiecesStayTogether) {
  HoldApart(0.6f);
  game.Game().StepFrames(1);
  ASSERT_TRUE(game.Shown("WinPanel2"));
  EXPECT_TRUE(game.FlagStored(kLevel));
  EXPECT_TRUE(game.Run().OutcomeTaken());
  // Something shows the minigame again without a Play: the pieces still touch, but the level's
  // minigame is won already and the run has its outcome.
  game.Manager().winPanel2->Owner().SetActive(false);
  // Switched on by hand without Play(), so nothing about the run is reset while the pieces still
  // lie within the touch distance.
  M().Owner().SetActive(true);
  M().stuffs->SetActive(true);
  game.Game().StepFrames(10);
  EXPECT_FALSE(game.Shown("WinPanel2"));
  EXPECT_TRUE(Playing());
}

TEST_F(MatchThemTest, APlayOfALevelWhoseMinigameIsWonAlreadyShowsNoSecondWin) {
  // Stores the level's minigame as won before Play(), so the touch below meets a level that
  // already has its win.
  game.Store().SetInt(std::string(game::flow::Prefs::kMinigameKeyPrefix) + std::to_string(kLevel), 1);
  M().Play();
  HoldApart(0.6f);
  game.Game().StepFrames(10);
  EXPECT_TRUE(Playing());
  EXPECT_FALSE(game.Shown("WinPanel2"));
}

TEST(MatchThemStrokes, ATapOrAStrokeThatNeverMovesFarEnoughLeavesNoLine) {
  const Vec2 at{-1.2f, 1.4f};
  constexpr float kMinDistance = 0.1f;  // the scene's linePointsMinDistance, checked below
  struct Case {
    const char* name;
    std::function<void(MatchThem&)> touch;
  };
  const Case cases[] = {
      {"a press and a release in one frame",
       [&](MatchThem& m) {
         // Both events are queued before a single step, so the press and the release reach the
         // minigame in the same frame.
         m.game.Game().GetRuntime().Inject(engine::input::InputEvent::PointerDown(m.Screen(at)));
         m.game.Game().GetRuntime().Inject(engine::input::InputEvent::PointerUp(m.Screen(at)));
         m.game.Game().StepFrames(1);
       }},
      {"a tap", [&](MatchThem& m) { m.game.Game().Tap(m.Screen(at)); }},
      {"a held press that moves just short of the distance",
       [&](MatchThem& m) {
         m.game.Game().Press(m.Screen(at));
         // Circles the press point at a radius of 0.08. The moves add up to about 1 unit of
         // travel, yet none is as far as 0.1 from the first point, so this fails if path length
         // were counted instead of distance.
         for (int i = 0; i < 20; ++i) {
           const float a = static_cast<float>(i) * 0.7f;
           m.game.Game().Move(m.Screen(at + Vec2(std::cos(a), std::sin(a)) * (kMinDistance * 0.8f)));
         }
         m.game.Game().Release(m.Screen(at + Vec2(kMinDistance * 0.8f, 0)));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatchThem m;
    ASSERT_FLOAT_EQ(m.M().linePointsMinDistance, kMinDistance);
    // Compared after the touch, so that a body left behind by a dropped line is noticed even when
    // Lines() is empty.
    const std::size_t bodies = m.World().BodyCount();
    c.touch(m);
    m.game.Game().StepFrames(2);
    EXPECT_TRUE(m.M().Lines().empty());
    EXPECT_EQ(m.M().CurrentLine(), nullptr);
    EXPECT_EQ(m.World().BodyCount(), bodies);
  }
}

TEST_F(MatchThemTest, APointAtExactlyTheMinimumDistanceCountsACloserOneIsDropped) {
  // Starts a line without a finger, so that the points can be given as exact numbers instead of
  // passing through screen pixels.
  M().BeginDraw();
  PhysicLine& line = *M().CurrentLine();
  const float d = M().linePointsMinDistance;
  line.AddPoint({0, 0});
  line.AddPoint({d * 0.99f, 0});
  EXPECT_EQ(line.pointsCount, 1);
  // Measured from the last point kept, (0, 0), and not from the one just dropped, which is nearly
  // in the same place.
  line.AddPoint({d, 0});
  EXPECT_EQ(line.pointsCount, 2);
  // Half the minimum away from (d, 0), so it is dropped. The next point is exactly d below (d, 0)
  // and counts.
  line.AddPoint({d, d * 0.5f});
  line.AddPoint({d, -d});
  EXPECT_EQ(line.pointsCount, 3);
  EXPECT_EQ(line.points, (std::vector<Vec2>{{0, 0}, {d, 0}, {d, -d}}));
  EXPECT_EQ(line.GetLastPoint(), Vec2(d, -d));
}

TEST_F(MatchThemTest, AStrokeHangsWhileItIsDrawnAndFallsWhenTheFingerLifts) {
  game.Game().Press(Screen({-1.6f, 1.5f}));
  // Moves of 0.15 are above the minimum distance of 0.1, so each adds a point. With the press that
  // makes the 11 counted below.
  for (int i = 1; i <= 10; ++i) game.Game().Move(Screen({-1.6f + 0.15f * static_cast<float>(i), 1.5f}));
  // Kept here because CurrentLine() is null once the finger lifts, while the line itself lives on.
  PhysicLine* line = M().CurrentLine();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(Dump()["phase"], "drawing");
  game.Game().StepSeconds(1);  // held still
  EXPECT_EQ(line->rigidBody->bodyType, BodyType::Kinematic);
  // The points hold scene coordinates and the body stays at the origin, so any other position
  // would mean that the line has moved.
  EXPECT_EQ(line->rigidBody->Position(), Vec2(0, 0)) << "it hangs where it is drawn";
  EXPECT_EQ(line->pointsCount, 11);

  game.Game().Release(Screen({-0.1f, 1.5f}));
  EXPECT_EQ(M().CurrentLine(), nullptr);
  EXPECT_EQ(line->rigidBody->bodyType, BodyType::Dynamic);
  EXPECT_EQ(line->Owner().layer, 0);
  game.Game().StepSeconds(0.3);
  EXPECT_LT(line->rigidBody->Position().y, -0.2f) << "it falls";
}

TEST_F(MatchThemTest, EachLineIsOneColliderThroughAllItsPointsAsThickAsTheLine) {
  game.Game().Press(Screen({-1.8f, 1.2f}));
  PhysicLine* line = M().CurrentLine();
  ASSERT_NE(line, nullptr);
  const auto colliders = [&] { return line->Owner().GetComponents<engine::physics2d::Collider2D>(); };
  for (int i = 1; i <= 12; ++i) {
    // The small up and down steps bend the line, so the collider is compared along a path that is
    // not straight.
    game.Game().Move(Screen({-1.8f + 0.15f * static_cast<float>(i), 1.2f + 0.05f * static_cast<float>(i % 3)}));
    ASSERT_EQ(colliders().size(), 1u) << "after move " << i;
    EXPECT_EQ(line->edgeCollider->Points(), line->points) << "updated as the points come";
  }
  game.Game().Release(Screen({0, 1.2f}));
  EXPECT_EQ(colliders().size(), 1u);
  // The press and 12 moves. The release is at the place of the last move and adds no point.
  EXPECT_EQ(line->edgeCollider->Points().size(), 13u);
  EXPECT_EQ(line->lineRenderer->PositionCount(), 13);
  // An edge collider's radius reaches out to both sides, so half the width gives the full
  // thickness of the drawn line.
  EXPECT_FLOAT_EQ(line->edgeCollider->edgeRadius, M().lineWidth / 2);
  EXPECT_FLOAT_EQ(line->lineRenderer->width, M().lineWidth);
  EXPECT_EQ(line->lineRenderer->colorGradient, M().lineColor);
  EXPECT_TRUE(line->edgeCollider->InWorld());
}

TEST_F(MatchThemTest, BeyondTwelveLinesEachNewLineTakesTheOldestOnesPlace) {
  // References that turn false when their object is destroyed, so it is possible to ask later
  // which lines are gone.
  std::vector<engine::Ref<engine::SceneObject>> drawn;
  for (int i = 0; i < Minigame_MatchThem::kMaxLines + 3; ++i) {
    const float x = -2.2f + 0.3f * static_cast<float>(i % 12);
    Draw({{{x, 2.0f}, {x + 0.25f, 2.2f}}, 4});
    ASSERT_NE(M().Lines().back(), nullptr);
    drawn.emplace_back(&M().Lines().back()->Owner());
    EXPECT_LE(M().Lines().size(), static_cast<std::size_t>(Minigame_MatchThem::kMaxLines));
  }
  ASSERT_EQ(M().Lines().size(), static_cast<std::size_t>(Minigame_MatchThem::kMaxLines));
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(static_cast<bool>(drawn[i]), i >= 3) << "line " << i << ": the three oldest are gone";
  }
  EXPECT_EQ(&M().Lines().front()->Owner(), drawn[3].Get());
}

TEST_F(MatchThemTest, ASecondPlaySetsThePiecesBackAtRestKeepingTheirHeightsAndClearsEveryLine) {
  Play({&kHighUp, &kPushPinkOff});
  ASSERT_EQ(M().Lines().size(), 2u);
  // The finger stays down across Play(), which has to drop this unfinished line along with the two
  // that have fallen.
  game.Game().Press(Screen({1.5f, 1.5f}));  // and a third line under way
  game.Game().Move(Screen({1.9f, 1.5f}));
  ASSERT_NE(M().CurrentLine(), nullptr);
  const std::size_t bodies = World().BodyCount();
  // Noted before Play(), because only x goes back to its start and y stays as it was.
  const Vec2 p1 = At(*M().p1);
  const Vec2 p2 = At(*M().p2);
  ASSERT_LT(p1.y, -2.0f) << "the pink one is down in the valley";

  M().Play();
  EXPECT_TRUE(M().Lines().empty()) << "at once";
  EXPECT_EQ(M().CurrentLine(), nullptr);
  // The two fallen lines and the one still being drawn each had a body.
  EXPECT_EQ(World().BodyCount(), bodies - 3);
  for (const auto& [piece, x, y] : {std::tuple{M().p1.Get(), -0.97f, p1.y}, std::tuple{M().p2.Get(), 0.97f, p2.y}}) {
    SCOPED_TRACE(piece->Owner().name);
    EXPECT_FLOAT_EQ(At(*piece).x, x);
    EXPECT_FLOAT_EQ(At(*piece).y, y) << "its height is kept";
    EXPECT_FLOAT_EQ(piece->LocalEulerAngles().z, 0.0f);
    EXPECT_EQ(Body(*piece).Velocity(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(Body(*piece).AngularVelocity(), 0.0f);
  }
  // Belongs to the press made before Play(). The same finger moving on must not begin a line in
  // the new run.
  game.Game().Move(Screen({2.2f, 1.6f}));
  game.Game().Release(Screen({2.2f, 1.6f}));
  EXPECT_TRUE(M().Lines().empty()) << "the finger that was drawing draws nothing more";
}

TEST_F(MatchThemTest, APressOnTheSkipOrTheRestartControlStartsNoLine) {
  game.LoadRewardedAd();
  for (const char* control : {"MatchThem/RestartButton", "MatchThem/SkipButton"}) {
    SCOPED_TRACE(control);
    ASSERT_TRUE(game.At(control).ActiveInHierarchy());
    const Vec2 from = game.Game().CanvasToScreen(MinigameGame::Centre(game.At(control)));
    game.Game().Press(from);
    // The finger leaves the control, 20 pixels a frame, so this checks that where the press began
    // decides, not where the finger is now.
    for (int i = 1; i <= 10; ++i) game.Game().Move(from + Vec2(0, -20.0f * static_cast<float>(i)));
    EXPECT_EQ(M().CurrentLine(), nullptr);
    game.Game().Release(from + Vec2(0, -200));
    EXPECT_TRUE(M().Lines().empty());
  }
}

TEST_F(MatchThemTest, TheRestartControlBringsAStuckRunBack) {
  // Both lines lie on the pink one's shelf and the pink one is down in the valley: the blue
  // one alone cannot reach it from up there.
  Play({&kHighUp, &kPushPinkOff});
  ASSERT_TRUE(Playing());
  ASSERT_LT(At(*M().p1).y, -2.0f);
  // Goes through the button a player would use, where the test above calls Play() itself.
  game.Tap("MatchThem/RestartButton");
  EXPECT_TRUE(M().Lines().empty());
  EXPECT_FLOAT_EQ(At(*M().p1).x, -0.97f);
  EXPECT_FLOAT_EQ(At(*M().p2).x, 0.97f);
  game.Game().StepSeconds(2);
  ASSERT_TRUE(Playing());
  // The blue piece alone is pushed this time, and that is enough to bring the two together.
  Draw(kPushBlueOff);
  ASSERT_TRUE(game.Game().StepUntil([&] { return !Playing(); }, 300));
  game.ContinueIntoTheConversation(kLevel);
}

TEST_F(MatchThemTest, PracticeWinsWhateverTheLevelsFlagAndStoresNothing) {
  // Unlike the earlier test of a level already won, this touch must still end the run, because
  // practice does not go by the level's flag.
  game.Manager().Skip();  // the level's minigame counts as won
  game.Manager().HideEverything();
  game.Practise("MatchThem");
  ASSERT_TRUE(Playing());
  ASSERT_TRUE(game.Run().Practice());
  game.Store().SetInt("Follower", 40);
  HoldApart(0.6f);
  game.Game().StepFrames(1);
  EXPECT_FALSE(Playing());
  EXPECT_TRUE(game.Shown("PracticeResult"));
  EXPECT_FALSE(game.Shown("WinPanel2"));
  EXPECT_FALSE(M().stuffs->ActiveSelf());
  EXPECT_EQ(game.Store().GetInt("Follower", 0), 40);
}

TEST(MatchThemReplay, TheSameSeedAndStrokesGiveTheSameStateHashAndDump) {
  // The game lives inside the lambda and is gone when it returns, so the second run starts from a
  // new one.
  const auto run = [] {
    MatchThem m;
    m.Play({&kHighUp, &kRamp}, 0.8);
    m.Draw({{{-1.9f, 0.16f}, {-0.8f, 0.3f}}, 14});
    // Sampled a few frames after the third line is let go and not after a settling time, so the
    // states are compared while it is still falling.
    m.game.Game().StepFrames(7);
    return std::pair{m.World().StateHash(), m.Dump().dump()};
  };
  const auto first = run();
  const auto second = run();
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
  // Guards the comparison above: two runs that had both ended would give equal dumps that say
  // nothing.
  EXPECT_NE(first.second, "null") << "still playing";
}

}  // namespace
