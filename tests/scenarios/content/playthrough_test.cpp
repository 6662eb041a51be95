// Every shipped level in every language that has it, played through its option controls, once
// along a winning path and once along a losing one, both found from the level's graph; and the
// judgement test: after the first level, always telling the truth or always lying never wins.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/device/system_language.h"
#include "game/conversation/level.h"
#include "game/conversation/round.h"
#include "game/conversation/tags.h"
#include "scene/characters.h"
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

// The asset of level `number` in `language` as the game loads it, or null when that language has
// none for it (a language being translated may not have every level yet).
std::shared_ptr<const Level> Asset(SystemLanguage language, int number) {
  const auto levels = nlohmann::json::parse(std::ifstream(support::AssetsDir() / "levels.json"))["levels"];
  const std::string name = levels.at(static_cast<std::size_t>(number - 1)).get<std::string>();
  const std::string resource = game::conversation::LevelResourcePath(language, name);
  std::ifstream file(support::AssetsDir() / (resource + ".json"));
  if (!file) return nullptr;
  const std::string json((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  game::conversation::LevelLoad load = game::conversation::ParseLevel(json, name, resource, scene::kCharacterCount);
  EXPECT_TRUE(load.Ok()) << load.error;
  return load.level;
}

// Every level of one language: a whole language is one test, so that the game is not started
// once per level and language for the checks that need none.
class ShippedLanguage : public ::testing::TestWithParam<SystemLanguage> {
 protected:
  [[nodiscard]] SystemLanguage Language() const { return GetParam(); }

  // Plays level `number` along `path` and checks it ends on the level list (a win; the finale
  // after the last level) or not.
  void Play(int number, const std::vector<int>& path, bool expectWin) {
    const char* const winScreen = number == Prefs::kLastLevel ? "FinalePanel" : "WinPanel";
    ChatGame chat(number, support::AssetsDir(), Language());
    ASSERT_EQ(Prefs::Level(), number) << "the level was passed over: its content did not load";
    ASSERT_EQ(chat.Chat().LevelLanguage(), Language()) << "another language's asset played";
    ASSERT_TRUE(chat.Shown("GamePlayPanel"));
    for (const int option : path) {
      ASSERT_TRUE(chat.Game().StepUntil([&] { return chat.OptionShown(option); }, 300));
      chat.TapOption(option);
    }
    ASSERT_TRUE(chat.Game().StepUntil([&] { return chat.Shown(winScreen) || chat.Shown("LosePanel"); }, 600));
    EXPECT_EQ(chat.Shown(winScreen), expectWin);
    EXPECT_EQ(Prefs::Level(), expectWin ? number + 1 : number);
  }

  // The levels this language has, each with its number; every level for English.
  [[nodiscard]] std::vector<std::pair<int, std::shared_ptr<const Level>>> Levels() const {
    std::vector<std::pair<int, std::shared_ptr<const Level>>> levels;
    for (int number = 1; number <= 74; ++number) {
      auto level = Asset(Language(), number);
      if (level == nullptr && Language() == SystemLanguage::English) ADD_FAILURE() << "no English level " << number;
      if (level != nullptr) levels.emplace_back(number, std::move(level));
    }
    return levels;
  }
};

TEST_P(ShippedLanguage, EveryLevelCanBeWonAndLostThroughTheOptionControls) {
  const auto levels = Levels();
  if (levels.empty()) GTEST_SKIP() << "not translated yet";
  for (const auto& [number, level] : levels) {
    SCOPED_TRACE("level " + std::to_string(number) + " (" + level->name + ")");
    const auto win = PathTo(*level, true);
    const auto lose = PathTo(*level, false);
    ASSERT_TRUE(win.has_value()) << "no winning path";
    ASSERT_TRUE(lose.has_value()) << "no losing end";
    Play(number, *win, true);
    Play(number, *lose, false);
  }
}

TEST_P(ShippedLanguage, AfterTheFirstLevelNeitherAlwaysTheTruthNorAlwaysLyingWins) {
  const auto levels = Levels();
  if (levels.empty()) GTEST_SKIP() << "not translated yet";
  for (const auto& [number, level] : levels) {
    if (number == 1) continue;  // the first level teaches the game: honesty wins there
    EXPECT_FALSE(AlwaysTagWins(*level, game::conversation::TruthTagOf(Language())))
        << "level " << number << " (" << level->name << "): always telling the truth wins";
    EXPECT_FALSE(AlwaysTagWins(*level, game::conversation::LieTagOf(Language())))
        << "level " << number << " (" << level->name << "): always lying wins";
  }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, ShippedLanguage, ::testing::ValuesIn(game::conversation::kConversationLanguages),
                         [](const ::testing::TestParamInfo<SystemLanguage>& param) {
                           return std::string(engine::device::LanguageName(param.param));
                         });

}  // namespace
