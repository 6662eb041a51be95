// Delete spam (level 8): the inbox played through real swipes on its rows, pressed on a row's
// body and dragged sideways in whole screen pixels, so that the offsets the rows add up are exact.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text.h"
#include "game/minigames/delete_spam/mail.h"
#include "tests/scenarios/minigames/minigame_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using game::minigames::Mail;
using minigametest::MinigameGame;

constexpr int kLevel = 8;
constexpr const char* kList = "Deletespam/Content/Inbox/List";
// The spam rows of the inbox, in list order, and a mail that is not spam.
const std::vector<std::string> kSpam{"PrizeClub", "Prince", "Rewards"};
constexpr const char* kRealMail = "Mom";

// Swipes on the rows of one game's inbox.
class Inbox {
 public:
  explicit Inbox(MinigameGame& game) : game_(game) {}

  SceneObject& Row(std::string_view name) { return game_.At(std::string(kList) + "/" + std::string(name)); }
  Mail& MailOf(std::string_view name) { return *Row(name).GetComponent<Mail>(); }
  float Height(std::string_view name) { return MailOf(name).rect->Size().y; }
  bool Listed(std::string_view name) { return Row(name).ActiveSelf(); }
  bool Playing() { return game_.Shown("Deletespam"); }

  /// Presses on the row's body (on the side the swipe leaves from) and drags it `dx` main-canvas
  /// units sideways, one move a frame of at most 50 units, without letting go. The press lands
  /// on a whole pixel and every move is a whole number of pixels when `dx` is.
  void Hold(std::string_view name, float dx) {
    const float pixelsPerUnit =
        (game_.Game().CanvasToScreen({540, 0}).x - game_.Game().CanvasToScreen({-540, 0}).x) / 1080.0f;
    const Vec2 start = MinigameGame::Centre(Row(name)) + Vec2(dx > 0 ? -400.0f : 400.0f, 0);
    const Vec2 screen = game_.Game().CanvasToScreen(start);
    pointer_ = {std::round(screen.x), std::round(screen.y)};
    game_.Game().Press(pointer_);
    const float total = dx * pixelsPerUnit;
    const float chunk = std::copysign(50.0f * pixelsPerUnit, dx);
    const Vec2 from = pointer_;
    for (int i = 1; std::abs(chunk * static_cast<float>(i)) < std::abs(total); ++i) {
      pointer_ = from + Vec2(chunk * static_cast<float>(i), 0);
      game_.Game().Move(pointer_);
    }
    pointer_ = from + Vec2(total, 0);
    game_.Game().Move(pointer_);
  }
  void Release() { game_.Game().Release(pointer_); }
  void Swipe(std::string_view name, float dx) {
    Hold(name, dx);
    Release();
  }

 private:
  MinigameGame& game_;
  Vec2 pointer_{0, 0};
};

/// Steps `seconds` of frames; false as soon as `screen` (a child of the main canvas) shows.
bool NeverShownFor(MinigameGame& game, std::string_view screen, double seconds) {
  for (double t = 0; t < seconds; t += 1.0 / 60) {
    game.Game().StepFrames(1);
    if (game.Shown(screen)) return false;
  }
  return true;
}

class DeleteSpam : public ::testing::Test {
 protected:
  explicit DeleteSpam(minigametest::MinigameGameDef def = {.level = kLevel}) : game(def), inbox(game) {}

  std::string Unread() {
    return game.At("Deletespam/Content/Inbox/Unread/Count").GetComponent<engine::ui::Text>()->text;
  }

  MinigameGame game;
  Inbox inbox;
};

TEST_F(DeleteSpam, LevelEightOpensWithEveryMailInPlaceAtFullHeight) {
  ASSERT_TRUE(inbox.Playing());
  EXPECT_FALSE(game.Shown("GamePlayPanel"));
  const SceneObject& list = game.At(kList);
  int spam = 0;
  for (std::size_t i = 0; i < list.ChildCount(); ++i) {
    SCOPED_TRACE(list.Child(i).name);
    const Mail* mail = list.Child(i).GetComponent<Mail>();
    ASSERT_NE(mail, nullptr);
    EXPECT_TRUE(list.Child(i).ActiveSelf());
    EXPECT_FLOAT_EQ(mail->Offset(), 0);
    EXPECT_FLOAT_EQ(mail->rect->Size().y, Mail::kFullHeight);
    if (mail->delete_) ++spam;
  }
  EXPECT_EQ(spam, static_cast<int>(kSpam.size()));
  EXPECT_EQ(Unread(), std::to_string(list.ChildCount()));
}

TEST_F(DeleteSpam, SwipingEverySpamMailAwayEitherWayWinsHalfASecondLaterAndLeadsIntoTheConversation) {
  float dx = 600;
  for (const std::string& spam : kSpam) {
    inbox.Swipe(spam, dx);
    EXPECT_FALSE(inbox.Listed(spam)) << spam;
    dx = -dx;
  }
  EXPECT_EQ(Unread(), "4");
  EXPECT_TRUE(inbox.Playing()) << "the win waits half a second";
  game.Game().StepSeconds(0.45);
  EXPECT_TRUE(inbox.Playing());
  EXPECT_FALSE(game.Shown("WinPanel2"));
  game.Game().StepSeconds(0.1);
  EXPECT_FALSE(inbox.Playing());
  EXPECT_FALSE(game.Shown("LosePanel"));
  game.ContinueIntoTheConversation(kLevel);
}

TEST_F(DeleteSpam, DeletingARealMailLosesHalfASecondLater) {
  inbox.Swipe(kRealMail, -600);
  EXPECT_FALSE(inbox.Listed(kRealMail));
  game.Game().StepSeconds(0.45);
  EXPECT_TRUE(inbox.Playing());
  EXPECT_FALSE(game.Shown("LosePanel"));
  game.Game().StepSeconds(0.1);
  EXPECT_FALSE(inbox.Playing());
  EXPECT_TRUE(game.Shown("LosePanel"));
  EXPECT_FALSE(game.Shown("WinPanel2"));
  EXPECT_FALSE(game.FlagStored(kLevel));
}

TEST(DeleteSpamSwipe, AReleaseDeletesOnlyPastHalfTheRowsWidthEitherWay) {
  struct Case {
    const char* name;
    float dx;  // main-canvas units; a whole number of pixels on the 540-pixel screen
    bool deletes;
  };
  const Case cases[] = {
      {"right, exactly half", 500, false}, {"left, exactly half", -500, false},  {"right, 4 past half", 504, true},
      {"left, 4 past half", -504, true},   {"right, a short nudge", 120, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MinigameGame game({.level = kLevel});
    Inbox inbox(game);
    inbox.Hold("Prince", c.dx);
    ASSERT_FLOAT_EQ(inbox.MailOf("Prince").Offset(), c.dx) << "the offset is the drag, exactly";
    EXPECT_FLOAT_EQ(inbox.Height("Prince"), Mail::kFullHeight * (1 - std::abs(c.dx) / 1000));
    inbox.Release();
    EXPECT_EQ(inbox.Listed("Prince"), !c.deletes);
    EXPECT_TRUE(inbox.Playing()) << "one spam mail gone: two are left";
    if (c.deletes) continue;
    // The release frame already eases by dt × 15 = a quarter of the way back.
    EXPECT_NEAR(inbox.MailOf("Prince").Offset(), c.dx * 0.75f, 0.01f);
    EXPECT_TRUE(inbox.MailOf("Prince").EasingBack());
    game.Game().StepSeconds(1.0);
    EXPECT_NEAR(inbox.MailOf("Prince").Offset(), 0, 0.01f);
    EXPECT_NEAR(inbox.Height("Prince"), Mail::kFullHeight, 0.01f);
  }
}

// The swipe follows the finger in main-canvas units: the same distance on the canvas moves a
// row as far, and deletes it, whatever the screen's pixels.
TEST(DeleteSpamSwipe, ASwipeMovesARowTheSameCanvasDistanceOnEveryScreen) {
  struct Screen {
    int width;
    int height;
  };
  for (const Screen screen : {Screen{540, 960}, Screen{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
    MinigameGame game({.level = kLevel, .width = screen.width, .height = screen.height});
    Inbox inbox(game);
    inbox.Hold("Friend", 300);
    EXPECT_FLOAT_EQ(inbox.MailOf("Friend").Offset(), 300);
    EXPECT_FLOAT_EQ(inbox.Height("Friend"), 105);
    inbox.Release();
    EXPECT_TRUE(inbox.Listed("Friend"));
    inbox.Swipe("Rewards", -600);
    EXPECT_FALSE(inbox.Listed("Rewards"));
  }
}

TEST_F(DeleteSpam, ARealMailDeletedThenTheLastSpamWithinHalfASecondShowsOnlyTheLoseScreen) {
  inbox.Swipe(kSpam[0], 600);
  inbox.Swipe(kSpam[1], 600);
  inbox.Swipe(kRealMail, 600);  // a loss is due in half a second
  const double lossAt = game.Game().Time() + 0.5;
  inbox.Swipe(kSpam[2], -600);  // and now no spam is left
  ASSERT_LT(game.Game().Time(), lossAt) << "the last spam went before the loss was shown";
  EXPECT_TRUE(NeverShownFor(game, "WinPanel2", 2.0));
  EXPECT_TRUE(game.Shown("LosePanel"));
  EXPECT_FALSE(game.FlagStored(kLevel));
}

TEST_F(DeleteSpam, DeletionsAfterTheWinIsDueScheduleNothingMore) {
  for (const std::string& spam : kSpam) inbox.Swipe(spam, 600);
  inbox.Swipe(kRealMail, 600);  // within the half second: no loss, and no second win
  inbox.Swipe("Friend", -600);
  ASSERT_TRUE(game.Game().StepUntil([&] { return game.Shown("WinPanel2"); }, 60));
  game.ContinueIntoTheConversation(kLevel);
  // A second win task would show the win screen over the conversation now.
  EXPECT_TRUE(NeverShownFor(game, "WinPanel2", 1.0));
  EXPECT_FALSE(game.Shown("LosePanel"));
  EXPECT_TRUE(game.Shown("GamePlayPanel"));
}

TEST_F(DeleteSpam, PlayBringsEveryRowBackInPlace) {
  inbox.Swipe(kSpam[1], 600);
  inbox.Hold("Friend", 300);  // held when the level is entered again
  game.Manager().EnterCurrentLevel();
  ASSERT_TRUE(inbox.Playing());
  const SceneObject& list = game.At(kList);
  for (std::size_t i = 0; i < list.ChildCount(); ++i) {
    SCOPED_TRACE(list.Child(i).name);
    const Mail& mail = *list.Child(i).GetComponent<Mail>();
    EXPECT_TRUE(list.Child(i).ActiveSelf());
    EXPECT_FLOAT_EQ(mail.Offset(), 0);
    EXPECT_FLOAT_EQ(mail.rect->Size().y, Mail::kFullHeight);
  }
  EXPECT_EQ(Unread(), "7");
  inbox.Release();
  game.Game().StepSeconds(1.0);
  EXPECT_TRUE(inbox.Playing());
  EXPECT_TRUE(inbox.Listed("Friend"));
}

// An inbox with no spam at all: nothing is left to delete, so the first deletion wins.
class DeleteSpamWithoutSpam : public DeleteSpam {
 protected:
  DeleteSpamWithoutSpam()
      : DeleteSpam({.level = kLevel, .adjust = [](engine::Scene& scene) {
                      SceneObject& list = *scene.Find(std::string("Canvas/") + kList);
                      for (std::size_t i = 0; i < list.ChildCount(); ++i) {
                        list.Child(i).GetComponent<Mail>()->delete_ = false;
                      }
                    }}) {}
};

TEST_F(DeleteSpamWithoutSpam, TheFirstDeletionOfAnyRowWins) {
  inbox.Swipe(kRealMail, 600);
  game.Game().StepSeconds(0.6);
  EXPECT_FALSE(inbox.Playing());
  EXPECT_FALSE(game.Shown("LosePanel"));
  game.ContinueIntoTheConversation(kLevel);
}

TEST(DeleteSpamPractice, APracticeRunWritesNothingWhateverItsOutcome) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
  };
  const Case cases[] = {{"won", kSpam}, {"lost", {kRealMail}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MinigameGame fresh({.level = kLevel});
    Inbox practice(fresh);
    fresh.Manager().HideEverything();
    fresh.Store().SetInt("Follower", 40);
    fresh.Practise("Deletespam");
    ASSERT_TRUE(practice.Playing());
    ASSERT_TRUE(fresh.Run().Practice());
    for (const std::string& row : c.rows) practice.Swipe(row, -600);
    ASSERT_TRUE(fresh.Game().StepUntil([&] { return fresh.Shown("PracticeResult"); }, 60));
    EXPECT_FALSE(practice.Playing());
    EXPECT_FALSE(fresh.Shown("WinPanel2"));
    EXPECT_FALSE(fresh.Shown("LosePanel"));
    fresh.Game().StepFrames(30);
    EXPECT_FALSE(fresh.FlagStored(kLevel));
    EXPECT_EQ(fresh.Store().GetInt("Follower", 0), 40);
    EXPECT_EQ(fresh.Store().GetInt("Level", 0), kLevel);
  }
}

}  // namespace
