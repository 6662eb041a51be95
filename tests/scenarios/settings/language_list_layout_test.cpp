// The settings' language list as the player sees it: inside the settings card, the current
// language marked, and the pop-up closed by a tap around the card but not on it.
#include <gtest/gtest.h>

#include <vector>

#include "game/conversation/language_item.h"
#include "game/flow/prefs.h"
#include "tests/scenarios/conversation/chat_fixture.h"
#include "tests/scenarios/settings/settings_fixture.h"

namespace {

using chattest::ChatGame;
using game::flow::Prefs;
using settingstest::CanvasRect;
using settingstest::Panel;
using settingstest::SystemLanguage;

constexpr const char* kCard = "Canvas/SettingsPopup/Content/Card";

ChatGame GameIn(SystemLanguage language) { return ChatGame(1, chattest::FixtureAssets(), language); }

CanvasRect Card(ChatGame& chat) { return settingstest::RectOf(*chat.Game().Get(kCard)); }

bool Inside(const CanvasRect& inner, const CanvasRect& outer) {
  constexpr float kSlack = 0.01f;
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
         inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

std::vector<engine::SceneObject*> Rows() {
  std::vector<engine::SceneObject*> rows;
  engine::SceneObject& content = Panel().langScrollContent->Owner();
  for (std::size_t i = 0; i < content.ChildCount(); ++i) rows.push_back(&content.Child(i));
  return rows;
}

std::vector<SystemLanguage> MarkedRows() {
  std::vector<SystemLanguage> marked;
  for (const engine::SceneObject* row : Rows()) {
    const auto* item = row->GetComponent<game::conversation::LanguageItem>();
    if (item->mark->ActiveSelf()) marked.push_back(*engine::device::LanguageFromName(item->name));
  }
  return marked;
}

TEST(LanguageListLayout, EveryRowScrolledIntoViewLiesInsideTheSettingsCard) {
  for (const SystemLanguage language :
       {SystemLanguage::English, SystemLanguage::German, SystemLanguage::Japanese, SystemLanguage::Arabic}) {
    SCOPED_TRACE(engine::device::LanguageName(language));
    ChatGame chat = GameIn(language);
    settingstest::OpenSettings(chat.Game());
    settingstest::TapPath(chat.Game(), std::string(kCard) + "/LanguageButton");
    ASSERT_TRUE(settingstest::ListOpen());
    const CanvasRect card = Card(chat);
    EXPECT_TRUE(Inside(settingstest::RectOf(*Panel().langSelector->Find("ListCard")), card)) << "the list's own card";
    for (engine::SceneObject* row : Rows()) {
      SCOPED_TRACE(row->name);
      ASSERT_EQ(settingstest::ScrollToRow(chat.Game(), *engine::device::LanguageFromName(row->name)), row);
      chat.Game().StepSeconds(0.5);  // the list comes to rest
      EXPECT_TRUE(Inside(settingstest::RectOf(*row), card));
      EXPECT_TRUE(Inside(settingstest::RectOf(*row->Find("Name")), card));
    }
  }
}

TEST(LanguageListLayout, OnlyTheCurrentLanguagesRowIsMarked) {
  struct Case {
    SystemLanguage stored;
    SystemLanguage marked;  // a language without a row becomes English
  };
  for (const Case& c :
       {Case{SystemLanguage::English, SystemLanguage::English}, Case{SystemLanguage::Arabic, SystemLanguage::Arabic},
        Case{SystemLanguage::Chinese, SystemLanguage::Chinese},
        Case{SystemLanguage::Italian, SystemLanguage::English}}) {
    SCOPED_TRACE(engine::device::LanguageName(c.stored));
    ChatGame chat = GameIn(c.stored);
    EXPECT_EQ(MarkedRows(), std::vector<SystemLanguage>{c.marked});
  }

  // Choosing another language moves the mark with it.
  ChatGame chat = GameIn(SystemLanguage::English);
  settingstest::OpenSettings(chat.Game());
  settingstest::ChooseLanguage(chat.Game(), SystemLanguage::French);
  ASSERT_EQ(Prefs::Lang(), SystemLanguage::French);
  settingstest::TapPath(chat.Game(), std::string(kCard) + "/LanguageButton");
  EXPECT_EQ(MarkedRows(), std::vector<SystemLanguage>{SystemLanguage::French});
}

TEST(SettingsPopup, ATapAroundTheCardClosesItATapOnTheCardDoesNot) {
  ChatGame chat;
  const std::size_t bubbles = chat.Bubbles().size();
  settingstest::OpenSettings(chat.Game());
  const CanvasRect card = Card(chat);
  const float middle = (card.min.x + card.max.x) / 2;

  // Between the title and the language row nothing of the card reacts.
  chat.Game().Tap(chat.Game().CanvasToScreen({middle, card.max.y - 190}));
  chat.Game().StepSeconds(0.5);
  EXPECT_TRUE(settingstest::SettingsPopup().Owner().ActiveSelf());
  // Nor below the list, inside the card, while it is open.
  settingstest::TapPath(chat.Game(), std::string(kCard) + "/LanguageButton");
  chat.Game().Tap(chat.Game().CanvasToScreen({middle, card.min.y + 20}));
  chat.Game().StepSeconds(0.5);
  EXPECT_TRUE(settingstest::SettingsPopup().Owner().ActiveSelf());
  EXPECT_TRUE(settingstest::ListOpen());

  // Around it the dimmed screen closes the pop-up and its list, and the chat's option control
  // under that point is not pressed through it.
  settingstest::TapObject(chat.Game(), *chat.Chat().option1);
  EXPECT_FALSE(settingstest::ListOpen());
  chat.Game().StepSeconds(0.25);
  EXPECT_FALSE(settingstest::SettingsPopup().Owner().ActiveSelf());
  EXPECT_EQ(chat.Bubbles().size(), bubbles);
  EXPECT_TRUE(chat.OptionShown(0));
  EXPECT_EQ(Prefs::Lang(), SystemLanguage::English) << "closing chooses nothing";
}

}  // namespace
