// The conversation language: the start-up check against the language list, and choosing a
// language in the settings, which recolours the next options and loads the next level in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/preference_store.h"
#include "game/flow/color_utils.h"
#include "game/flow/prefs.h"
#include "scene/art/chat_art.h"
#include "scene/game_scene.h"
#include "scene/settings_screen.h"
#include "tests/scenarios/conversation/chat_fixture.h"
#include "tests/scenarios/settings/settings_fixture.h"

namespace {

using chattest::AssetFolder;
using chattest::Bubble;
using chattest::ChatGame;
using chattest::LevelJson;
using game::flow::Prefs;
using settingstest::DeviceLanguage;
using settingstest::Panel;
using settingstest::SystemLanguage;

// Level 1 in three languages, told apart by their objectives.
void WriteLevelOne(const AssetFolder& assets) {
  for (const char* language : {"English", "German", "French"}) {
    assets.Write(language, "Level1",
                 LevelJson({{"Hi", {{"Ok (Truth)", 1}}}, {"Bye (Win)", {}}}, std::string(language) + " objective"));
  }
}

struct StartCase {
  const char* label;
  SystemLanguage device;
  std::optional<int> stored;       // "Lang" before the game starts
  std::optional<int> storedAfter;  // "Lang" once it has started (nullopt: still nothing stored)
  SystemLanguage flag;             // the flag the settings show
  const char* objective;           // the conversation that loaded
};

TEST(LanguageCheck, AtStartALanguageWithoutARowBecomesEnglish) {
  const std::vector<StartCase> cases{
      {"device Italian, no row", SystemLanguage::Italian, std::nullopt, 10, SystemLanguage::English,
       "English objective"},
      {"device German, a row", SystemLanguage::German, std::nullopt, std::nullopt, SystemLanguage::German,
       "German objective"},
      {"device unrecognised", SystemLanguage::Unknown, std::nullopt, 10, SystemLanguage::English, "English objective"},
      {"stored Italian", SystemLanguage::German, 21, 10, SystemLanguage::English, "English objective"},
      {"stored value outside the enumeration", SystemLanguage::German, 99, 10, SystemLanguage::English,
       "English objective"},
      {"stored French wins over the device", SystemLanguage::German, 14, 14, SystemLanguage::French,
       "French objective"},
  };
  AssetFolder assets;
  WriteLevelOne(assets);
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.label);
    const DeviceLanguage device(c.device);
    support::TestGame game({.build =
                                [&c](engine::Scene& scene) {
                                  if (c.stored) engine::storage::CurrentStore().SetInt(Prefs::kLangKey, *c.stored);
                                  scene::BuildGameScene(scene);
                                },
                            .assets = assets.Root()});
    game.StepFrames(1);
    if (c.storedAfter) {
      EXPECT_EQ(game.Store().GetInt(Prefs::kLangKey, -1), *c.storedAfter);
    } else {
      EXPECT_FALSE(game.Store().HasKey(Prefs::kLangKey)) << "the device language is followed, not stored";
    }
    EXPECT_EQ(Panel().langImg->sprite, scene::FlagSprite(c.flag));
    EXPECT_EQ(settingstest::Manager().gamePlayPanel->objectiveText->text, c.objective);
  }
}

TEST(LanguageList, HasARowPerConversationLanguageWithItsFlagAndOwnName) {
  ChatGame chat;
  const std::vector<std::pair<SystemLanguage, std::string>> expected{
      {SystemLanguage::English, "English"}, {SystemLanguage::Russian, "Русский"},
      {SystemLanguage::Spanish, "Español"}, {SystemLanguage::Portuguese, "Português"},
      {SystemLanguage::Korean, "한국어"},   {SystemLanguage::Japanese, "日本語"},
      {SystemLanguage::German, "Deutsch"},  {SystemLanguage::French, "Français"},
      {SystemLanguage::Arabic, "العربية"},  {SystemLanguage::Chinese, "中文"},
  };
  const engine::SceneObject& rows = Panel().langScrollContent->Owner();
  ASSERT_EQ(rows.ChildCount(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& [language, name] = expected[i];
    const auto* item = rows.Child(i).GetComponent<game::conversation::LanguageItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name, engine::device::LanguageName(language));
    EXPECT_EQ(item->flag->sprite, scene::FlagSprite(language));
    EXPECT_EQ(rows.Child(i).Find("Name")->GetComponent<engine::ui::Text>()->text, name);
  }
}

TEST(LanguageList, TheLanguageControlOpensAndClosesTheListAndCloseHidesBoth) {
  ChatGame chat;
  EXPECT_FALSE(settingstest::SettingsPopup().Owner().ActiveSelf());
  settingstest::OpenSettings(chat.Game());
  EXPECT_TRUE(settingstest::SettingsPopup().Owner().ActiveInHierarchy());
  EXPECT_FALSE(settingstest::ListOpen());

  settingstest::TapPath(chat.Game(), "Canvas/SettingsPopup/Content/Card/LanguageButton");
  EXPECT_TRUE(settingstest::ListOpen());
  settingstest::TapPath(chat.Game(), "Canvas/SettingsPopup/Content/Card/LanguageButton");
  EXPECT_FALSE(settingstest::ListOpen());

  settingstest::TapPath(chat.Game(), "Canvas/SettingsPopup/Content/Card/LanguageButton");
  settingstest::TapPath(chat.Game(), "Canvas/SettingsPopup/Content/Card/CloseButton");
  EXPECT_FALSE(settingstest::ListOpen()) << "the list closes with the settings";
  chat.Game().StepSeconds(0.25);
  EXPECT_FALSE(settingstest::SettingsPopup().Owner().ActiveSelf());
  EXPECT_EQ(Prefs::Lang(), SystemLanguage::English) << "closing chooses nothing";
}

TEST(LanguageList, ChoosingFrenchAppliesToTheNextOptionsAndTheNextLevel) {
  AssetFolder assets;
  assets.Write("English", "Level20",
               LevelJson({{"Hi", {{"Hey (Truth)", 1}, {"Nope (Lie)", 1}}},
                          {"How are you?", {{"Fine (Truth)", 2}, {"Bad (Lie)", 2}}},
                          {"Bye (Win)", {}}}));
  assets.Write("English", "Level21", LevelJson({{"Hello again", {{"Hi (Truth)", 1}}}, {"Bye (Win)", {}}}));
  assets.Write("French", "Level21",
               LevelJson({{"Re-bonjour", {{"Salut (Vérité)", 1}, {"Non (Mensonge)", 1}}}, {"Au revoir (Win)", {}}}));
  ChatGame chat(20, assets.Root());
  const auto& colors = *game::flow::ColorUtils::instance;
  ASSERT_EQ(chat.OptionColor(0), colors.colorTruth);

  settingstest::OpenSettings(chat.Game());
  settingstest::ChooseLanguage(chat.Game(), SystemLanguage::French);
  EXPECT_EQ(chat.Game().Store().GetInt(Prefs::kLangKey, -1), 14);
  EXPECT_EQ(Panel().langImg->sprite, scene::FlagSprite(SystemLanguage::French));
  EXPECT_FALSE(settingstest::ListOpen());
  EXPECT_TRUE(settingstest::SettingsPopup().Owner().ActiveSelf()) << "the settings stay open";
  EXPECT_EQ(chat.OptionColor(0), colors.colorTruth) << "options already shown keep their colour";
  settingstest::TapPath(chat.Game(), "Canvas/SettingsPopup/Content/Card/DoneButton");
  chat.Game().StepSeconds(0.25);

  // The running conversation keeps its English texts, now read with the French tags.
  chat.Answer(0);
  EXPECT_EQ(chat.Bubbles(), (std::vector<Bubble>{{"other", "Hi"}, {"me", "Hey (Truth)"}, {"other", "How are you?"}}))
      << "an English tag is no marker in French";
  EXPECT_EQ(chat.OptionColor(0), engine::Color::White());
  EXPECT_EQ(chat.OptionColor(1), engine::Color::White());

  chat.Answer(0);
  ASSERT_TRUE(chat.Game().StepUntil([&] { return chat.Shown("WinPanel"); }, 300));
  settingstest::TapPath(chat.Game(), "Canvas/WinPanel/NextButton");
  ASSERT_TRUE(chat.Shown("GamePlayPanel"));
  EXPECT_EQ(chat.Bubbles(), (std::vector<Bubble>{{"other", "Re-bonjour"}}));
  EXPECT_EQ(chat.OptionColor(0), colors.colorTruth);
  EXPECT_EQ(chat.OptionColor(1), colors.colorLie);
}

TEST(LanguageList, ARowThatNamesNoLanguageStoresNothing) {
  ChatGame chat;
  // Member names are exact: "french" is not French.
  settingstest::Row(SystemLanguage::French)->GetComponent<game::conversation::LanguageItem>()->name = "french";
  settingstest::OpenSettings(chat.Game());
  settingstest::ChooseLanguage(chat.Game(), SystemLanguage::French);
  EXPECT_EQ(chat.Game().Store().GetInt(Prefs::kLangKey, -1), 10);
  EXPECT_EQ(Panel().langImg->sprite, scene::FlagSprite(SystemLanguage::English));
}

}  // namespace
