// Charge the phone (level 6): press the plug and, without lifting the finger, lead the cable to
// the phone past the obstacles on the desk. Every drag here is real input: presses, moves and
// releases at the screen points of world positions, through the main camera.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/world.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "game/minigames/charge_the_phone/minigame_charge_the_phone.h"
#include "game/minigames/charge_the_phone/phone.h"
#include "game/minigames/minigame_report.h"
#include "tests/scenarios/minigames/minigame_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::minigames::Minigame_ChargeThePhone;
using game::minigames::Phone;
using minigametest::MinigameGame;

constexpr int kLevel = 6;
constexpr const char* kDesk = "SceneObjects/ChargeThePhoneDesk/";
constexpr const char* kObstacles[] = {"Scissors", "Spill", "Mug", "Cat", "Drop1", "Drop2", "Drop3"};

/// What lies under a world point: the topmost piece's type, or nothing.
std::optional<int> TypeAt(engine::Scene& scene, Vec2 world) {
  std::optional<int> type;
  for (engine::physics2d::Collider2D* c : engine::physics2d::World::Of(scene).OverlapPoint(world)) {
    if (!c->IsActiveAndEnabled()) continue;
    if (const Phone* phone = c->Owner().GetComponent<Phone>()) type = phone->type;
  }
  return type;
}

class ChargeThePhone {
 public:
  explicit ChargeThePhone(minigametest::MinigameGameDef def = {.level = kLevel}) : game(std::move(def)) {}

  engine::Scene& Scene() { return game.Game().GetScene(); }
  Minigame_ChargeThePhone& Minigame() { return *Minigame_ChargeThePhone::instance; }
  engine::SceneObject& Piece(const std::string& name) { return *game.Game().Get(kDesk + name); }
  Vec2 At(const std::string& piece) { return Vec2(Piece(piece).GetTransform().Position()); }
  const engine::render::LineRenderer& Line() { return *Minigame().lineRenderer; }

  Vec2 ToScreen(Vec2 world) {
    const Vec3 s = engine::render::Camera::Main(Scene())->WorldToScreenPoint({world, 0});
    return {s.x, s.y};
  }
  /// The world point the cable takes for a finger at `screen` (the camera's near clip plane).
  Vec3 Finger(Vec2 screen) {
    const auto* camera = engine::render::Camera::Main(Scene());
    return camera->ScreenToWorldPoint({screen.x, screen.y, camera->nearClipPlane});
  }

  void Press(Vec2 world) { game.Game().Press(ToScreen(world)); }
  void Move(Vec2 world) { game.Game().Move(ToScreen(world)); }
  void Release(Vec2 world) { game.Game().Release(ToScreen(world)); }

  bool Playing() { return game.Shown("ChargeThePhone"); }
  bool DeskShown() { return game.Game().Get("SceneObjects/ChargeThePhoneDesk")->ActiveInHierarchy(); }

  /// A way from the plug to the phone that keeps `clearance` from every obstacle, as points
  /// 0.05 apart (a breadth-first search over a grid of the visible world), or empty.
  std::vector<Vec2> Route(float clearance = 0.15f) {
    return Search(At("Plug"), clearance, [&](Vec2 p) { return TypeAt(Scene(), p) == Phone::kPhone; });
  }

  /// Moves the finger along `path` one point a frame, stopping at the first frame that ends the
  /// run; the number of moves made.
  std::size_t Follow(const std::vector<Vec2>& path) {
    std::size_t moves = 0;
    for (const Vec2 p : path) {
      if (!Playing()) break;
      Move(p);
      ++moves;
    }
    return moves;
  }

  /// Presses the plug and leads the finger along the route to the phone.
  void DrawToThePhone() {
    const std::vector<Vec2> route = Route();
    ASSERT_FALSE(route.empty()) << "no way through the desk";
    Press(At("Plug"));
    ASSERT_TRUE(Minigame().isPlaying);
    Follow(route);
  }

  MinigameGame game;

 private:
  template <class Goal>
  std::vector<Vec2> Search(Vec2 from, float clearance, Goal goal) {
    constexpr float kStep = 0.05f;
    constexpr int kHalfX = 56;  // ±2.8
    constexpr int kLowY = -68;  // −3.4
    constexpr int kHighY = 48;  // 2.4
    const auto point = [&](int x, int y) { return Vec2(static_cast<float>(x), static_cast<float>(y)) * kStep; };
    auto& world = engine::physics2d::World::Of(Scene());
    const auto free = [&](Vec2 p) {
      for (engine::physics2d::Collider2D* c : world.OverlapCircle(p, clearance)) {
        const Phone* phone = c->Owner().GetComponent<Phone>();
        if (c->IsActiveAndEnabled() && phone != nullptr && phone->type == Phone::kObstacle) return false;
      }
      return true;
    };
    const std::pair<int, int> start{static_cast<int>(std::lround(from.x / kStep)),
                                    static_cast<int>(std::lround(from.y / kStep))};
    std::map<std::pair<int, int>, std::pair<int, int>> cameFrom{{start, start}};
    std::queue<std::pair<int, int>> open;
    open.push(start);
    while (!open.empty()) {
      const auto cell = open.front();
      open.pop();
      if (goal(point(cell.first, cell.second))) {
        std::vector<Vec2> path;
        for (auto c = cell; c != start; c = cameFrom[c]) path.push_back(point(c.first, c.second));
        return {path.rbegin(), path.rend()};
      }
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const std::pair<int, int> next{cell.first + dx, cell.second + dy};
        if (std::abs(next.first) > kHalfX || next.second < kLowY || next.second > kHighY) continue;
        if (cameFrom.contains(next) || !free(point(next.first, next.second))) continue;
        cameFrom[next] = cell;
        open.push(next);
      }
    }
    return {};
  }
};

class ChargeThePhoneTest : public ChargeThePhone, public ::testing::Test {};

TEST_F(ChargeThePhoneTest, LeadingThePlugToThePhoneWinsAndTheConversationFollows) {
  ASSERT_TRUE(Playing());
  ASSERT_TRUE(DeskShown());
  EXPECT_FALSE(game.Shown("GamePlayPanel"));
  DrawToThePhone();
  EXPECT_FALSE(Playing());
  EXPECT_FALSE(DeskShown()) << "the desk goes with the screen";
  EXPECT_TRUE(game.Shown("WinPanel2")) << "the win screen, in the frame the finger reached the phone";
  EXPECT_FALSE(game.Shown("LosePanel"));
  Release(At("Phone"));
  game.ContinueIntoTheConversation(kLevel);
}

TEST_F(ChargeThePhoneTest, TheDeskHasAWayThroughForAFingerButNotAStraightOneNorAroundTheRows) {
  EXPECT_FALSE(Route(0.2f).empty()) << "the openings leave a finger 0.2 units either side";
  // The straight line from the plug to the phone meets an obstacle.
  bool blocked = false;
  for (int i = 0; i <= 100; ++i) {
    const Vec2 p = At("Plug") + (At("Phone") - At("Plug")) * (static_cast<float>(i) / 100.0f);
    blocked = blocked || TypeAt(Scene(), p) == Phone::kObstacle;
  }
  EXPECT_TRUE(blocked);
  // Every row reaches the screen's edges: up either edge, some obstacle is always in the way.
  const float edge =
      engine::render::Camera::Main(Scene())->orthographicSize * engine::render::Camera::Main(Scene())->Aspect() - 0.01f;
  for (const float x : {-edge, edge}) {
    SCOPED_TRACE(x);
    bool met = false;
    for (float y = At("Plug").y; y < At("Phone").y; y += 0.01f)
      met = met || TypeAt(Scene(), {x, y}) == Phone::kObstacle;
    EXPECT_TRUE(met);
  }
}

TEST_F(ChargeThePhoneTest, LiftingTheFingerOnTheWayLosesAndTheNextTryStartsAtRest) {
  const std::vector<Vec2> route = Route();
  ASSERT_GT(route.size(), 40u);
  Press(At("Plug"));
  EXPECT_FALSE(Piece("Plug").ActiveSelf()) << "the plug is in the hand";
  const std::vector<Vec2> part(route.begin(), route.begin() + 40);
  Follow(part);
  ASSERT_TRUE(Playing());
  EXPECT_TRUE(Piece("CableHead").ActiveSelf());
  EXPECT_GT(Line().PositionCount(), 30);
  Release(part.back());
  EXPECT_FALSE(Playing()) << "lost in the frame of the lift";
  EXPECT_FALSE(DeskShown());
  EXPECT_TRUE(game.Shown("LosePanel"));
  EXPECT_FALSE(game.Shown("WinPanel2"));
  EXPECT_FALSE(game.FlagStored(kLevel));

  game.Tap("LosePanel/Card/TryAgainButton");
  ASSERT_TRUE(Playing());
  ASSERT_TRUE(DeskShown());
  EXPECT_TRUE(Piece("Plug").ActiveSelf()) << "the plug is back at rest";
  EXPECT_FALSE(Piece("CableHead").ActiveSelf());
  EXPECT_EQ(Line().PositionCount(), 0) << "the cable is gone";
  EXPECT_TRUE(Minigame().linePoints.empty());
  EXPECT_FALSE(Minigame().isPlaying);
  DrawToThePhone();
  EXPECT_TRUE(game.Shown("WinPanel2"));
}

// The finger follows the route to its nearest point to the obstacle, then heads straight for the
// obstacle's centre: the loss comes in the very frame the finger first lies on it.
TEST(ChargeThePhoneObstacles, TouchingAnyObstacleWhileDrawingLosesAtOnce) {
  for (const char* obstacle : kObstacles) {
    SCOPED_TRACE(obstacle);
    ChargeThePhone desk;
    const std::vector<Vec2> route = desk.Route();
    ASSERT_FALSE(route.empty());
    const Vec2 target = desk.At(obstacle);
    std::size_t nearest = 0;
    for (std::size_t i = 0; i < route.size(); ++i) {
      if (glm::distance(route[i], target) < glm::distance(route[nearest], target)) nearest = i;
    }
    desk.Press(desk.At("Plug"));
    desk.Follow({route.begin(), route.begin() + static_cast<std::ptrdiff_t>(nearest) + 1});
    ASSERT_TRUE(desk.Playing());
    const Vec2 from = route[nearest];
    for (int i = 1; i <= 200; ++i) {
      const Vec2 p = from + glm::normalize(target - from) * (0.01f * static_cast<float>(i));
      const bool on = TypeAt(desk.Scene(), p) == Phone::kObstacle;
      const auto under = engine::physics2d::World::Of(desk.Scene()).OverlapPoint(p);
      desk.Move(p);
      if (!on) {
        ASSERT_TRUE(desk.Playing()) << "lost before touching anything, at " << p.x << ", " << p.y;
        continue;
      }
      EXPECT_FALSE(desk.Playing());
      EXPECT_TRUE(desk.game.Shown("LosePanel"));
      EXPECT_EQ(under.back()->Owner().name, obstacle) << "the way led into another obstacle first";
      break;
    }
    EXPECT_TRUE(desk.game.Shown("LosePanel"));
    EXPECT_EQ(desk.Line().PositionCount(), 0);
    EXPECT_FALSE(desk.game.FlagStored(kLevel));
  }
}

// A press that does not land on the plug starts nothing: the finger may cross every obstacle,
// even the phone, and lift again, and the game waits on.
TEST_F(ChargeThePhoneTest, ADragNotStartedOnThePlugStartsNothingAndLosesNothing) {
  const std::vector<std::string> startsOn = {"Mat", "Cat", "Phone", "Charger"};
  for (const std::string& start : startsOn) {
    SCOPED_TRACE(start);
    const Vec2 from = start == "Mat" ? Vec2(0.2f, -2.8f) : At(start);
    Press(from);
    for (const char* obstacle : kObstacles) Move(At(obstacle));
    Move(At("Phone"));
    Move(At("Plug"));  // over the plug, but not pressed on it
    Release(At("Plug"));
    game.Game().StepFrames(2);
    EXPECT_TRUE(Playing());
    EXPECT_TRUE(DeskShown());
    EXPECT_FALSE(Minigame().isPlaying);
    EXPECT_TRUE(Piece("Plug").ActiveSelf());
    EXPECT_EQ(Line().PositionCount(), 0);
    EXPECT_FALSE(game.Shown("LosePanel"));
    EXPECT_FALSE(game.Shown("WinPanel2"));
  }
  DrawToThePhone();
  EXPECT_TRUE(game.Shown("WinPanel2")) << "and the plug still works afterwards";
}

TEST_F(ChargeThePhoneTest, TheCableFollowsTheFingerEveryFrame) {
  const std::vector<Vec2> route = Route();
  Press(At("Plug"));
  // The press's own frame takes the first point, which stands for the start.
  ASSERT_EQ(Line().PositionCount(), 1);
  EXPECT_EQ(Line().GetPosition(0), Minigame().startTr->LocalPosition());
  for (int frame = 1; frame <= 30; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const Vec2 screen = ToScreen(route[static_cast<std::size_t>(frame)]);
    game.Game().Move(screen);
    ASSERT_EQ(Line().PositionCount(), frame + 1) << "a point every frame the finger moved";
    const Vec3 tip = Line().GetPosition(frame);
    EXPECT_NEAR(glm::distance(tip, Finger(screen)), 0.0f, 1e-5f) << "the cable ends under the finger";
    const engine::Transform& head = Piece("CableHead").GetTransform();
    const Vec3 headTip = head.Position() + head.Rotation() * Vec3(Minigame().headReach, 0, 0);
    EXPECT_NEAR(glm::distance(Vec2(headTip), Vec2(tip)), 0.0f, 1e-4f) << "the connector held under the finger";
  }
}

// The cable's points: a new one only farther than 0.001 from the last; the first always the start
// point; positions already written to the line are never rewritten.
TEST_F(ChargeThePhoneTest, ThePointRulesOfTheCable) {
  Press(At("Plug"));
  const Vec2 plug = ToScreen(At("Plug"));
  const float pxPerUnit = ToScreen({1, 0}).x - ToScreen({0, 0}).x;
  struct Step {
    const char* what;
    float dx;  // scene units from the plug, along x
    int added;
  };
  const Step steps[] = {{"held still", 0, 0},
                        {"0.0005 away", 0.0005f, 0},
                        {"0.0009 away, still within 0.001 of the last point", 0.0009f, 0},
                        {"0.002 away", 0.002f, 1},
                        {"0.0025: within 0.001 of the last point", 0.0025f, 0},
                        {"0.1 away", 0.1f, 1}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const std::size_t before = Minigame().linePoints.size();
    if (step.dx == 0) {
      game.Game().StepFrames(90);  // no events: the finger rests where it is
    } else {
      game.Game().Move(plug + Vec2(step.dx * pxPerUnit, 0));
    }
    EXPECT_EQ(Minigame().linePoints.size(), before + static_cast<std::size_t>(step.added));
    EXPECT_EQ(Line().PositionCount(), static_cast<int>(Minigame().linePoints.size()));
  }
  const Vec3 start = Minigame().startTr->LocalPosition();
  EXPECT_EQ(Minigame().linePoints.front(), start) << "the finger's first point was replaced by the start";
  // The start moves (the scene could): the list follows, the line keeps what it was given.
  Minigame().startTr->SetLocalPosition(start + Vec3(0.3f, 0, 0));
  game.Game().Move(plug + Vec2(0.2f * pxPerUnit, 0));
  EXPECT_EQ(Minigame().linePoints.front(), start + Vec3(0.3f, 0, 0));
  EXPECT_EQ(Line().GetPosition(0), start);
  EXPECT_EQ(Line().width, 0.2f);
}

// A press and its release that come in one frame: on the plug it is a lift like any other and
// ends the attempt, instead of leaving a live cable that no finger holds.
TEST(ChargeThePhoneOneFrame, APressReleasedInItsOwnFrameEndsTheAttempt) {
  struct Case {
    const char* on;
    bool loses;
  };
  for (const Case c : {Case{"Plug", true}, Case{"Mug", false}, Case{"Phone", false}}) {
    SCOPED_TRACE(c.on);
    ChargeThePhone desk;
    auto& runtime = desk.game.Game().GetRuntime();
    const Vec2 screen = desk.ToScreen(desk.At(c.on));
    runtime.Inject(engine::input::InputEvent::PointerDown(screen, 0));
    runtime.Inject(engine::input::InputEvent::PointerUp(screen, 0));
    desk.game.Game().StepFrames(1);
    desk.game.Game().StepFrames(2);
    EXPECT_EQ(desk.game.Shown("LosePanel"), c.loses);
    EXPECT_EQ(desk.Playing(), !c.loses);
    EXPECT_FALSE(desk.Minigame().isPlaying) << "no cable is left live";
    EXPECT_TRUE(desk.Piece("Plug").ActiveSelf());
    EXPECT_EQ(desk.Line().PositionCount(), 0);
  }
}

TEST_F(ChargeThePhoneTest, AFingerThatReachesThePhoneWithinAFewFramesStillWins) {
  const std::vector<Vec2> route = Route();
  // Every twelfth point of the way (0.6 apart), each a point clear of the obstacles.
  std::vector<Vec2> quick;
  for (std::size_t i = 11; i + 1 < route.size(); i += 12) quick.push_back(route[i]);
  quick.push_back(route.back());
  ASSERT_LT(quick.size(), 30u);
  Press(At("Plug"));
  EXPECT_EQ(Follow(quick), quick.size());
  EXPECT_TRUE(game.Shown("WinPanel2"));
  EXPECT_TRUE(game.FlagStored(kLevel));
}

// One outcome a run: once the run is won or lost, the other outcome, should anything still ask
// for it, changes nothing.
TEST(ChargeThePhoneOutcome, AfterTheFirstOutcomeTheOtherChangesNothing) {
  {
    ChargeThePhone won;
    won.DrawToThePhone();
    ASSERT_TRUE(won.game.Shown("WinPanel2"));
    won.Minigame().Lose();
    EXPECT_TRUE(won.game.Shown("WinPanel2"));
    EXPECT_FALSE(won.game.Shown("LosePanel"));
    EXPECT_TRUE(won.game.FlagStored(kLevel));
    won.Release(won.At("Phone"));
    won.game.ContinueIntoTheConversation(kLevel);
  }
  {
    ChargeThePhone lost;
    lost.Press(lost.At("Plug"));
    lost.Release(lost.At("Plug"));
    ASSERT_TRUE(lost.game.Shown("LosePanel"));
    lost.Minigame().isPlaying = true;  // as if the phone heard a pointer after all
    lost.Minigame().Win();
    EXPECT_FALSE(lost.game.Shown("WinPanel2"));
    EXPECT_TRUE(lost.game.Shown("LosePanel"));
    EXPECT_FALSE(lost.game.FlagStored(kLevel)) << "a lost run never sets the flag";
  }
}

TEST_F(ChargeThePhoneTest, ASkipGrantedMidCableHidesTheDeskAndTheLaterLiftLosesNothing) {
  game.LoadRewardedAd();
  const std::vector<Vec2> route = Route();
  Press(At("Plug"));
  Follow({route.begin(), route.begin() + 20});
  // A second finger on the skip control; the first stays on the desk.
  game.Game().Tap(game.Game().CanvasToScreen(MinigameGame::Centre(game.At("ChargeThePhone/SkipButton"))), 1);
  auto rewarded = game.Game().Ads().PendingRewarded();
  ASSERT_NE(rewarded, nullptr);
  rewarded->EarnReward();
  rewarded->Close();
  game.Game().StepFrames(2);
  EXPECT_FALSE(DeskShown());
  ASSERT_TRUE(game.Shown("GamePlayPanel"));
  Release(route[19]);
  game.Game().StepFrames(5);
  EXPECT_FALSE(game.Shown("LosePanel"));
  EXPECT_TRUE(game.FlagStored(kLevel));
}

// A replay after a win (practice) starts at rest: the cable the win left out is put away, so the
// finger already lifted does not lose the new run at once.
TEST_F(ChargeThePhoneTest, PracticeWritesNothingAndAReplayAfterAWinStartsAtRest) {
  game.Manager().HideEverything();
  game.Store().SetInt("Follower", 40);
  game.Practise("chargethephone");
  ASSERT_TRUE(Playing());
  ASSERT_TRUE(DeskShown());
  EXPECT_TRUE(game.Run().Practice());
  DrawToThePhone();
  EXPECT_TRUE(game.Shown("PracticeResult"));
  EXPECT_FALSE(DeskShown());
  Release(At("Phone"));
  game.Practise("chargethephone");
  game.Game().StepFrames(5);
  EXPECT_TRUE(Playing()) << "the replay waits for the plug";
  EXPECT_TRUE(Piece("Plug").ActiveSelf());
  EXPECT_EQ(Line().PositionCount(), 0);
  DrawToThePhone();
  EXPECT_TRUE(game.Shown("PracticeResult"));
  EXPECT_FALSE(game.FlagStored(kLevel));
  EXPECT_EQ(game.Store().GetInt("Follower", 0), 40);
  EXPECT_EQ(game.Store().GetInt("Level", 0), kLevel);
}

TEST_F(ChargeThePhoneTest, TheDumpListsThePiecesAndTheCable) {
  Press(At("Plug"));
  const std::vector<Vec2> route = Route();
  Follow({route.begin(), route.begin() + 10});
  const nlohmann::json dump = game::minigames::DescribeRunningMinigame();
  EXPECT_EQ(dump["class"], "Minigame_ChargeThePhone");
  EXPECT_EQ(dump["phase"], "drawing");
  EXPECT_EQ(dump["cable"].size(), 11u);
  std::map<std::string, nlohmann::json> pieces;
  for (const auto& t : dump["touch"]) pieces[t["name"]] = t;
  EXPECT_EQ(pieces.at("Plug")["kind"], "plug");
  EXPECT_EQ(pieces.at("Phone")["kind"], "phone");
  for (const char* obstacle : kObstacles) EXPECT_EQ(pieces.at(obstacle)["kind"], "obstacle") << obstacle;
  // The phone's rectangle holds its centre, in main-canvas units.
  const auto& phone = pieces.at("Phone");
  const float x = phone["canvas"]["x"];
  const float y = phone["canvas"]["y"];
  EXPECT_GT(x, static_cast<float>(phone["rect"]["x"]));
  EXPECT_LT(x, static_cast<float>(phone["rect"]["x"]) + static_cast<float>(phone["rect"]["width"]));
  EXPECT_GT(y, static_cast<float>(phone["rect"]["y"]));
  EXPECT_LT(y, static_cast<float>(phone["rect"]["y"]) + static_cast<float>(phone["rect"]["height"]));
}

// The same seed and the same drags give the same bodies and the same dump, byte for byte.
TEST(ChargeThePhoneReplay, TheSameScriptTwiceGivesTheSameStateAndDump) {
  const auto play = [] {
    ChargeThePhone desk({.level = kLevel, .seed = 77});
    std::vector<std::string> dumps;
    std::vector<std::uint64_t> hashes;
    const std::vector<Vec2> route = desk.Route();
    const auto note = [&] {
      dumps.push_back(game::minigames::DescribeRunningMinigame().dump());
      hashes.push_back(engine::physics2d::World::Of(desk.Scene()).StateHash());
    };
    note();
    desk.Press(desk.At("Plug"));
    desk.Follow({route.begin(), route.begin() + 60});
    note();
    desk.Move(desk.At("Cat"));  // lost
    desk.Release(desk.At("Cat"));
    desk.game.Tap("LosePanel/Card/TryAgainButton");
    note();
    desk.Press(desk.At("Plug"));
    desk.Follow({route.begin(), route.end() - 3});
    note();
    return std::pair{dumps, hashes};
  };
  const auto first = play();
  const auto second = play();
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
  EXPECT_NE(first.first[1], first.first[2]) << "the dumps saw the cable";
}

}  // namespace
