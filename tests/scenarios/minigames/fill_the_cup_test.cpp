// Fill the cup (levels 10 and 14): emojis held up by pins over a cup. Pulled in the right order,
// every grey emoji is touched by a coloured one before it lands and the cup fills; a grey one in
// the cup loses. Both instances are played through real drags of their pins; the rules' edge
// cases are set up by placing frozen pieces by hand.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/fill_the_cup/emoji.h"
#include "game/minigames/fill_the_cup/key.h"
#include "game/minigames/fill_the_cup/minigame_fill_the_cup.h"
#include "game/minigames/minigame_report.h"
#include "tests/scenarios/minigames/minigame_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::physics2d::Rigidbody2D;
using game::minigames::Emoji;
using game::minigames::Key;
using game::minigames::Minigame_FillTheCup;
using minigametest::MinigameGame;

// Drives the pin-pulling minigame in a complete running game and checks which panel its outcome
// leads to. FillTheCup is the shared driver: it starts the game at an instance's level, finds
// pieces and pins by scene name, turns scene positions into screen points and drags the pins with
// them. The parameterised tests go from pin pulls to the win or lose panel, while the frozen-piece
// tests take motion away and place emojis by hand, so that a single frame decides a rule. The
// remaining tests cover Play, the restart control, leaving a run, and a scripted run that must
// repeat exactly. Where a test loops over cases, it builds a new driver for each, so no case
// inherits another's state.
constexpr double kFrame = 1.0 / 60;
/// Scene units per second below which a piece counts as at rest.
constexpr float kAtRest = 0.05f;

/// One instance: its level, its name (screen root, pieces' holder, slot), the orders of pins
/// that win and the pins that, pulled first, drop grey into the cup.
struct Instance {
  int level;
  const char* name;
  // Complete orders, one per inner list. The detailed test plays just the first, the pull-style
  // test plays them all and reads order[1] for its trace, so an order needs at least two pins.
  std::vector<std::vector<const char*>> winningOrders;
  std::vector<const char*> wrongFirstPins;
};
const Instance kLevel10{10, "FillTheCup2", {{"PinTop", "PinBottom"}}, {"PinBottom"}};
// PinChamber has to come out first. After it the other two may follow in either order, and either
// of those two pulled first is a loss.
const Instance kLevel14{14,
                        "FillTheCup",
                        {{"PinChamber", "PinLeft", "PinRight"}, {"PinChamber", "PinRight", "PinLeft"}},
                        {"PinLeft", "PinRight"}};
// Holds copies of the two instances, so it must stay below them: globals in one source file are
// initialised in the order they are defined.
const Instance kInstances[] = {kLevel10, kLevel14};
// GoogleTest finds this by argument-dependent lookup and prints the parameter with it. Without it
// a failure would show the struct's raw bytes.
void PrintTo(const Instance& instance, std::ostream* os) { *os << "level " << instance.level; }

/// How a player pulls a pin: how far, over how many frames, and how long they wait after.
struct PullStyle {
  const char* name;
  float distance;
  // One pointer move per frame, so distance / steps is the finger's speed: the flick covers 0.2
  // units a frame, the slow pull 0.035.
  int steps;
  // Seconds stepped after each pull, the last one included.
  double wait;
};

// One game with the minigame on screen, plus lookups and gestures. The lookups go back to the
// scene on every call, so they reflect its present state. The TEST suites below carry the same
// name without a clash, because GoogleTest builds its class names from suite and test name
// together.
class FillTheCup {
 public:
  // The instance's level replaces whatever level def carries, while other options, such as the
  // seed, pass through. The body runs once game is built, which Emojis() depends on, and before
  // the test itself steps a frame.
  explicit FillTheCup(const Instance& instance, minigametest::MinigameGameDef def = {})
      : instance_(instance), game(WithLevel(std::move(def), instance.level)) {
    // Local positions, because the replay tests compare them with LocalPosition() later.
    for (const Emoji* e : Emojis()) start_.push_back(e->GetTransform().LocalPosition());
  }

  // An unchecked cast: it holds because both slots that Slot() can return carry this minigame
  // class.
  Minigame_FillTheCup& Minigame() { return static_cast<Minigame_FillTheCup&>(*Slot().minigame); }
  // The slot ending in 2 belongs to level 10, the lower of the two levels. Any other level gets
  // the plain slot.
  game::flow::MinigameSlot& Slot() {
    return instance_.level == 10 ? game.Manager().minigame_FillTheCup2 : game.Manager().minigame_FillTheCup;
  }
  // The pieces' holder sits under SceneObjects, apart from the screen root of the same name that
  // Playing() asks about. That is why the tests check both when a run ends.
  engine::SceneObject& Stuffs() { return *game.Game().Get(std::string("SceneObjects/") + instance_.name); }
  engine::SceneObject& Pin(const std::string& name) { return *Stuffs().Find(name); }
  // Built anew on each call, in the order of the minigame's own array. An index into this list is
  // therefore the same emoji as in Place() and Start().
  std::vector<Emoji*> Emojis() {
    std::vector<Emoji*> out;
    for (const auto& e : Minigame().emoji) out.push_back(e->GetComponent<Emoji>());
    return out;
  }
  /// Where each emoji was when the run began (the scene's layout).
  [[nodiscard]] const std::vector<Vec3>& Start() const { return start_; }
  // Counts by the present type, so the number of grey ones drops as they are touched.
  int Count(int type) {
    int n = 0;
    for (const Emoji* e : Emojis()) n += e->type == type ? 1 : 0;
    return n;
  }
  // Type plays no part here: a grey emoji in the cup counts as well, so a true result does not by
  // itself mean a win.
  bool AllInCup() {
    for (const Emoji* e : Emojis()) {
      if (!Minigame().InCup(e->GetTransform().Position())) return false;
    }
    return true;
  }
  // Looks at the type an emoji has now. One that started grey and was coloured on its way down
  // does not count.
  bool GreyInCup() {
    for (const Emoji* e : Emojis()) {
      if (e->type == Emoji::kGrey && Minigame().InCup(e->GetTransform().Position())) return true;
    }
    return false;
  }
  bool Playing() { return game.Shown(instance_.name); }
  // True for any end of a run, in normal play or practice. Waiting on this instead of on the win
  // panel makes a test stop at a loss too, rather than run into its timeout.
  bool Outcome() { return game.Shown("WinPanel2") || game.Shown("LosePanel") || game.Shown("PracticeResult"); }

  Vec2 ToScreen(Vec3 world) {
    const Vec3 p = engine::render::Camera::Main(game.Game().GetScene())->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  /// A drag of the pin's handle by `distance` scene units along +X, in `steps` frames, released.
  void Pull(const std::string& name, float distance = 0.8f, int steps = 10) {
    // Read once, before the press. The targets below are measured from this point, so a pin that
    // moves under the finger does not shift them.
    const Vec3 start = Pin(name).GetTransform().Position();
    game.Game().Press(ToScreen(start));
    for (int i = 1; i <= steps; ++i) {
      // With the defaults, 0.8 units in 10 steps, the finger advances 0.08 a frame. The last step
      // lands on the full distance, so the release below adds no movement.
      game.Game().Move(ToScreen(start + Vec3(distance * static_cast<float>(i) / static_cast<float>(steps), 0, 0)));
    }
    game.Game().Release(ToScreen(start + Vec3(distance, 0, 0)));
  }
  /// Every piece (nearly) at rest, or false after `seconds`: pieces on a flat floor may roll
  /// on slowly for a while.
  bool Settle(double seconds = 4) {
    // The limit is given in frames: the default 4 seconds become 240.
    return game.Game().StepUntil(
        [&] {
          for (const auto& e : Minigame().emoji) {
            // One piece above the limit is enough to go on waiting. Spin is not looked at, so a
            // piece turning on the spot counts as at rest.
            if (glm::length(e->GetComponent<Rigidbody2D>()->Velocity()) > kAtRest) return false;
          }
          return true;
        },
        static_cast<int>(seconds * 60));
  }

  /// Pieces that stay wherever the test puts them: static bodies still follow their objects.
  void Freeze() {
    // Takes away gravity and pushes from contacts, while the minigame goes on applying its rules
    // to the positions each frame.
    for (const auto& e : Minigame().emoji)
      e->GetComponent<Rigidbody2D>()->SetBodyType(engine::physics2d::BodyType::Static);
  }
  void Place(std::size_t emoji, Vec2 world) {
    Minigame().emoji[emoji]->GetTransform().SetPosition({world.x, world.y, 0});
  }
  /// The k-th of 15 places in the level-10 cup, 0.3 apart (none touching).
  static Vec2 CupSlot(std::size_t k) {
    // For k = 7 the column is 2 and the row 1, which gives (0, -2.6). The spacing of 0.3 is above
    // the touch distance of 0.26, so neighbours pass on no colour.
    return {-0.6f + 0.3f * static_cast<float>(k % 5), -2.3f - 0.3f * static_cast<float>(k / 5)};
  }

  // Held by reference, so the Instance must outlive this object. The file's constants and
  // GetParam() both do.
  const Instance& instance_;
  MinigameGame game;

 private:
  // Works on its own copy of def, so that the level can be set before the game member is
  // constructed from it.
  static minigametest::MinigameGameDef WithLevel(minigametest::MinigameGameDef def, int level) {
    def.level = level;
    return def;
  }
  std::vector<Vec3> start_;
};

class FillTheCupLevels : public ::testing::TestWithParam<Instance> {};

TEST_P(FillTheCupLevels, PinsPulledInTheRightOrderColourEveryGreyOneAndFillTheCup) {
  FillTheCup cup(GetParam());
  ASSERT_TRUE(cup.Playing());
  ASSERT_TRUE(cup.Stuffs().ActiveInHierarchy());
  EXPECT_GT(cup.Count(Emoji::kGrey), 0);
  EXPECT_GT(cup.Count(Emoji::kColoured), 0);
  // Gives the pieces half a second to come to rest on the pins before the first pull.
  cup.game.Game().StepSeconds(0.5);
  const std::vector<const char*>& pins = GetParam().winningOrders.front();
  for (std::size_t i = 0; i < pins.size(); ++i) {
    SCOPED_TRACE(pins[i]);
    cup.Pull(pins[i]);
    EXPECT_TRUE(cup.Pin(pins[i]).GetComponent<Key>()->Released());
    // After the last pin there is no waiting for rest: the pieces are falling into the cup, and
    // the frame in which the last one enters has to be caught below to time the win.
    if (i + 1 < pins.size()) {
      ASSERT_TRUE(cup.Settle());
    }
    EXPECT_FALSE(cup.GreyInCup());
  }
  EXPECT_EQ(cup.Count(Emoji::kGrey), 0) << "every grey one was touched before the last pin";
  ASSERT_TRUE(cup.game.Game().StepUntil([&] { return cup.AllInCup(); }, 300));
  EXPECT_TRUE(cup.Minigame().Won());
  EXPECT_FALSE(cup.Minigame().Lost());
  // Taken in the very frame in which the last emoji entered, since StepUntil stops there.
  const double filled = cup.game.Game().Time();
  ASSERT_TRUE(cup.game.Game().StepUntil([&] { return cup.game.Shown("WinPanel2"); }, 200));
  // A tolerance of 1.5 frames, 25 ms, because both moments are seen only at whole frames.
  EXPECT_NEAR(cup.game.Game().Time() - filled, 2.0, 1.5 * kFrame) << "the win shows 2 s after the cup filled";
  EXPECT_FALSE(cup.Playing());
  EXPECT_FALSE(cup.Stuffs().ActiveSelf()) << "the pieces go with the minigame";
  cup.game.ContinueIntoTheConversation(GetParam().level);
  // Longer than the 2 s delay, so a second win started by pieces still lying in the cup would have
  // shown by now.
  cup.game.Game().StepSeconds(3);
  EXPECT_FALSE(cup.game.Shown("WinPanel2")) << "the win is shown once";
  EXPECT_TRUE(cup.game.Shown("GamePlayPanel"));
}

// Plays each winning order in each style: three games on level 10 and six on level 14. The
// shortest wait, 0.3 s, means the next pin may come out while pieces are still moving.
TEST_P(FillTheCupLevels, TheRightOrdersWinHoweverThePinsArePulled) {
  const PullStyle styles[] = {
      {"a flick, no pause", 0.6f, 3, 0.3},
      {"a steady pull", 0.8f, 10, 1.0},
      {"a slow long pull, waiting for the pieces", 1.4f, 40, 2.5},
  };
  for (const auto& order : GetParam().winningOrders) {
    for (const PullStyle& style : styles) {
      // The second pin is what tells level 14's two orders apart, as both begin with PinChamber.
      SCOPED_TRACE(std::string(order[1]) + " second, " + style.name);
      FillTheCup cup(GetParam());
      cup.game.Game().StepSeconds(0.3);
      for (const char* pin : order) {
        cup.Pull(pin, style.distance, style.steps);
        cup.game.Game().StepSeconds(style.wait);
      }
      // 600 frames are 10 s, enough for the last fall and the 2 s before the panel.
      ASSERT_TRUE(cup.game.Game().StepUntil([&] { return cup.Outcome(); }, 600));
      EXPECT_TRUE(cup.game.Shown("WinPanel2"));
      EXPECT_FALSE(cup.game.Shown("LosePanel"));
    }
  }
}

TEST_P(FillTheCupLevels, AWrongPinFirstDropsGreyIntoTheCupAndLoses2sLater) {
  for (const char* wrong : GetParam().wrongFirstPins) {
    SCOPED_TRACE(wrong);
    FillTheCup cup(GetParam());
    cup.game.Game().StepSeconds(0.5);
    cup.Pull(wrong);
    // Stops in the first frame with a grey emoji in the cup. The loss is timed from here, not from
    // the pull.
    ASSERT_TRUE(cup.game.Game().StepUntil([&] { return cup.GreyInCup(); }, 120));
    const double entered = cup.game.Game().Time();
    // The loss does not wait for the cup to fill.
    EXPECT_FALSE(cup.AllInCup()) << "others are still up";
    EXPECT_TRUE(cup.Minigame().Lost());
    ASSERT_TRUE(cup.game.Game().StepUntil([&] { return cup.game.Shown("LosePanel"); }, 200));
    EXPECT_NEAR(cup.game.Game().Time() - entered, 2.0, 1.5 * kFrame);
    EXPECT_FALSE(cup.Playing());
    EXPECT_FALSE(cup.Stuffs().ActiveSelf()) << "the pieces go with the minigame";
    // Leaves time for a late win to appear after the loss, and for a flag to be stored if one were
    // going to be.
    cup.game.Game().StepSeconds(3);
    EXPECT_FALSE(cup.game.Shown("WinPanel2"));
    EXPECT_FALSE(cup.game.FlagStored(GetParam().level));
  }
}

INSTANTIATE_TEST_SUITE_P(BothLevels, FillTheCupLevels, ::testing::ValuesIn(kInstances),
                         [](const ::testing::TestParamInfo<Instance>& param) {
                           // Names the cases Level10 and Level14. GoogleTest requires these names
                           // to be unique and made of letters, digits or underscores.
                           return "Level" + std::to_string(param.param.level);
                         });

// ---- The rules, on frozen pieces --------------------------------------------------------------

TEST(FillTheCup, CentresAtMostTheTouchDistanceApartTouchAndColourPassesAlongAChainInOneFrame) {
  struct Case {
    const char* name;
    std::vector<std::pair<Vec2, int>> pieces;  // emojis 0.. placed so; the rest far apart, coloured
    std::vector<int> expected;                 // the placed pieces' types one frame later
  };
  const float d = Minigame_FillTheCup::kTouchDistance;
  // The limit itself counts as touching, and 0.0001 beyond it does not. Two grey emojis leave each
  // other grey. In the chain the outer two are 0.5 apart, too far to touch, so the third can get
  // its colour only through the second, within the same frame.
  const Case cases[] = {
      {"exactly 0.26 apart", {{{0, 0}, Emoji::kColoured}, {{d, 0}, Emoji::kGrey}}, {0, 0}},
      {"a grey first, then a coloured one", {{{0, 0}, Emoji::kGrey}, {{0, d}, Emoji::kColoured}}, {0, 0}},
      {"just over 0.26 apart", {{{0, 0}, Emoji::kColoured}, {{d + 1e-4f, 0}, Emoji::kGrey}}, {0, 1}},
      {"two grey ones touching", {{{0, 0}, Emoji::kGrey}, {{0.1f, 0}, Emoji::kGrey}}, {1, 1}},
      {"a chain in array order",
       {{{0, 0}, Emoji::kColoured}, {{0.25f, 0}, Emoji::kGrey}, {{0.5f, 0}, Emoji::kGrey}},
       {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillTheCup cup(kLevel10);
    cup.Freeze();
    const std::size_t n = cup.Emojis().size();
    for (std::size_t i = 0; i < n; ++i) {
      Emoji& e = *cup.Emojis()[i];
      if (i < c.pieces.size()) {
        // Raised by 1, which puts the placed pieces at y = 1 to 1.26. The others start at y = 2,
        // well outside the touch distance.
        cup.Place(i, c.pieces[i].first + Vec2(0, 1));
        e.type = c.pieces[i].second;
      } else {
        // A grid of 12 columns, 0.4 apart, so these do not touch each other either. Emoji 13 goes
        // to column 1, row 1: (-2.1, 2.4).
        cup.Place(i, {-2.5f + 0.4f * static_cast<float>(i % 12), 2.0f + 0.4f * static_cast<float>(i / 12)});
        e.type = Emoji::kColoured;
      }
      // Brings the tint into line with the type set by hand, because the tint is compared below
      // along with the type.
      e.UpdateAppearence();
    }
    cup.game.Game().StepFrames(1);
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      const Emoji& e = *cup.Emojis()[i];
      EXPECT_EQ(e.type, c.expected[i]) << "emoji " << i;
      const auto tint = e.Renderer()->color;
      EXPECT_EQ(tint, c.expected[i] == Emoji::kColoured ? Emoji::kColouredTint : Emoji::kGreyTint) << "emoji " << i;
    }
  }
}

TEST(FillTheCup, AnEmojiIsInTheCupOnlyAtOrBelowTheRimAndBetweenItsInnerWalls) {
  // A separate game that is read only for the cup's bounds. The cases are built from these, so
  // they follow the scene's cup if it is moved or resized.
  FillTheCup probe(kLevel10);
  const Minigame_FillTheCup& m = probe.Minigame();
  const float x0 = (m.cupMinX + m.cupMaxX) / 2;
  struct Case {
    const char* name;
    Vec2 at;
    bool inCup;
  };
  // The rim's height and both wall lines belong to the cup. A thousandth above the rim is outside,
  // and being low enough does not help a piece that is beside the cup.
  const Case cases[] = {
      {"at the rim's height", {x0, m.max}, true},
      {"just above the rim", {x0, m.max + 1e-3f}, false},
      {"on the left inner wall's line", {m.cupMinX, m.max - 0.5f}, true},
      {"on the right inner wall's line", {m.cupMaxX, m.max - 0.5f}, true},
      {"below the rim beside the cup", {m.cupMaxX + 0.3f, m.max - 0.5f}, false},
      {"far below, off to the left", {m.cupMinX - 1.0f, m.max - 3.0f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillTheCup cup(kLevel10);
    cup.Freeze();
    // All emojis share one point, so they are all in or all out, and the position alone decides.
    // With every one coloured, no grey one can turn the case into a loss.
    for (std::size_t i = 0; i < cup.Emojis().size(); ++i) {
      cup.Place(i, c.at);
      cup.Emojis()[i]->type = Emoji::kColoured;
    }
    cup.game.Game().StepFrames(1);
    // The win is decided in this frame already, and the panel follows after the delay. That is why
    // the two are checked separately.
    EXPECT_EQ(cup.Minigame().Won(), c.inCup) << "every emoji there fills the cup, or does not";
    cup.game.Game().StepSeconds(2.5);
    EXPECT_EQ(cup.game.Shown("WinPanel2"), c.inCup);
  }
}

TEST(FillTheCup, AGreyOneInTheCupLosesEvenWhenTheRestFollowWithin2sAndNoWinIsShown) {
  FillTheCup cup(kLevel10);
  cup.Freeze();
  const std::vector<Emoji*> emojis = cup.Emojis();
  std::size_t grey = 0;
  while (emojis[grey]->type != Emoji::kGrey) ++grey;
  // Slot 0 goes to the grey one, and the others get slots 1 and up later. The slots are too far
  // apart for a touch, so it stays grey to the end.
  cup.Place(grey, FillTheCup::CupSlot(0));
  cup.game.Game().StepFrames(1);
  const double entered = cup.game.Game().Time();
  ASSERT_TRUE(cup.Minigame().Lost());
  // Well inside the 2 s delay, so the cup fills while the loss is still pending.
  cup.game.Game().StepSeconds(0.5);
  for (std::size_t i = 0, k = 1; i < emojis.size(); ++i) {
    if (i != grey) cup.Place(i, FillTheCup::CupSlot(k++));
  }
  cup.game.Game().StepFrames(1);
  ASSERT_TRUE(cup.AllInCup());
  EXPECT_EQ(emojis[grey]->type, Emoji::kGrey) << "it touches nobody";
  EXPECT_FALSE(cup.Minigame().Won()) << "the loss came first: one outcome per run";
  ASSERT_TRUE(cup.game.Game().StepUntil([&] { return cup.game.Shown("LosePanel"); }, 200));
  // Measured from the grey one's entry: filling the cup half a second later neither cancels nor
  // postpones the loss.
  EXPECT_NEAR(cup.game.Game().Time() - entered, 2.0, 1.5 * kFrame);
  EXPECT_FALSE(cup.Stuffs().ActiveSelf());
  cup.game.Game().StepSeconds(3);
  EXPECT_FALSE(cup.game.Shown("WinPanel2"));
  EXPECT_FALSE(cup.game.FlagStored(10));
}

// ---- Each Play ---------------------------------------------------------------------------------

TEST(FillTheCup, EveryPlayDrawsFreshPicturesFromTheEmojiPool) {
  FillTheCup cup(kLevel10);
  const std::vector<std::string>& pool = cup.game.Manager().emojis;
  ASSERT_GE(pool.size(), 8u);
  auto& sprites = cup.game.Game().GetScene().GetService<engine::render::SpriteRegistry>();
  for (const std::string& name : pool) {
    const engine::render::Sprite* sprite = sprites.Find(name);
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_GT(sprite->Width(), 0) << name;
  }
  // A snapshot of the sprite names by emoji index, so two draws can be compared as whole lists.
  const auto pictures = [&] {
    std::vector<std::string> out;
    for (const Emoji* e : cup.Emojis()) out.push_back(e->Renderer()->sprite);
    return out;
  };
  // Begins with the pictures of the run that is already on, so the first Play has something to
  // differ from.
  std::vector<std::vector<std::string>> draws{pictures()};
  std::set<std::string> seen;
  for (int play = 0; play < 4; ++play) {
    cup.Minigame().Play();
    draws.push_back(pictures());
    // Compared with the draw just before it, not with every earlier one.
    EXPECT_NE(draws.back(), draws[draws.size() - 2]) << "play " << play;
    for (const std::string& p : draws.back()) {
      EXPECT_NE(std::find(pool.begin(), pool.end(), p), pool.end()) << p;
      seen.insert(p);
    }
  }
  // Counts the four replays only, as the pictures of the first run are not put into seen.
  EXPECT_GT(seen.size(), pool.size() / 2) << "drawn from the whole pool";
}

TEST(FillTheCup, PlayRestoresEveryEmojisTypeMotionAndRotationSoAReplayIsTheSamePuzzle) {
  FillTheCup cup(kLevel10);
  cup.game.Game().StepSeconds(0.5);
  cup.Pull("PinTop");
  cup.game.Game().StepSeconds(0.6);
  // A quick pull, 0.2 units a frame, so the pieces are caught in mid-fall by the next lines.
  cup.Pull("PinBottom", 0.8f, 4);
  cup.game.Game().StepSeconds(0.3);  // falling, turning
  // With every grey emoji coloured and the pieces moving fast, there is a type and a motion for
  // Play to undo. Otherwise the checks below could pass without any reset.
  ASSERT_EQ(cup.Count(Emoji::kGrey), 0);
  float speed = 0;
  for (const auto& e : cup.Minigame().emoji)
    speed = std::max(speed, glm::length(e->GetComponent<Rigidbody2D>()->Velocity()));
  ASSERT_GT(speed, 1.0f);

  // No frame is stepped between Play and the checks, which is why positions and speeds can be
  // compared exactly.
  cup.Minigame().Play();
  const std::vector<Emoji*> emojis = cup.Emojis();
  for (std::size_t i = 0; i < emojis.size(); ++i) {
    SCOPED_TRACE("emoji " + std::to_string(i));
    const Emoji& e = *emojis[i];
    const auto* body = e.Owner().GetComponent<Rigidbody2D>();
    EXPECT_EQ(e.type, e.InitialType());
    EXPECT_EQ(e.Renderer()->color, e.type == Emoji::kColoured ? Emoji::kColouredTint : Emoji::kGreyTint);
    EXPECT_EQ(e.GetTransform().LocalPosition(), cup.Start()[i]);
    EXPECT_EQ(e.GetTransform().LocalEulerAngles(), Vec3(0, 0, 0));
    EXPECT_EQ(body->Velocity(), Vec2(0, 0));
    EXPECT_EQ(body->AngularVelocity(), 0.0f);
  }
  EXPECT_EQ(cup.Count(Emoji::kGrey), 7);
  for (const char* pin : {"PinTop", "PinBottom"}) {
    const Key& key = *cup.Pin(pin).GetComponent<Key>();
    EXPECT_EQ(cup.Pin(pin).GetTransform().LocalPosition(), key.OriginPos()) << pin;
    EXPECT_FALSE(key.Released());
  }
  // The replay plays as the first run did: the wrong pin first still loses.
  cup.game.Game().StepSeconds(0.5);
  cup.Pull("PinBottom");
  ASSERT_TRUE(cup.game.Game().StepUntil([&] { return cup.Outcome(); }, 400));
  EXPECT_TRUE(cup.game.Shown("LosePanel"));
}

// ---- Restart, skip and leaving --------------------------------------------------------------------

TEST(FillTheCup, TheRestartControlBringsARunWithAPieceKnockedOutOfTheCupBack) {
  FillTheCup cup(kLevel10);
  cup.game.Game().StepSeconds(0.5);
  cup.Pull("PinTop");
  ASSERT_TRUE(cup.Settle());
  // Emoji 0 now lies to the right of the cup, where InCup() is false even at the rim's height. The
  // cup cannot fill without it, so no win can come.
  cup.Place(0, {cup.Minigame().cupMaxX + 0.6f, cup.Minigame().max});  // knocked out beside the cup
  cup.Pull("PinBottom");
  cup.game.Game().StepSeconds(6);
  ASSERT_TRUE(cup.Playing()) << "no outcome: the run is stuck";
  EXPECT_FALSE(cup.Outcome());
  EXPECT_FALSE(cup.Minigame().InCup(cup.Emojis()[0]->GetTransform().Position()));

  // A real tap, which steps the world, so the position below is compared with a small tolerance
  // instead of exactly.
  cup.game.Tap("FillTheCup2/RestartButton");
  EXPECT_TRUE(cup.Playing());
  EXPECT_LT(glm::distance(cup.Emojis()[0]->GetTransform().LocalPosition(), cup.Start()[0]), 0.02f)
      << "back at its start (the release frame has stepped the world once)";
  EXPECT_EQ(cup.Count(Emoji::kGrey), 7);
  cup.game.Game().StepSeconds(0.5);
  cup.Pull("PinTop");
  ASSERT_TRUE(cup.Settle());
  cup.Pull("PinBottom");
  ASSERT_TRUE(cup.game.Game().StepUntil([&] { return cup.Outcome(); }, 400));
  cup.game.ContinueIntoTheConversation(10);
}

// Reaches an outcome, restarts halfway through its delay and then waits past the moment at which
// the panel would have come.
TEST(FillTheCup, ARestartDropsTheOutcomeItsRunHadPending) {
  struct Case {
    const char* name;
    std::vector<const char*> pins;
  };
  const Case cases[] = {{"a loss", {"PinBottom"}}, {"a win", {"PinTop", "PinBottom"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillTheCup cup(kLevel10);
    for (const char* pin : c.pins) {
      cup.game.Game().StepSeconds(0.5);
      cup.Pull(pin);
    }
    ASSERT_TRUE(cup.game.Game().StepUntil([&] { return cup.Minigame().Won() || cup.Minigame().Lost(); }, 300));
    // One second of the two has passed, so the outcome is decided but not yet shown.
    cup.game.Game().StepSeconds(1);
    cup.game.Tap("FillTheCup2/RestartButton");
    EXPECT_FALSE(cup.Minigame().Won());
    EXPECT_FALSE(cup.Minigame().Lost());
    // No pin is pulled after the restart, so a panel appearing now could come only from the
    // earlier run.
    cup.game.Game().StepSeconds(3);
    EXPECT_FALSE(cup.Outcome());
    EXPECT_TRUE(cup.Playing());
  }
}

TEST(FillTheCup, AWinStillPendingIsDroppedWhenTheRunIsSkippedOrLeft) {
  struct Case {
    const char* name;
    bool practice;
    // Leaves the run and checks the screen it leads to. The checks common to both ways follow in
    // the loop.
    std::function<void(FillTheCup&)> leave;
  };
  const Case cases[] = {
      {"a granted skip", false,
       [](FillTheCup& cup) {
         cup.game.Tap("FillTheCup2/SkipButton");
         auto rewarded = cup.game.Game().Ads().PendingRewarded();
         ASSERT_NE(rewarded, nullptr);
         // The reward is earned before the ad is closed, which makes this a granted skip.
         rewarded->EarnReward();
         rewarded->Close();
         cup.game.Game().StepFrames(2);
         EXPECT_TRUE(cup.game.Shown("GamePlayPanel"));
       }},
      {"leaving practice", true,
       [](FillTheCup& cup) {
         cup.game.Tap("PracticeBar");
         EXPECT_TRUE(cup.game.Shown("PracticePanel"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillTheCup cup(kLevel10);
    if (c.practice) {
      cup.game.Manager().HideEverything();
      cup.game.Practise("FillTheCup2");
      ASSERT_TRUE(cup.game.Run().Practice());
    } else {
      // Done before the run is played, so that an ad is ready when the skip button is tapped.
      cup.game.LoadRewardedAd();
    }
    cup.game.Game().StepSeconds(0.5);
    cup.Pull("PinTop");
    ASSERT_TRUE(cup.Settle());
    cup.Pull("PinBottom");
    // Won() turns true in the frame the cup fills, about 2 s before the panel, and leave() acts
    // within that gap.
    ASSERT_TRUE(cup.game.Game().StepUntil([&] { return cup.Minigame().Won(); }, 300));
    c.leave(cup);
    EXPECT_FALSE(cup.Playing());
    EXPECT_FALSE(cup.Stuffs().ActiveInHierarchy()) << "the pieces go with the minigame";
    cup.game.Game().StepSeconds(3);
    EXPECT_FALSE(cup.game.Shown("WinPanel2"));
    EXPECT_FALSE(cup.game.Shown("PracticeResult"));
    EXPECT_FALSE(cup.Stuffs().ActiveInHierarchy());
  }
}

// ---- A script's view ------------------------------------------------------------------------------

/// The same run twice: pins dragged from where the dump says they are, the bodies' state hash
/// and the dump sampled along the way.
std::vector<std::string> ScriptedRun(std::uint64_t seed) {
  FillTheCup cup(kLevel14, {.seed = seed});
  std::vector<std::string> samples;
  // The hash covers the physics state and the dump what a script can see, so a difference in
  // either shows up in the string.
  const auto sample = [&] {
    const auto hash = engine::physics2d::World::Of(cup.game.Game().GetScene()).StateHash();
    samples.push_back(std::to_string(hash) + " " + game::minigames::DescribeRunningMinigame().dump());
  };
  // Takes a fresh dump for each pull, so the drag starts from the pin's present canvas position.
  // The return after the drag means the failure line is reached only when no pin matches.
  const auto pull = [&](const std::string& name) {
    const nlohmann::json report = game::minigames::DescribeRunningMinigame();
    for (const auto& touch : report["touch"]) {
      if (touch["kind"] != "pin" || touch["name"] != name) continue;
      const Vec2 from{touch["canvas"]["x"].get<float>(), touch["canvas"]["y"].get<float>()};
      cup.game.Drag(from, from + Vec2(160, 0), 10);
      return;
    }
    ADD_FAILURE() << "no pin " << name << " in the dump";
  };
  cup.game.Game().StepSeconds(0.4);
  sample();
  pull("PinChamber");
  cup.game.Game().StepSeconds(0.8);
  sample();
  pull("PinRight");
  cup.game.Game().StepSeconds(0.5);
  sample();
  pull("PinLeft");
  cup.game.Game().StepSeconds(1.0);
  sample();
  EXPECT_TRUE(cup.Minigame().Won());
  return samples;
}

TEST(FillTheCup, AScriptedRunFromTheDumpIsTheSameEveryTime) {
  // The two runs follow one another with the same seed, each in its own game, so nothing but the
  // seed and the gestures can shape them.
  const std::vector<std::string> first = ScriptedRun(77);
  const std::vector<std::string> second = ScriptedRun(77);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "sample " << i;
  EXPECT_NE(first.front(), first.back()) << "the pieces moved";
}

TEST(FillTheCup, TheDumpListsTheCupEveryEmojiWithItsTypeAndEveryPin) {
  FillTheCup cup(kLevel14);
  const nlohmann::json report = game::minigames::DescribeRunningMinigame();
  EXPECT_EQ(report["class"], "Minigame_FillTheCup");
  EXPECT_EQ(report["name"], "FillTheCup");
  EXPECT_EQ(report["phase"], "pulling");
  EXPECT_EQ(report["cup"]["max"].get<float>(), cup.Minigame().max);
  ASSERT_EQ(report["emojis"].size(), cup.Emojis().size());
  int grey = 0;
  for (const auto& e : report["emojis"]) grey += e["type"].get<int>() == Emoji::kGrey ? 1 : 0;
  EXPECT_EQ(grey, cup.Count(Emoji::kGrey));
  std::vector<std::string> pins;
  for (const auto& touch : report["touch"]) {
    if (touch["kind"] == "pin") pins.push_back(touch["name"]);
  }
  // Compared as a list, so the order of the pins in the dump matters as well as their names.
  EXPECT_EQ(pins, (std::vector<std::string>{"PinChamber", "PinRight", "PinLeft"}));
  bool restart = false;
  for (const auto& touch : report["touch"]) restart = restart || touch["kind"] == "restart";
  EXPECT_TRUE(restart);
}

}  // namespace
