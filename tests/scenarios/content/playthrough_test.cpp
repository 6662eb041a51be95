// Every shipped English level played through its option controls, once along a winning path and
// once along a losing one, both found from the level's graph.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "game/conversation/round.h"
#include "game/conversation/tags.h"
#include "tests/scenarios/conversation/chat_fixture.h"

namespace {

using chattest::ChatGame;
using game::conversation::Level;
using game::flow::Prefs;

// The shortest run of choices (0 or 1, as offered) from node 0 to an end that wins or loses.
std::optional<std::vector<int>> PathTo(const Level& level, bool win) {
  const std::size_t count = level.dialogues.size();
  std::vector<int> cameFrom(count, -1);
  std::vector<int> choice(count, -1);
  std::vector<bool> seen(count, false);
  std::deque<int> queue{0};
  seen[0] = true;
  while (!queue.empty()) {
    const int node = queue.front();
    queue.pop_front();
    const auto& dialogue = level.dialogues[static_cast<std::size_t>(node)];
    if (dialogue.options.empty()) {
      if (game::conversation::IsLosingEnd(dialogue.message) != win) {
        std::vector<int> path;
        for (int at = node; at != 0; at = cameFrom[static_cast<std::size_t>(at)]) {
          path.insert(path.begin(), choice[static_cast<std::size_t>(at)]);
        }
        return path;
      }
      continue;
    }
    for (std::size_t i = 0; i < dialogue.options.size() && i < 2; ++i) {
      const int next = dialogue.options[i].targetIndex;
      if (seen[static_cast<std::size_t>(next)]) continue;
      seen[static_cast<std::size_t>(next)] = true;
      cameFrom[static_cast<std::size_t>(next)] = node;
      choice[static_cast<std::size_t>(next)] = static_cast<int>(i);
      queue.push_back(next);
    }
  }
  return std::nullopt;
}

// Where always answering with `tag` leads: true for a win; false for a loss, a loop, or a node
// that offers no reply with that tag.
bool AlwaysTagWins(const Level& level, std::string_view tag) {
  std::vector<bool> visited(level.dialogues.size(), false);
  int node = 0;
  while (!visited[static_cast<std::size_t>(node)]) {
    visited[static_cast<std::size_t>(node)] = true;
    const auto& dialogue = level.dialogues[static_cast<std::size_t>(node)];
    if (dialogue.options.empty()) return !game::conversation::IsLosingEnd(dialogue.message);
    int next = -1;
    for (std::size_t i = 0; i < dialogue.options.size() && i < 2; ++i) {
      if (dialogue.options[i].message.find(tag) != std::string::npos) {
        next = dialogue.options[i].targetIndex;
        break;
      }
    }
    if (next < 0) return false;
    node = next;
  }
  return false;
}

class ShippedLevel : public ::testing::TestWithParam<int> {
 protected:
  // Plays the level along `path`; true when it ended on the level list (a win).
  void Play(const std::vector<int>& path, bool expectWin) {
    const int number = GetParam();
    ChatGame chat(number, support::AssetsDir());
    ASSERT_EQ(Prefs::Level(), number) << "the level was passed over: its content did not load";
    ASSERT_TRUE(chat.Shown("GamePlayPanel"));
    for (const int option : path) {
      ASSERT_TRUE(chat.Game().StepUntil([&] { return chat.OptionShown(option); }, 300));
      chat.TapOption(option);
    }
    ASSERT_TRUE(chat.Game().StepUntil([&] { return chat.Shown("WinPanel") || chat.Shown("LosePanel"); }, 600));
    EXPECT_EQ(chat.Shown("WinPanel"), expectWin);
    EXPECT_EQ(Prefs::Level(), expectWin ? number + 1 : number);
  }
};

TEST_P(ShippedLevel, CanBeWonAndLostThroughTheOptionControls) {
  ChatGame probe(GetParam(), support::AssetsDir());
  const Level* level = probe.Chat().CurrentLevel();
  ASSERT_NE(level, nullptr);
  const auto win = PathTo(*level, true);
  const auto lose = PathTo(*level, false);
  ASSERT_TRUE(win.has_value()) << level->name << " has no winning path";
  ASSERT_TRUE(lose.has_value()) << level->name << " has no losing end";
  Play(*win, true);
  Play(*lose, false);
}

TEST_P(ShippedLevel, AsksWhenToLie) {
  if (GetParam() == 1) GTEST_SKIP() << "the first level teaches the game: honesty wins there";
  ChatGame probe(GetParam(), support::AssetsDir());
  const Level* level = probe.Chat().CurrentLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(AlwaysTagWins(*level, game::conversation::kTruthTag))
      << level->name << ": always telling the truth wins";
  EXPECT_FALSE(AlwaysTagWins(*level, game::conversation::kLieTag)) << level->name << ": always lying wins";
}

INSTANTIATE_TEST_SUITE_P(AllLevels, ShippedLevel, ::testing::Range(1, 75),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return "Level" + std::to_string(param.param);
                         });

}  // namespace
