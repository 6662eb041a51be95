// settings.json: what the game takes from it, and that bad values keep the defaults.
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "game/flow/game_settings.h"
#include "tests/support/test_game.h"

namespace {

using game::flow::GameSettings;
using game::flow::ParseGameSettings;

// Checks the settings read from the shipped settings file and those parsed from inline JSON. The
// first test needs the asset root set before LoadGameSettings; the second calls ParseGameSettings
// directly and measures each result against a default-constructed GameSettings. A value that
// cannot be used must leave its field at the default instead of failing the whole parse.
TEST(GameSettings, ShippedFileNamesTheAdUnitsAndTheStorePage) {
  engine::assets::SetAssetRoot(support::AssetsDir());
  const GameSettings settings = game::flow::LoadGameSettings();
  EXPECT_EQ(settings.rewardedUnit, "fibchat-rewarded-main");
  EXPECT_EQ(settings.interstitialUnit, "test-interstitial");
  EXPECT_EQ(settings.storePageUrl.rfind("https://", 0), 0u);
  EXPECT_DOUBLE_EQ(settings.network.loadDelaySeconds, 0.4);
}

TEST(GameSettings, BadValuesKeepTheirDefaults) {
  const GameSettings defaults;
  // The second string of each pair is only a label for failure output; the checks do not depend on
  // it.
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "everything"},
      {R"({"ads": {"rewardedUnit": 5}})", "rewardedUnit"},
      {R"({"ads": {"network": {"fillRate": 3}}})", "fillRate"},
      {R"({"ads": {"network": {"loadDelaySeconds": -1}}})", "loadDelaySeconds"},
      {R"({"ads": {"network": {"offline": "yes"}}})", "offline"},
      {R"({"storePageUrl": null})", "storePageUrl"},
      {R"({"ads": {"rewardedUnit": [[["a"]]]}})", "rewardedUnit, a list"},
  };
  // Nested tens of thousands deep, a value once overflowed the stack while its warning was written.
  const std::string deep = R"({"ads": {"rewardedUnit": )" + std::string(60000, '[') + std::string(60000, ']') + "}}";
  // All five fields are compared for every case, so a bad value must not disturb its neighbours
  // either.
  for (const auto& [json, field] : cases) {
    const GameSettings s = ParseGameSettings(json, "settings.json");
    EXPECT_EQ(s.rewardedUnit, defaults.rewardedUnit) << field;
    EXPECT_DOUBLE_EQ(s.network.fillRate, defaults.network.fillRate) << field;
    EXPECT_DOUBLE_EQ(s.network.loadDelaySeconds, defaults.network.loadDelaySeconds) << field;
    EXPECT_EQ(s.network.offline, defaults.network.offline) << field;
    EXPECT_EQ(s.storePageUrl, defaults.storePageUrl) << field;
  }
  EXPECT_EQ(ParseGameSettings(deep, "settings.json").rewardedUnit, defaults.rewardedUnit);
  // Valid values must get through: a parser that always returned the defaults would pass
  // everything above.
  const GameSettings good = ParseGameSettings(R"({"ads": {"network": {"fillRate": 0.25, "offline": true}}})", "s");
  EXPECT_DOUBLE_EQ(good.network.fillRate, 0.25);
  EXPECT_TRUE(good.network.offline);
}

}  // namespace
