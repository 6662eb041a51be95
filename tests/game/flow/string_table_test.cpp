// The string tables: reading one, and what the game shows from the shipped ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/device/system_language.h"
#include "game/conversation/tags.h"
#include "game/flow/string_table.h"
#include "tests/support/test_game.h"

namespace {

using engine::device::SystemLanguage;
using game::flow::ParseStringTable;

struct ParseCase {
  const char* label;
  const char* json;
  std::vector<std::string> kept;  // the keys that make it into the table
  const char* error;              // part of the one error, or "" for none
};

// A value nested tens of thousands deep.
const std::string kDeep = R"({"Done": )" + std::string(60000, '[') + std::string(60000, ']') + "}";

TEST(StringTable, KeepsGoodEntriesAndNamesFileAndKeyOfEachBadOne) {
  const std::vector<ParseCase> cases{
      {"sound", R"({"Done": "Fertig", "Skip": "Überspringen"})", {"Done", "Skip"}, ""},
      {"not JSON", R"({"Done": "Fertig",})", {}, "t.json: is not valid JSON"},
      {"not an object", R"(["Done", "Fertig"])", {}, "t.json: must be an object"},
      {"empty value", R"({"Done": "Fertig", "Skip": ""})", {"Done"}, "t.json: \"Skip\": the value is empty"},
      {"blank value", R"({"Done": " \n"})", {}, "t.json: \"Done\": the value is empty"},
      {"number value", R"({"Done": 3, "Skip": "Überspringen"})", {"Skip"}, "t.json: \"Done\": must be a string"},
      {"empty key", R"({"": "Leer"})", {}, "t.json: \"\": the key is empty"},
      {"nested too deep", kDeep.c_str(), {}, "t.json: nests deeper than 64 levels"},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.label);
    const auto load = ParseStringTable(c.json, "t.json");
    std::vector<std::string> kept;
    for (const auto& [key, value] : load.table) kept.push_back(key);
    EXPECT_EQ(kept, c.kept);
    if (std::string(c.error).empty()) {
      EXPECT_TRUE(load.Ok()) << load.errors.front();
    } else {
      ASSERT_EQ(load.errors.size(), 1u);
      EXPECT_NE(load.errors.front().find(c.error), std::string::npos) << load.errors.front();
    }
  }
}

// Every conversation language has a shipped table that translates every English text, keeps
// the "{}" of a count, and whose English table is its own key list.
TEST(ShippedStringTables, EveryConversationLanguageTranslatesEveryText) {
  engine::assets::SetAssetRoot(support::AssetsDir());
  const auto english = game::flow::LoadStringTable(SystemLanguage::English);
  ASSERT_TRUE(english.Ok()) << english.errors.front();
  ASSERT_FALSE(english.table.empty());
  for (const auto& [key, value] : english.table) EXPECT_EQ(key, value) << "English shows its keys as they are";
  for (const SystemLanguage language : game::conversation::kConversationLanguages) {
    SCOPED_TRACE(engine::device::LanguageName(language));
    const auto load = game::flow::LoadStringTable(language);
    ASSERT_TRUE(load.Ok()) << load.errors.front();
    for (const auto& [key, value] : english.table) {
      const auto it = load.table.find(key);
      ASSERT_NE(it, load.table.end()) << "\"" << key << "\" is not translated";
      EXPECT_EQ(key.find("{}") != std::string::npos, it->second.find("{}") != std::string::npos)
          << "\"" << key << "\": the count's place";
    }
    EXPECT_EQ(load.table.size(), english.table.size()) << "a text English does not have";
  }
}

}  // namespace
