// Guess the app (level 12): an app's picture and two names; tap the right one three times.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/minigames/guess_the_app/minigame_guesstheapp.h"
#include "tests/scenarios/minigames/minigame_fixture.h"
#include "tests/scenarios/minigames/world_bursts.h"

namespace {

using minigametest::LiveBursts;
using minigametest::MinigameGame;

// Taps through a quiz of pictures with two name buttons and checks the questions, the outcomes and
// the effects around them. The fixture owns one game started on this level and reads the picture
// and the names from the scene's UI, so the tests see what a player sees. Answers are real taps:
// the first button is right and leads on to the next question or the win, the second loses at
// once. Further tests cover the draw of wrong names, the bursts after right answers, replays, a
// scene with its own app list, and practice.
constexpr int kLevel = 12;

class GuessTheApp : public ::testing::Test {
 protected:
  // The default starts the quiz's level. A derived fixture passes its own definition to change the
  // scene as well.
  explicit GuessTheApp(minigametest::MinigameGameDef def = {.level = kLevel}) : game(std::move(def)) {}

  std::string Picture() { return game.At("guesstheapp/Content/Card/Icon").GetComponent<engine::ui::Image>()->sprite; }
  std::string Name(int answer) {
    return game.At("guesstheapp/Content/Answer" + std::to_string(answer) + "/Text")
        .GetComponent<engine::ui::Text>()
        ->text;
  }
  // Button 1 carries the right name and button 2 the wrong one, so the argument decides the
  // outcome of the tap.
  void Answer(int answer) { game.Tap("guesstheapp/Content/Answer" + std::to_string(answer)); }
  bool Playing() { return game.Shown("guesstheapp"); }
  const std::vector<std::string>& Apps() { return game.Manager().appIcons; }

  MinigameGame game;
};

TEST_F(GuessTheApp, ThreeTapsOnTheFirstAnswerWinAndLeadIntoTheConversation) {
  ASSERT_TRUE(Playing());
  EXPECT_FALSE(game.Shown("GamePlayPanel"));
  // Three right answers are needed. Playing() is asserted before each, so a win that comes too
  // early fails at the question where it happened.
  for (int question = 0; question < 3; ++question) {
    SCOPED_TRACE("question " + std::to_string(question));
    ASSERT_TRUE(Playing());
    EXPECT_EQ(Picture(), Apps()[static_cast<std::size_t>(question)]) << "the first three apps, in order";
    EXPECT_EQ(Name(1), Picture()) << "the right name is always on the first button";
    Answer(1);
  }
  EXPECT_FALSE(Playing());
  game.ContinueIntoTheConversation(kLevel);
}

TEST_F(GuessTheApp, TheSecondAnswerLosesAtOnceAtAnyQuestion) {
  for (int rightFirst = 0; rightFirst < 3; ++rightFirst) {
    SCOPED_TRACE(std::to_string(rightFirst) + " right answers first");
    // A game of its own for each case, since the loss ends the run. The fixture's game is not used
    // here.
    MinigameGame fresh({.level = kLevel});
    for (int i = 0; i < rightFirst; ++i) fresh.Tap("guesstheapp/Content/Answer1");
    fresh.Tap("guesstheapp/Content/Answer2");
    EXPECT_FALSE(fresh.Shown("guesstheapp"));
    EXPECT_TRUE(fresh.Shown("LosePanel"));
    EXPECT_FALSE(fresh.Shown("WinPanel2"));
    fresh.Game().StepFrames(30);
    EXPECT_FALSE(fresh.FlagStored(kLevel));
  }
}

TEST_F(GuessTheApp, TheWrongNameIsEitherOtherAppNeverTheRightOne) {
  // Replays through the lose screen's "Try again": every question of every run draws anew.
  std::map<std::string, std::map<std::string, int>> offered;  // right name → wrong name → times
  // Gives 40 draws for each of the three questions.
  constexpr int kRuns = 40;
  for (int run = 0; run < kRuns; ++run) {
    for (int question = 0; question < 3; ++question) {
      ASSERT_TRUE(Playing());
      // Read before answering, because the tap replaces the question.
      ++offered[Picture()][Name(2)];
      // The third question is not answered right: that would win and end the replays. The wrong
      // answer below leads to the lose screen and its "Try again".
      if (question < 2) Answer(1);
    }
    Answer(2);
    ASSERT_TRUE(game.Shown("LosePanel"));
    game.Tap("LosePanel/Card/TryAgainButton");
  }
  ASSERT_EQ(offered.size(), 3u);
  for (const auto& [right, wrongs] : offered) {
    SCOPED_TRACE(right);
    EXPECT_FALSE(wrongs.contains(right));
    ASSERT_EQ(wrongs.size(), 2u) << "both other apps show up";
    for (const auto& [wrong, times] : wrongs) {
      EXPECT_TRUE(wrong == Apps()[0] || wrong == Apps()[1] || wrong == Apps()[2]) << wrong;
      // At least 10 of 40, where an even draw gives about 20. The wide margin leaves room for
      // chance.
      EXPECT_GE(times, kRuns / 4) << wrong << ": each other app is drawn about half the time";
    }
  }
}

TEST_F(GuessTheApp, BurstsPlayOverThePictureAfterTheFirstAndSecondRightAnswersOnly) {
  // The picture's centre in screen pixels, the same space in which OnScreen() gives the burst's
  // place.
  const engine::Vec2 picture =
      game.Game().CanvasToScreen(MinigameGame::Centre(game.At("guesstheapp/Content/Card/Icon")));
  EXPECT_TRUE(LiveBursts(game.Game().GetScene()).empty());
  for (std::size_t answered = 1; answered <= 2; ++answered) {
    Answer(1);
    const auto bursts = LiveBursts(game.Game().GetScene());
    // The first burst is still alive when the second is added, so the count equals the number of
    // right answers. The newest is taken from the back.
    ASSERT_EQ(bursts.size(), answered);
    const auto& burst = *bursts.back();
    EXPECT_EQ(burst.Owner().Parent(), nullptr) << "a world object at the root, not inside the minigame";
    EXPECT_GT(burst.LiveParticles(), 0u);
    EXPECT_NEAR(minigametest::OnScreen(burst).x, picture.x, 0.5f);
    EXPECT_NEAR(minigametest::OnScreen(burst).y, picture.y, 0.5f);
    EXPECT_FLOAT_EQ(burst.GetTransform().LocalScale().x, 4.0f);
    EXPECT_FLOAT_EQ(burst.GetTransform().LocalScale().z, 4.0f);
  }
  Answer(1);  // the last: a win, no burst
  EXPECT_EQ(LiveBursts(game.Game().GetScene()).size(), 2u);
  EXPECT_TRUE(game.Shown("WinPanel2"));
  // Just over the 2 s a burst lasts, counted from the last answer, so both earlier ones are past
  // their time too.
  game.Game().StepSeconds(2.1);
  EXPECT_TRUE(LiveBursts(game.Game().GetScene()).empty()) << "each burst is gone 2 s after its answer";
}

TEST_F(GuessTheApp, AReplayAsksTheSameThreeQuestionsAgain) {
  Answer(1);
  Answer(2);  // lost on the second question
  ASSERT_TRUE(game.Shown("LosePanel"));
  game.Tap("LosePanel/Card/TryAgainButton");
  for (int question = 0; question < 3; ++question) {
    SCOPED_TRACE("question " + std::to_string(question));
    // Fails if a replay adds the game's apps to the list again instead of starting from a fresh
    // one.
    ASSERT_TRUE(Playing()) << "the replay asks three questions, not six";
    EXPECT_EQ(Picture(), Apps()[static_cast<std::size_t>(question)]);
    Answer(1);
  }
  EXPECT_FALSE(Playing());
  EXPECT_TRUE(game.Shown("WinPanel2"));
}

// The scene may list apps of its own, asked before the game's three; one named like a later one
// is never offered as its own wrong name.
class GuessTheAppWithASceneList : public GuessTheApp {
 protected:
  // Gives the scene's component a single app, "Maps", through the definition's adjust hook.
  GuessTheAppWithASceneList()
      : GuessTheApp({.level = kLevel, .adjust = [](engine::Scene& scene) {
                       scene.Find("Canvas/guesstheapp")->GetComponent<game::minigames::Minigame_guesstheapp>()->apps = {
                           "Maps"};
                     }}) {}
};

TEST_F(GuessTheAppWithASceneList, ItsAppsComeFirstAndANameIsNeverItsOwnWrongAnswer) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    // "Maps" is asked twice, first from the scene's list and last as the game's third app, which
    // the assertion below confirms. Without that repeat the check on the wrong name would prove
    // little.
    const std::vector<std::string> asked{"Maps", Apps()[0], Apps()[1], Apps()[2]};
    ASSERT_EQ(Apps()[2], "Maps");
    for (const std::string& app : asked) {
      ASSERT_TRUE(Playing());
      EXPECT_EQ(Picture(), app);
      EXPECT_NE(Name(2), app);
      Answer(1);
    }
    EXPECT_FALSE(Playing());
    // Starts the second pass of the loop, which expects the same four questions in the same order.
    game.Manager().minigame_guesstheapp.play();  // again: the scene's list, not one grown by a run
  }
}

TEST_F(GuessTheApp, PracticeWritesNothingWonOrLost) {
  for (const bool win : {true, false}) {
    SCOPED_TRACE(win ? "won" : "lost");
    game.Manager().HideEverything();
    // A known value, so that any change to the follower count shows in the comparison at the end.
    game.Store().SetInt("Follower", 40);
    game.Practise("guesstheapp");
    ASSERT_TRUE(Playing());
    EXPECT_TRUE(game.Run().Practice());
    if (win) {
      for (int i = 0; i < 3; ++i) Answer(1);
    } else {
      Answer(2);
    }
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(game.Shown("PracticeResult"));
    EXPECT_FALSE(game.Shown("WinPanel2"));
    EXPECT_FALSE(game.Shown("LosePanel"));
    // Half a second, so that something written a little after the result would be noticed too.
    game.Game().StepFrames(30);
    EXPECT_FALSE(game.FlagStored(kLevel));
    EXPECT_EQ(game.Store().GetInt("Follower", 0), 40);
    EXPECT_EQ(game.Store().GetInt("Level", 0), kLevel);
  }
}

}  // namespace
