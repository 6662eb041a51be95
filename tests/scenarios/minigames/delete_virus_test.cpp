// Delete the virus (level 11): viruses on a floor are shot like a slingshot into a recycle bin;
// the second one in wins at once.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/world.h"
#include "engine/render/camera.h"
#include "engine/time/clock.h"
#include "game/minigames/delete_virus/minigame_deletevirus.h"
#include "game/minigames/delete_virus/virus.h"
#include "game/minigames/minigame_report.h"
#include "tests/scenarios/minigames/minigame_fixture.h"
#include "tests/scenarios/minigames/world_bursts.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::input::InputEvent;
using game::minigames::Minigame_Deletevirus;
using game::minigames::Virus;
using minigametest::MinigameGame;

constexpr int kLevel = 11;
constexpr float kStep = static_cast<float>(engine::Clock::kFixedDeltaTime);
constexpr float kDegreesPerRadian = 57.29577951308232f;
enum Piece { kGreen = 0, kPurple = 1, kPink = 2 };

class DeleteVirus {
 public:
  explicit DeleteVirus(minigametest::MinigameGameDef def = {.level = kLevel}) : game(std::move(def)) {
    game.Game().GetRuntime().AddFixedStep([this](double /*seconds*/) { ++steps; });
  }

  Minigame_Deletevirus& Minigame() { return *Minigame_Deletevirus::instance; }
  Virus& At(int piece) { return *Minigame().viruses.at(static_cast<std::size_t>(piece)); }
  engine::physics2d::Rigidbody2D& Body(int piece) { return *At(piece).Body(); }
  [[nodiscard]] Vec2 Where(int piece) {
    const Vec3 p = At(piece).GetTransform().Position();
    return {p.x, p.y};
  }
  engine::SceneObject& Stuffs() { return *game.Game().Get("SceneObjects/Deletevirus"); }
  engine::SceneObject& Arrow() { return *Minigame().arrow; }
  engine::SceneObject& Bin() { return *Minigame().bin; }
  bool Playing() { return game.Shown("Deletevirus"); }
  engine::Scene& Scene() { return game.Game().GetScene(); }

  [[nodiscard]] Vec2 Screen(Vec2 world) {
    const Vec3 p = engine::render::Camera::Main(Scene())->WorldToScreenPoint({world.x, world.y, 0});
    return {p.x, p.y};
  }
  /// The launch speed of a full pull: the force over one fixed step, on the virus's mass.
  [[nodiscard]] float FullShotSpeed(int piece) { return Virus::kForce * kStep / Body(piece).Mass(); }

  /// A slingshot shot: a press on the virus, the finger pulled `pull` (world units) away over
  /// `moves` frames, the release where it stopped.
  void Shoot(int piece, Vec2 pull, int moves = 6) {
    const Vec2 from = Where(piece);
    game.Game().Press(Screen(from));
    for (int i = 1; i <= moves; ++i) game.Game().Move(Screen(from + pull * (static_cast<float>(i) / moves)));
    game.Game().Release(Screen(from + pull));
  }
  /// The pull that sends the virus along the low arc through the bin's centre at `strength`
  /// (1: a full pull) of a full shot's speed, with the angle turned by `turn` degrees.
  [[nodiscard]] Vec2 AimedPull(int piece, float strength = 1, float turn = 0) {
    const float g = -engine::physics2d::World::Of(Scene()).Gravity().y;
    const Vec3 bin = Bin().GetTransform().Position();
    const Vec2 d = Vec2(bin.x, bin.y) - Where(piece);
    const float v = FullShotSpeed(piece);
    const float dx = std::abs(d.x);
    const float root = std::sqrt(v * v * v * v - g * (g * dx * dx + 2 * d.y * v * v));
    float angle = std::atan2(v * v - root, g * dx);
    if (d.x < 0) angle = 3.14159265f - angle;
    angle += turn / kDegreesPerRadian;
    // Pulled the other way; past a full pull the force stays the same.
    const float length = strength >= 1 ? 1.3f : strength * Virus::kFullPull;
    return -length * Vec2(std::cos(angle), std::sin(angle));
  }
  /// Steps until `count` viruses are disposed of or the run ends, within `seconds`.
  bool WaitForDisposals(int count, double seconds = 3) {
    return game.Game().StepUntil([&] { return Minigame().count >= count || !Playing(); },
                                 static_cast<int>(seconds * 60));
  }

  MinigameGame game;
  int steps = 0;  // fixed steps run since the game was built
};

class DeleteVirusTest : public DeleteVirus, public ::testing::Test {};

TEST_F(DeleteVirusTest, TwoAimedSlingshotShotsDeleteTwoVirusesAndTheSecondWinsIntoTheConversation) {
  ASSERT_TRUE(Playing());
  EXPECT_TRUE(Stuffs().ActiveInHierarchy());
  EXPECT_FALSE(game.Shown("GamePlayPanel"));
  EXPECT_FALSE(Arrow().ActiveSelf());

  Shoot(kPink, AimedPull(kPink));
  ASSERT_TRUE(WaitForDisposals(1));
  EXPECT_EQ(Minigame().count, 1);
  EXPECT_FALSE(At(kPink).Owner().ActiveSelf()) << "a virus in the bin disappears";
  EXPECT_TRUE(Playing()) << "one is not enough";
  ASSERT_TRUE(Minigame().fx->ActiveInHierarchy());
  EXPECT_GT(Minigame().fx->GetComponent<engine::render::BurstEffect>()->LiveParticles(), 0u) << "with a burst";

  Shoot(kGreen, AimedPull(kGreen));
  ASSERT_TRUE(WaitForDisposals(2));
  // In the frame of the second disposal: everything of the minigame gone, the win screen up.
  EXPECT_EQ(Minigame().count, 2);
  EXPECT_FALSE(Playing());
  EXPECT_FALSE(Stuffs().ActiveSelf());
  EXPECT_TRUE(game.Shown("WinPanel2"));
  EXPECT_TRUE(At(kPurple).Owner().ActiveSelf()) << "the third virus was never needed";
  game.ContinueIntoTheConversation(kLevel);
}

TEST_F(DeleteVirusTest, CarelessShotsFallShortOrMissAndEndNothing) {
  struct Case {
    const char* name;
    int piece;
    float strength;
    float turn;  // degrees off the aimed angle
  };
  const Case cases[] = {{"half a pull, well aimed", kPink, 0.5f, 0},
                        {"three fifths of a pull, well aimed", kGreen, 0.6f, 0},
                        {"a full pull, 30 degrees too flat", kPurple, 1, -30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec2 pull = AimedPull(c.piece, c.strength, c.turn);
    Shoot(c.piece, pull);
    game.Game().StepFrames(2);  // the release's own frame may run no fixed step
    EXPECT_GT(glm::length(Body(c.piece).Velocity()), 1.0f) << "the shot went off";
    game.Game().StepSeconds(3);
    EXPECT_EQ(Minigame().count, 0);
    EXPECT_TRUE(At(c.piece).Owner().ActiveSelf());
    EXPECT_TRUE(Playing());
    game.Manager().minigame_deletevirus.play();
  }
}

TEST_F(DeleteVirusTest, WhileHeldTheArrowSitsOnTheVirusAndPointsAwayFromTheFinger) {
  struct Case {
    Vec2 pull;      // finger from the virus, world units
    float degrees;  // the arrow's rotation, 0..360
  };
  const Case cases[] = {{{-0.5f, -0.5f}, 45}, {{0.8f, 0}, 180}, {{0, 0.3f}, 270}, {{0.4f, -0.7f}, 119.74f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pull.x) + ", " + std::to_string(c.pull.y));
    const Vec2 at = Where(kPurple);
    game.Game().Press(Screen(at));
    EXPECT_TRUE(Arrow().ActiveSelf()) << "held from the press's own frame";
    game.Game().Move(Screen(at + c.pull));
    game.Game().StepFrames(3);  // held without moving: still shown, still aimed
    ASSERT_TRUE(Arrow().ActiveSelf());
    const Vec3 arrowAt = Arrow().GetTransform().LocalPosition();
    EXPECT_NEAR(arrowAt.x, at.x, 1e-4f);
    EXPECT_NEAR(arrowAt.y, at.y, 1e-4f);
    EXPECT_NEAR(At(kPurple).Direction().x, -c.pull.x, 2e-3f);
    EXPECT_NEAR(At(kPurple).Direction().y, -c.pull.y, 2e-3f);
    EXPECT_NEAR(Arrow().GetTransform().LocalEulerAngles().z, c.degrees, 0.2f);
    // Releasing with the finger still on the virus: a tiny nudge only, the arrow goes.
    game.Game().Move(Screen(at));
    game.Game().Release(Screen(at));
    EXPECT_FALSE(Arrow().ActiveSelf());
    game.Manager().minigame_deletevirus.play();
    game.Game().StepFrames(2);
  }
}

// The force acts over one fixed step: the virus leaves at force × step ÷ mass, less the
// gravity of the steps run since the release.
TEST_F(DeleteVirusTest, TheShotGrowsWithThePullUpToOneUnitAndNoFurther) {
  struct Case {
    float pull;
    float force;  // newtons
  };
  const Case cases[] = {{0.5f, 250}, {1, 500}, {3, 500}, {0.25f, 125}};
  const float g = -engine::physics2d::World::Of(Scene()).Gravity().y;
  const float angle = 120 / kDegreesPerRadian;  // up and to the left, pulled down and right
  const Vec2 aim(std::cos(angle), std::sin(angle));
  for (const Case& c : cases) {
    SCOPED_TRACE("pull " + std::to_string(c.pull));
    const Vec2 from = Where(kPink);
    game.Game().Press(Screen(from));
    game.Game().Move(Screen(from - aim * c.pull));
    game.Game().StepFrames(1);
    const int before = steps;
    game.Game().Release(Screen(from - aim * c.pull));
    if (steps == before) game.Game().StepFrames(1);
    const int since = steps - before;
    ASSERT_GE(since, 1);
    const Vec2 expected = aim * (c.force * kStep / Body(kPink).Mass()) - Vec2(0, g * kStep * since);
    const Vec2 v = Body(kPink).Velocity();
    EXPECT_NEAR(v.x, expected.x, 2e-3f);
    EXPECT_NEAR(v.y, expected.y, 2e-3f);
    game.Manager().minigame_deletevirus.play();
    game.Game().StepFrames(2);
  }
}

TEST_F(DeleteVirusTest, AReleaseInThePressFrameShootsWithTheLastAimWhichIsNoneForANewVirus) {
  const auto pressAndReleaseInOneFrame = [&](Vec2 world) {
    game.Game().GetRuntime().Inject(InputEvent::PointerDown(Screen(world)));
    game.Game().GetRuntime().Inject(InputEvent::PointerUp(Screen(world)));
    game.Game().StepFrames(1);
  };
  // Never held: (0, 0), no force at all.
  const Vec2 start = Where(kGreen);
  pressAndReleaseInOneFrame(start);
  EXPECT_FALSE(Arrow().ActiveSelf());
  game.Game().StepSeconds(1);
  EXPECT_EQ(Where(kGreen), start) << "a virus never aimed stays put";
  EXPECT_EQ(Body(kGreen).Velocity(), Vec2(0, 0));

  // Aimed before: a hop straight up; once it has landed and settled, a press and release in
  // one frame fires it again the same way, as hard.
  Shoot(kGreen, {0, -0.3f});
  const Vec2 aim = At(kGreen).Direction();
  ASSERT_NEAR(aim.y, 0.3f, 2e-3f);
  game.Game().StepFrames(10);
  ASSERT_GT(Where(kGreen).y, start.y + 0.2f) << "the hop";
  ASSERT_TRUE(game.Game().StepUntil([&] { return Body(kGreen).Velocity() == Vec2(0, 0); }, 600));
  const int before = steps;
  pressAndReleaseInOneFrame(Where(kGreen));
  if (steps == before) game.Game().StepFrames(1);
  EXPECT_EQ(At(kGreen).Direction(), aim);
  const float g = -engine::physics2d::World::Of(Scene()).Gravity().y;
  EXPECT_NEAR(Body(kGreen).Velocity().y,
              aim.y * Virus::kForce * kStep / Body(kGreen).Mass() - g * kStep * static_cast<float>(steps - before),
              2e-3f);
}

TEST_F(DeleteVirusTest, PlaySetsEveryVirusBackActiveStillAndUnaimed) {
  const Vec2 starts[] = {Where(kGreen), Where(kPurple), Where(kPink)};
  Shoot(kPink, AimedPull(kPink));
  ASSERT_TRUE(WaitForDisposals(1));
  Shoot(kGreen, {-0.8f, -0.2f});  // away to the right, spinning over the floor
  game.Game().StepFrames(12);
  ASSERT_GT(glm::length(Body(kGreen).Velocity()), 1.0f);
  ASSERT_NE(Body(kGreen).AngularVelocity(), 0.0f);
  game.Game().Press(Screen(Where(kPurple)));  // aimed, then let go without a shot
  game.Game().Move(Screen(Where(kPurple) + Vec2(0.2f, 0.1f)));
  game.Game().GetRuntime().Inject(InputEvent::PointerUp(Screen(Where(kPurple))));
  ASSERT_NE(At(kPurple).Direction(), Vec2(0, 0));

  game.Manager().minigame_deletevirus.play();
  EXPECT_EQ(Minigame().count, 0);
  EXPECT_FALSE(Arrow().ActiveSelf());
  EXPECT_FALSE(Minigame().fx->ActiveSelf()) << "the last burst does not replay";
  for (int piece : {kGreen, kPurple, kPink}) {
    SCOPED_TRACE(At(piece).Owner().name);
    EXPECT_TRUE(At(piece).Owner().ActiveSelf());
    EXPECT_EQ(Where(piece), starts[piece]);
    EXPECT_NEAR(At(piece).GetTransform().EulerAngles().z, 0.0f, 1e-4f);
    EXPECT_EQ(Body(piece).Velocity(), Vec2(0, 0));
    EXPECT_EQ(Body(piece).AngularVelocity(), 0.0f);
    EXPECT_EQ(At(piece).Direction(), Vec2(0, 0));
  }
  // The bodies went with their objects: a second later they still stand where they started.
  game.Game().StepSeconds(1);
  for (int piece : {kGreen, kPurple, kPink}) {
    EXPECT_NEAR(glm::length(Where(piece) - starts[piece]), 0.0f, 0.01f) << At(piece).Owner().name;
  }
  // And the count started again: one disposal does not win, two do.
  Shoot(kPink, AimedPull(kPink));
  ASSERT_TRUE(WaitForDisposals(1));
  EXPECT_TRUE(Playing());
  Shoot(kGreen, AimedPull(kGreen));
  ASSERT_TRUE(WaitForDisposals(2));
  EXPECT_FALSE(Playing());
  EXPECT_TRUE(game.Shown("WinPanel2"));
}

TEST_F(DeleteVirusTest, VirusesShotOffTheScreenEndNothingAndTheRestartControlSetsTheBoardUpAgain) {
  Shoot(kGreen, {1.3f, -0.4f});  // hard to the left, off the floor's end
  Shoot(kPink, {-1.3f, -0.4f});  // hard to the right
  game.Game().StepSeconds(4);
  for (int piece : {kGreen, kPink}) {
    EXPECT_LT(Where(piece).y, -6.0f) << At(piece).Owner().name << " fell off the screen";
  }
  EXPECT_EQ(Minigame().count, 0);
  EXPECT_TRUE(Playing()) << "stuck with one virus: no loss, no win";
  EXPECT_FALSE(game.Shown("WinPanel2"));
  EXPECT_FALSE(game.Shown("LosePanel"));

  game.Tap("Deletevirus/RestartButton");
  EXPECT_TRUE(Playing());
  EXPECT_FALSE(game.Run().OutcomeTaken());
  Shoot(kGreen, AimedPull(kGreen));
  ASSERT_TRUE(WaitForDisposals(1));
  Shoot(kPink, AimedPull(kPink));
  ASSERT_TRUE(WaitForDisposals(2));
  game.ContinueIntoTheConversation(kLevel);
}

TEST_F(DeleteVirusTest, AllThreeInTheBinInOneStepWinOnceWithTheSecondAndTheThirdStaysOut) {
  // Dropped into the zone together (a test shortcut: moving an object moves its body).
  const Vec3 bin = Bin().GetTransform().Position();
  for (int piece : {kGreen, kPurple, kPink}) {
    At(piece).GetTransform().SetPosition(bin + Vec3(0.3f * static_cast<float>(piece - 1), 0, 0));
  }
  ASSERT_TRUE(WaitForDisposals(2, 0.2));
  EXPECT_EQ(Minigame().count, 2);
  EXPECT_FALSE(Playing());
  EXPECT_FALSE(Stuffs().ActiveSelf());
  EXPECT_TRUE(game.Run().OutcomeTaken());
  EXPECT_TRUE(game.Shown("WinPanel2"));
  int left = 0;
  for (int piece : {kGreen, kPurple, kPink}) left += At(piece).Owner().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(left, 1) << "whichever came third was not counted once the run was won";
  game.Game().StepFrames(10);
  EXPECT_EQ(Minigame().count, 2);
  game.ContinueIntoTheConversation(kLevel);
}

TEST(DeleteVirus, TheFloorSpansTheVisibleWidthAtAnyAspectRatio) {
  struct Size {
    int width;
    int height;
  };
  const Size sizes[] = {{540, 960}, {1080, 1920}, {600, 800}, {1200, 1600}, {720, 1600}, {1536, 2048}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    DeleteVirus virus({.level = kLevel, .width = s.width, .height = s.height});
    virus.game.Game().StepFrames(2);
    const float halfWidth = 5.0f * static_cast<float>(s.width) / static_cast<float>(s.height);
    const engine::Transform& floor = virus.Minigame().sannha->GetTransform();
    EXPECT_NEAR(floor.LocalScale().x, 2 * halfWidth / Minigame_Deletevirus::kFloorWidth, 1e-4f);
    EXPECT_FLOAT_EQ(floor.LocalScale().y, 1.0f);
    // The floor underfoot reaches both edges of the screen, and no further.
    const auto* ground = virus.Minigame().sannha->Owner().GetComponent<engine::physics2d::Collider2D>();
    const float y = floor.Position().y;
    EXPECT_TRUE(ground->OverlapPoint({-halfWidth + 0.02f, y}));
    EXPECT_TRUE(ground->OverlapPoint({halfWidth - 0.02f, y}));
    EXPECT_FALSE(ground->OverlapPoint({halfWidth + 0.05f, y}));
  }
}

/// A fixed script: an aimed shot, a careless one, a held aim; the world and the dump after it.
struct Replay {
  std::uint64_t hash;
  std::string dump;
};
Replay PlayTheScript() {
  DeleteVirus virus({.level = kLevel, .seed = 77});
  virus.Shoot(kPink, virus.AimedPull(kPink));
  virus.game.Game().StepFrames(20);
  virus.Shoot(kPurple, {0.4f, -0.5f}, 9);
  virus.game.Game().StepFrames(45);
  virus.game.Game().Press(virus.Screen(virus.Where(kGreen)));
  virus.game.Game().Move(virus.Screen(virus.Where(kGreen) + Vec2(-0.2f, -0.6f)));
  virus.game.Game().StepFrames(5);
  EXPECT_EQ(virus.Minigame().count, 1) << "the script's aimed shot went in";
  return {engine::physics2d::World::Of(virus.Scene()).StateHash(), game::minigames::DescribeRunningMinigame().dump()};
}

TEST(DeleteVirus, TheSameScriptGivesTheSameWorldAndDumpTwice) {
  const Replay first = PlayTheScript();
  const Replay second = PlayTheScript();
  EXPECT_EQ(first.hash, second.hash);
  EXPECT_EQ(first.dump, second.dump);
  EXPECT_NE(first.dump.find("\"phase\":\"aiming\""), std::string::npos);
}

}  // namespace
