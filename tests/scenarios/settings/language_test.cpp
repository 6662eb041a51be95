// The language: the start-up check against the language list, the tags of the conversation
// playing, and choosing a language in the settings, which translates the game's own texts at
// once and loads the next level in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/storage/preference_store.h"
#include "game/flow/color_utils.h"
#include "game/flow/prefs.h"
#include "game/flow/string_table.h"
#include "game/flow/translated_text.h"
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
  // The same two-line conversation goes into each of the three folders, so the objective on
  // screen, such as "German objective", is what shows which asset was loaded. A language outside
  // these three has no level to load here.
  for (const char* language : {"English", "German", "French"}) {
    assets.Write(language, "Level1",
                 LevelJson({{"Hi", {{"Ok (Truth)", 1}}}, {"Bye (Win)", {}}}, std::string(language) + " objective"));
  }
}

// One start of the game: the first two values after the label are what it finds, the last three
// what it must end with. An empty optional means the key is absent, which is a different state
// from any stored number.
struct StartCase {
  const char* label;
  SystemLanguage device;
  std::optional<int> stored;       // "Lang" before the game starts
  std::optional<int> storedAfter;  // "Lang" once it has started (nullopt: still nothing stored)
  SystemLanguage flag;             // the flag the settings show
  const char* objective;           // the conversation that loaded
};

// Builds a new game for each case, lets it start, then compares the stored number, the flag and
// the loaded conversation. The cases cross the two sources of the language: the stored number
// decides when there is one, and the device is consulted only without it.
TEST(LanguageCheck, AtStartALanguageWithoutARowBecomesEnglish) {
  // The numbers are values of the language enumeration: 10 is English, 14 French and 21 Italian.
  // For "stored Italian" the 21 is found but has no row, so 10 replaces it and the German device
  // is not considered.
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
    // Must come before the game, which reads the device language as it starts. Locals are
    // destroyed in reverse order, so the override is lifted only after this case's game is gone,
    // and the next case sets its own.
    const DeviceLanguage device(c.device);
    support::TestGame game({.build =
                                [&c](engine::Scene& scene) {
                                  // Written ahead of the scene, inside the build callback, so that
                                  // the start-up check already finds the number. Written after the
                                  // start, it would not go through that check.
                                  if (c.stored) engine::storage::CurrentStore().SetInt(Prefs::kLangKey, *c.stored);
                                  scene::BuildGameScene(scene);
                                },
                            .assets = assets.Root()});
    // One frame is enough for both the check and the loading of level 1; all the expectations
    // below read the result of it.
    game.StepFrames(1);
    // A replaced language is written back as 10, while a device language with a row leaves the key
    // absent. The default of -1 keeps a missing key from passing for one of the expected numbers.
    if (c.storedAfter) {
      EXPECT_EQ(game.Store().GetInt(Prefs::kLangKey, -1), *c.storedAfter);
    } else {
      EXPECT_FALSE(game.Store().HasKey(Prefs::kLangKey)) << "the device language is followed, not stored";
    }
    // The flag and the conversation are checked separately, because both have to follow the
    // language that the check settled on.
    EXPECT_EQ(Panel().langImg->sprite, scene::FlagSprite(c.flag));
    EXPECT_EQ(settingstest::Manager().gamePlayPanel->objectiveText->text, c.objective);
  }
}

// Compares the rows by position, so the order of the list is fixed by this test as well as its
// content. A new language needs an entry here at the same place as its row.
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
  // Stops the test on a wrong count, since the loop indexes the rows by the expected list and
  // would otherwise ask for a child that does not exist.
  ASSERT_EQ(rows.ChildCount(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& [language, name] = expected[i];
    const auto* item = rows.Child(i).GetComponent<game::conversation::LanguageItem>();
    ASSERT_NE(item, nullptr);
    // The item carries the enumeration's member name, which the choice depends on, while the label
    // under it shows the language's own name: the German row holds "German" but reads "Deutsch".
    EXPECT_EQ(item->name, engine::device::LanguageName(language));
    EXPECT_EQ(item->flag->sprite, scene::FlagSprite(language));
    EXPECT_EQ(rows.Child(i).Find("Name")->GetComponent<engine::ui::Text>()->text, name);
  }
}

// Follows the list through open, closed by its own button, then open again and closed by the
// settings' close button.
TEST(LanguageList, TheLanguageControlOpensAndClosesTheListAndCloseHidesBoth) {
  ChatGame chat;
  EXPECT_FALSE(settingstest::SettingsPopup().Owner().ActiveSelf());
  settingstest::OpenSettings(chat.Game());
  EXPECT_TRUE(settingstest::SettingsPopup().Owner().ActiveInHierarchy());
  // Opening the settings must leave the list folded; the taps below count on starting from that
  // state.
  EXPECT_FALSE(settingstest::ListOpen());

  settingstest::TapPath(chat.Game(), "Canvas/SettingsPopup/Content/Card/LanguageButton");
  EXPECT_TRUE(settingstest::ListOpen());
  settingstest::TapPath(chat.Game(), "Canvas/SettingsPopup/Content/Card/LanguageButton");
  EXPECT_FALSE(settingstest::ListOpen());

  // Opens the list a third time, so that the close button has an open list to hide.
  settingstest::TapPath(chat.Game(), "Canvas/SettingsPopup/Content/Card/LanguageButton");
  settingstest::TapPath(chat.Game(), "Canvas/SettingsPopup/Content/Card/CloseButton");
  // Read before the pop-up's fade-out is stepped through. ListOpen looks at the whole hierarchy,
  // so once the pop-up itself is inactive it would be false whatever the list's own state.
  EXPECT_FALSE(settingstest::ListOpen()) << "the list closes with the settings";
  // The fade-out takes 0.2 seconds and the pop-up stays active during it; 0.25 goes just past its
  // end.
  chat.Game().StepSeconds(0.25);
  EXPECT_FALSE(settingstest::SettingsPopup().Owner().ActiveSelf());
  EXPECT_EQ(Prefs::Lang(), SystemLanguage::English) << "closing chooses nothing";
}

// A level that only English has: whatever the chosen language, the English asset plays with
// its own tags, coloured and cut away; a level written in the chosen language uses its tags.
struct FallbackCase {
  SystemLanguage language;
  bool translated;  // whether the level has an asset in `language`
  // The two tags are written into the asset in `language`, so they matter only when `translated`
  // is true; the English asset has its tags fixed in the test.
  const char* truth;
  const char* lie;
  // The language of the asset that loads, which differs from the chosen one when that has no
  // asset.
  SystemLanguage playing;
};

// Plays the same conversation in each case and looks at the option colours before and after an
// answer, so that the tags are shown to be recognised on more than the first line.
TEST(Fallback, TheAssetPlayingBringsItsOwnTags) {
  // The Chinese tags are in full-width brackets, not the ASCII ones of the other languages, so
  // both the colouring and the cutting have to cope with multi-byte brackets.
  const std::vector<FallbackCase> cases{
      {SystemLanguage::Spanish, false, "(Truth)", "(Lie)", SystemLanguage::English},
      {SystemLanguage::German, false, "(Truth)", "(Lie)", SystemLanguage::English},
      {SystemLanguage::Chinese, false, "(Truth)", "(Lie)", SystemLanguage::English},
      {SystemLanguage::Spanish, true, "(Verdad)", "(Mentira)", SystemLanguage::Spanish},
      {SystemLanguage::Chinese, true, "（实话）", "（撒谎）", SystemLanguage::Chinese},
  };
  for (const FallbackCase& c : cases) {
    const std::string name(engine::device::LanguageName(c.language));
    SCOPED_TRACE(name + (c.translated ? ", translated" : ", English only"));
    AssetFolder assets;
    // Only the tags vary, so one expected list of bubbles serves all the cases. The number beside
    // an option is the index of the line it leads to: 1 is "How are you?" and 2 is "Bye (Win)".
    const auto level = [](const std::string& truth, const std::string& lie) {
      return LevelJson({{"Hi", {{"Hey " + truth, 1}, {"Nope " + lie, 1}}},
                        {"How are you?", {{"Fine " + truth, 2}, {"Bad " + lie, 2}}},
                        {"Bye (Win)", {}}});
    };
    assets.Write("English", "Level20", level("(Truth)", "(Lie)"));
    // The folder is the language's member name, the same name the settings row carries. Without
    // this file only the English level is there to fall back on.
    if (c.translated) assets.Write(name, "Level20", level(c.truth, c.lie));
    ChatGame chat(20, assets.Root(), c.language);
    const auto& colors = *game::flow::ColorUtils::instance;
    EXPECT_EQ(chat.Chat().LevelLanguage(), c.playing);
    EXPECT_EQ(chat.OptionColor(0), colors.colorTruth);
    EXPECT_EQ(chat.OptionColor(1), colors.colorLie);
    // Picks the lie. "Nope (Lie)" and "Nope (Mentira)" must both leave the bubble "Nope", without
    // the space before the tag.
    chat.Answer(1);
    EXPECT_EQ(chat.Bubbles(), (std::vector<Bubble>{{"other", "Hi"}, {"me", "Nope"}, {"other", "How are you?"}}))
        << "the tag is cut from the bubble";
    EXPECT_EQ(chat.OptionColor(0), colors.colorTruth);
    EXPECT_EQ(chat.OptionColor(1), colors.colorLie);
  }
}

// What a label of the game shows, by its path under the canvas.
std::string Label(support::TestGame& game, const std::string& path) {
  const auto* object = game.Get("Canvas/" + path);
  // A path that leads nowhere gives a text no label shows, so the comparison fails with a readable
  // message instead of reading through a null pointer.
  return object != nullptr ? object->GetComponent<engine::ui::Text>()->text : "(missing)";
}

// Choosing Spanish in the settings: the game's own texts turn Spanish at once, shown or not; the
// running English conversation keeps its English tags; the next level plays its Spanish asset
// with the Spanish tags.
TEST(LanguageList, ChoosingSpanishTranslatesTheGameAtOnceAndTheNextLevel) {
  AssetFolder assets;
  // The interface texts come from string tables, not from the levels, so the test's own asset
  // folder needs the shipped tables beside the levels written below.
  assets.CopyShippedStrings();
  // Level 20 exists in English only and level 21 in both languages, so the change of language can
  // show only when the next level loads.
  assets.Write("English", "Level20",
               LevelJson({{"Hi", {{"Hey (Truth)", 1}, {"Nope (Lie)", 1}}},
                          {"How are you?", {{"Fine (Truth)", 2}, {"Bad (Lie)", 2}}},
                          {"Bye (Win)", {}}}));
  assets.Write("English", "Level21", LevelJson({{"Hello again", {{"Hi (Truth)", 1}}}, {"Bye (Win)", {}}}));
  assets.Write("Spanish", "Level21",
               LevelJson({{"Hola otra vez", {{"Hola (Verdad)", 1}, {"No (Mentira)", 1}}}, {"Adiós (Win)", {}}},
                         "Objetivo en español"));
  ChatGame chat(20, assets.Root());
  auto& game = chat.Game();
  const auto& colors = *game::flow::ColorUtils::instance;
  // Records the English texts first, so that the Spanish ones below are proved to be a change.
  EXPECT_EQ(Label(game, "GamePlayPanel/Objective/TopBar/Title"), "OBJECTIVE");
  EXPECT_EQ(Label(game, "GamePlayPanel/Header/Presence"), "online");

  settingstest::OpenSettings(game);
  EXPECT_EQ(Label(game, "SettingsPopup/Content/Card/Title"), "Settings");
  settingstest::ChooseLanguage(game, SystemLanguage::Spanish);
  EXPECT_EQ(game.Store().GetInt(Prefs::kLangKey, -1), 34);
  // Some of these labels belong to the pop-up and others to the chat behind it, so the change must
  // reach further than the screen in use.
  const std::vector<std::pair<std::string, std::string>> translated{
      {"SettingsPopup/Content/Card/Title", "Ajustes"},
      {"SettingsPopup/Content/Card/LanguageButton/Label", "Idioma"},
      {"SettingsPopup/Content/Card/DoneButton/Text", "Listo"},
      {"GamePlayPanel/Header/Presence", "en línea"},
      {"GamePlayPanel/Objective/TopBar/Title", "OBJETIVO"},
  };
  for (const auto& [path, text] : translated) EXPECT_EQ(Label(game, path), text) << path << ", in the same frame";
  // "(Truth)" is not a Spanish tag, so judging the shown options again by the chosen language
  // would lose their colours.
  EXPECT_EQ(chat.OptionColor(0), colors.colorTruth) << "the options shown keep their colours";
  EXPECT_EQ(chat.OptionColor(1), colors.colorLie);
  // The settings lie over the chat, so they are closed and faded out before an option is answered.
  settingstest::TapPath(game, "Canvas/SettingsPopup/Content/Card/DoneButton");
  game.StepSeconds(0.25);

  // The running conversation is English and keeps the English tags.
  chat.Answer(0);
  EXPECT_EQ(chat.Bubbles(), (std::vector<Bubble>{{"other", "Hi"}, {"me", "Hey"}, {"other", "How are you?"}}));
  EXPECT_EQ(chat.OptionColor(0), colors.colorTruth);
  EXPECT_EQ(chat.OptionColor(1), colors.colorLie);

  chat.Answer(0);
  ASSERT_TRUE(game.StepUntil([&] { return chat.Shown("WinPanel"); }, 300));
  EXPECT_EQ(Label(game, "WinPanel/Title"), "¡Nivel superado!") << "a screen hidden at the change follows too";
  EXPECT_EQ(Label(game, "WinPanel/NextButton/Text"), "Siguiente nivel");
  settingstest::TapPath(game, "Canvas/WinPanel/NextButton");
  ASSERT_TRUE(chat.Shown("GamePlayPanel"));
  // The stored choice takes effect here, at loading: level 21 has a Spanish asset, and its
  // objective and greeting confirm that it is the one playing.
  EXPECT_EQ(chat.Chat().LevelLanguage(), SystemLanguage::Spanish);
  EXPECT_EQ(chat.Chat().objectiveText->text, "Objetivo en español");
  EXPECT_EQ(chat.Bubbles(), (std::vector<Bubble>{{"other", "Hola otra vez"}}));
  EXPECT_EQ(chat.OptionColor(0), colors.colorTruth);
  EXPECT_EQ(chat.OptionColor(1), colors.colorLie);
  chat.Answer(1);
  // Index 0 is the greeting, so index 1 is the player's answer, "No (Mentira)" with its Spanish
  // tag cut.
  EXPECT_EQ(chat.Bubbles()[1], (Bubble{"me", "No"}));
}

// Every label of the game that follows the language shows a text the English table knows, so
// that each can be translated; one that it does not know would stay English everywhere.
TEST(LanguageList, EveryTranslatedLabelHasAnEnglishEntry) {
  ChatGame chat;
  // Points the loader at the shipped assets, so that the labels are compared with the real English
  // table whatever folder the game was started with.
  engine::assets::SetAssetRoot(support::AssetsDir());
  const auto english = game::flow::LoadStringTable(SystemLanguage::English);
  ASSERT_TRUE(english.Ok());
  int labels = 0;
  // Objects still to visit. The walk does not ask whether an object is active, so hidden screens
  // and pop-ups are covered too.
  std::vector<const engine::SceneObject*> pending;
  const engine::Scene& scene = chat.Game().GetScene();
  for (std::size_t i = 0; i < scene.RootCount(); ++i) pending.push_back(&scene.Root(i));
  while (!pending.empty()) {
    const engine::SceneObject* object = pending.back();
    pending.pop_back();
    // Children are queued before the object itself is judged; after the `continue` below,
    // everything under an object without a translated label would be missed.
    for (std::size_t i = 0; i < object->ChildCount(); ++i) pending.push_back(&object->Child(i));
    const auto* translated = object->GetComponent<game::flow::TranslatedText>();
    // A text without a letter (a time of day, an emoji) reads the same in every language.
    if (translated == nullptr || std::none_of(translated->key.begin(), translated->key.end(), [](char ch) {
          // The cast is needed because isalpha is undefined for negative values, which the bytes
          // of an emoji or accented letter can be where char is signed.
          return std::isalpha(static_cast<unsigned char>(ch)) != 0;
        })) {
      continue;
    }
    ++labels;
    EXPECT_TRUE(english.table.contains(translated->key)) << object->name << ": \"" << translated->key << "\"";
  }
  // Without this the test would also pass if the walk found no labels at all.
  EXPECT_GT(labels, 0);
}

TEST(LanguageList, ARowThatNamesNoLanguageStoresNothing) {
  ChatGame chat;
  // Member names are exact: "french" is not French.
  settingstest::Row(SystemLanguage::French)->GetComponent<game::conversation::LanguageItem>()->name = "french";
  // Only the item's name was altered. The row is looked up by its object's name, which is still
  // "French", so the tap below does reach it.
  settingstest::OpenSettings(chat.Game());
  settingstest::ChooseLanguage(chat.Game(), SystemLanguage::French);
  // English, 10, was stored before the tap and must still be there, with its flag.
  EXPECT_EQ(chat.Game().Store().GetInt(Prefs::kLangKey, -1), 10);
  EXPECT_EQ(Panel().langImg->sprite, scene::FlagSprite(SystemLanguage::English));
}

}  // namespace
