// Every shipped level in every language that has it, played through its option controls, once
// along a winning path and once along a losing one, both found from the level's graph; and the
// judgement test: after the first level, always telling the truth or always lying never wins.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/device/system_language.h"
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

using engine::device::SystemLanguage;

struct LevelInLanguage {
  SystemLanguage language;
  int number;
};

// Whether the shipped assets hold `number`'s conversation in `language` (English has them all;
// a language being translated may not have every level yet).
bool Shipped(const LevelInLanguage& c) {
  if (c.language == SystemLanguage::English) return true;
  const auto levels = nlohmann::json::parse(std::ifstream(support::AssetsDir() / "levels.json"))["levels"];
  const std::string name = levels.at(static_cast<std::size_t>(c.number - 1)).get<std::string>();
  return std::filesystem::exists(support::AssetsDir() / "DialogueData" /
                                 std::string(engine::device::LanguageName(c.language)) / (name + ".json"));
}

class ShippedLevel : public ::testing::TestWithParam<LevelInLanguage> {
 protected:
  void SetUp() override {
    if (!Shipped(GetParam())) GTEST_SKIP() << "not translated yet";
  }
  [[nodiscard]] int Number() const { return GetParam().number; }
  [[nodiscard]] SystemLanguage Language() const { return GetParam().language; }

  // Plays the level along `path`; true when it ended on the level list (a win).
  void Play(const std::vector<int>& path, bool expectWin) {
    const int number = Number();
    ChatGame chat(number, support::AssetsDir(), Language());
    ASSERT_EQ(Prefs::Level(), number) << "the level was passed over: its content did not load";
    ASSERT_EQ(chat.Chat().LevelLanguage(), Language()) << "another language's asset played";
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
  ChatGame probe(Number(), support::AssetsDir(), Language());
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
  if (Number() == 1) GTEST_SKIP() << "the first level teaches the game: honesty wins there";
  ChatGame probe(Number(), support::AssetsDir(), Language());
  const Level* level = probe.Chat().CurrentLevel();
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(AlwaysTagWins(*level, game::conversation::TruthTagOf(Language())))
      << level->name << ": always telling the truth wins";
  EXPECT_FALSE(AlwaysTagWins(*level, game::conversation::LieTagOf(Language()))) << level->name << ": always lying wins";
}

std::vector<LevelInLanguage> EveryLevelInEveryLanguage() {
  std::vector<LevelInLanguage> cases;
  for (const SystemLanguage language : game::conversation::kConversationLanguages) {
    for (int number = 1; number <= 74; ++number) cases.push_back({language, number});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(AllLevels, ShippedLevel, ::testing::ValuesIn(EveryLevelInEveryLanguage()),
                         [](const ::testing::TestParamInfo<LevelInLanguage>& param) {
                           return std::string(engine::device::LanguageName(param.param.language)) + "Level" +
                                  std::to_string(param.param.number);
                         });

}  // namespace
