// The finale: winning the last level shows it in place of the level list, with the player's
// followers; its control plays again from level 1 through the level counter's wrap, keeping
// the rest of the progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "game/conversation/finale_panel.h"
#include "game/conversation/tags.h"
#include "game/flow/string_table.h"
#include "game/flow/translated_text.h"
#include "tests/scenarios/conversation/chat_fixture.h"
#include "tests/scenarios/settings/settings_fixture.h"

namespace {

using chattest::Bubble;
using chattest::ChatGame;
using engine::device::SystemLanguage;
using game::flow::Prefs;

constexpr int kEndFrames = 300;  // the contact's typing, the last message and 2.5 s of chat

/// Wins the fixture's two-node level the game is on: "Hi (Truth)", then "Bye (Win)".
void WinTheLevel(ChatGame& chat) {
  chat.Answer(0);
  ASSERT_TRUE(chat.Game().StepUntil([&] { return chat.Bubbles().empty(); }, kEndFrames)) << "the chat is wiped";
}

const game::conversation::FinalePanel& Finale(ChatGame& chat) {
  return *chat.Game().Get("Canvas/FinalePanel")->GetComponent<game::conversation::FinalePanel>();
}

std::string ShownFollowers(ChatGame& chat) {
  return chat.Game().Get("Canvas/FinalePanel/Content/Card/Followers/Count")->GetComponent<engine::ui::Text>()->text;
}

TEST(Finale, OnlyTheLastLevelsWinShowsItTheOthersShowTheLevelList) {
  struct Case {
    int level;
    const char* shown;
    const char* hidden;
  };
  for (const Case& c : {Case{73, "WinPanel", "FinalePanel"}, Case{74, "FinalePanel", "WinPanel"}}) {
    SCOPED_TRACE(c.level);
    ChatGame chat(c.level);
    WinTheLevel(chat);
    EXPECT_TRUE(chat.Shown(c.shown));
    EXPECT_FALSE(chat.Shown(c.hidden));
    EXPECT_EQ(Prefs::Level(), c.level + 1) << "a win moves the level on, the last one's too";
    EXPECT_EQ(chat.Manager().winPanel->winFx1->ActiveInHierarchy(), c.level != 74);
  }
}

TEST(Finale, ShowsTheStoredFollowersOnceItsCounterHasRun) {
  for (const int followers : {250, -37}) {
    SCOPED_TRACE(followers);
    ChatGame chat(74);
    Prefs::SetFollower(followers);
    WinTheLevel(chat);
    ASSERT_TRUE(chat.Shown("FinalePanel"));
    chat.Game().StepSeconds(game::conversation::FinalePanel::kCountSeconds + 0.05);
    EXPECT_EQ(ShownFollowers(chat), std::to_string(followers));
    EXPECT_EQ(Finale(chat).ShownFollowers(), followers);
    EXPECT_EQ(Prefs::Follower(), followers) << "the finale shows the score, it does not change it";
  }
}

TEST(Finale, PlayAgainPlaysLevelOneAndKeepsTheFollowersAndTheMinigamesWon) {
  ChatGame chat(74);
  Prefs::SetFollower(250);
  chat.Game().Store().SetInt("minigame2", 1);
  WinTheLevel(chat);
  // Long past the 120 s after which the minigame win screen's continue shows an ad.
  chat.Game().StepSeconds(130);
  const int rewardedShows = chat.Game().Ads().Counts().rewardedShows;
  const int interstitialShows = chat.Game().Ads().Counts().interstitialShows;

  settingstest::TapPath(chat.Game(), "Canvas/FinalePanel/Content/Card/PlayAgainButton");
  EXPECT_FALSE(chat.Shown("FinalePanel"));
  ASSERT_TRUE(chat.Shown("GamePlayPanel"));
  EXPECT_EQ(Prefs::Level(), 1);
  EXPECT_EQ(chat.Chat().CurrentLevel()->name, "Level1");
  EXPECT_EQ(chat.Bubbles(), (std::vector<Bubble>{{"other", "Dude. The last pizza slice is gone. Was it you? 🍕"}}));
  EXPECT_EQ(Prefs::Follower(), 250);
  EXPECT_EQ(chat.Game().Store().GetInt("minigame2", 0), 1);
  EXPECT_EQ(chat.Game().Ads().Counts().rewardedShows, rewardedShows) << "like the level list's control: no ad";
  EXPECT_EQ(chat.Game().Ads().Counts().interstitialShows, interstitialShows);

  // And level 1 plays as ever: its win leads on to level 2.
  chat.Answer(0);
  chat.Answer(0);
  ASSERT_TRUE(chat.Game().StepUntil([&] { return chat.Shown("WinPanel"); }, kEndFrames));
  EXPECT_EQ(Prefs::Level(), 2);
}

// The shipped tables give every text of the finale in each language, each its own translation
// rather than the English copied over.
TEST(Finale, EveryLanguageHasItsOwnFinaleTexts) {
  ChatGame chat;
  std::vector<std::string> keys;
  std::vector<const engine::SceneObject*> pending{chat.Game().Get("Canvas/FinalePanel")};
  while (!pending.empty()) {
    const engine::SceneObject* object = pending.back();
    pending.pop_back();
    for (std::size_t i = 0; i < object->ChildCount(); ++i) pending.push_back(&object->Child(i));
    if (const auto* text = object->GetComponent<game::flow::TranslatedText>()) keys.push_back(text->key);
  }
  ASSERT_GE(keys.size(), 5u) << "title, story, hook, followers and the control";
  engine::assets::SetAssetRoot(support::AssetsDir());
  for (const SystemLanguage language : game::conversation::kConversationLanguages) {
    if (language == SystemLanguage::English) continue;
    SCOPED_TRACE(engine::device::LanguageName(language));
    const auto load = game::flow::LoadStringTable(language);
    ASSERT_TRUE(load.Ok());
    for (const std::string& key : keys) {
      const auto it = load.table.find(key);
      ASSERT_NE(it, load.table.end()) << key;
      EXPECT_NE(it->second, key);
    }
  }
}

}  // namespace
