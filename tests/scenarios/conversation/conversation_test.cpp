// Playing conversations through the option controls, as a player would: timings, bubbles,
// tags and colours, the objective banner, and how a conversation ends.
#include <gtest/gtest.h>

#include "game/flow/color_utils.h"
#include "tests/scenarios/conversation/chat_fixture.h"

namespace {

using chattest::AssetFolder;
using chattest::Bubble;
using chattest::ChatGame;
using chattest::LevelJson;
using engine::device::SystemLanguage;
using game::flow::Prefs;

// The fixture's constructor has already run one frame, which enters the level, so everything here
// is read without stepping further: the opening message has no typing phase before it.
TEST(Conversation, FirstMessageShowsAtOnceWithTheObjectiveAndColouredOptions) {
  ChatGame chat;
  EXPECT_TRUE(chat.Shown("GamePlayPanel"));
  EXPECT_EQ(chat.Bubbles(), (std::vector<Bubble>{{"other", "Dude. The last pizza slice is gone. Was it you? 🍕"}}));
  EXPECT_FALSE(chat.Typing());
  EXPECT_TRUE(chat.Chat().objective->ActiveInHierarchy());
  EXPECT_EQ(chat.Chat().objectiveText->text, "Make things right with Sam about the last slice");
  EXPECT_EQ(chat.Chat().otherNameTmp->text, "Sam");
  ASSERT_TRUE(chat.OptionShown(0) && chat.OptionShown(1));
  EXPECT_EQ(chat.OptionText(0), "Yeah... it was me, sorry (Truth)");
  const auto& colors = *game::flow::ColorUtils::instance;
  // The tag at the end of each option picks its colour: the fixture's first option ends in
  // (Truth), its second in (Lie).
  EXPECT_EQ(chat.OptionColor(0), colors.colorTruth);
  EXPECT_EQ(chat.OptionColor(1), colors.colorLie);
}

TEST(Conversation, AReplyShowsAtOnceThenTheBannerLeavesThenOneSecondOfTyping) {
  ChatGame chat;
  // Taken before the tap, so the span measured below includes the frames the tap itself uses.
  const double pressed = chat.Game().Time();
  chat.TapOption(0);  // press and release: two frames
  EXPECT_FALSE(chat.OptionShown(0));
  EXPECT_FALSE(chat.OptionShown(1));
  EXPECT_EQ(chat.Bubbles().back(), (Bubble{"me", "Yeah... it was me, sorry"})) << "the tag is cut from the bubble";

  ASSERT_TRUE(chat.Game().StepUntil([&] { return chat.Typing(); }, 60));
  // Half a second plus one frame of 1/60 s, about 0.517 s from the press; the tolerance of 0.02 s
  // is a little more than one frame.
  EXPECT_NEAR(chat.Game().Time() - pressed, 0.5 + 1.0 / 60, 0.02) << "typing starts as the banner has left";
  EXPECT_FALSE(chat.Chat().objective->ActiveSelf());
  const double typingFrom = chat.Game().Time();
  ASSERT_TRUE(chat.Game().StepUntil([&] { return !chat.Typing(); }, 120));
  EXPECT_NEAR(chat.Game().Time() - typingFrom, 1.0, 0.02);
  // The opening message, the player's reply and the contact's answer.
  EXPECT_EQ(chat.Bubbles().size(), 3u);
  EXPECT_TRUE(chat.OptionShown(0)) << "the message and the options come together";

  // Later replies go straight to typing: the banner is gone.
  chat.TapOption(0);
  // Checked straight after the tap with no stepping, so a wait for the banner here would fail the
  // test.
  EXPECT_TRUE(chat.Typing());
}

TEST(Conversation, WinningEndAdvancesTheLevelAndShowsTheLevelListAfterTwoAndAHalfSeconds) {
  ChatGame chat;
  chat.Answer(0);  // truth
  chat.Answer(0);  // "Deal! ... (Win)"
  EXPECT_EQ(chat.Bubbles().back(), (Bubble{"other", "Deal! Extra cheese, and I pick the movie 😄"}));
  // Answer returns once the closing bubble is there, so the delay is measured from the last
  // message and not from the tap.
  const double ended = chat.Game().Time();
  ASSERT_TRUE(chat.Game().StepUntil([&] { return chat.Shown("WinPanel"); }, 200));
  EXPECT_NEAR(chat.Game().Time() - ended, 2.5, 0.02);
  EXPECT_EQ(Prefs::Level(), 2);
  EXPECT_TRUE(chat.Bubbles().empty()) << "the chat is wiped";
  EXPECT_TRUE(chat.Manager().winPanel->winFx1->ActiveSelf());
  EXPECT_TRUE(chat.Manager().winPanel->winFx2->ActiveSelf());

  // The list's control enters level 2, which opens with its minigame.
  chat.Game().Tap(chat.Game().CanvasToScreen({0, -960 + 150 + 90 + 75}));
  // The tap landed at canvas y = -645. The fixture marks the minigame as won only when it starts
  // above level 1; this game started at 1, so level 2 opens on the minigame and not on the chat.
  EXPECT_FALSE(chat.Shown("WinPanel"));
  EXPECT_FALSE(chat.Shown("GamePlayPanel"));
  EXPECT_TRUE(chat.Shown("CleanDisplay"));
  // ActiveInHierarchy also counts the parents, so the effect is hidden with its panel even if its
  // own flag, checked above with ActiveSelf, stays on.
  EXPECT_FALSE(chat.Manager().winPanel->winFx1->ActiveInHierarchy()) << "hidden with the list";
}

// The path through the fixture's story is node 0, then 2, then 6, whose message ends in (Lost).
// The stored level must stay at 1 so that the same conversation is played again.
TEST(Conversation, LosingEndShowsTheLoseScreenAndKeepsTheLevel) {
  ChatGame chat;
  chat.Answer(1);  // the cat
  chat.Answer(1);  // "A neighbour's cat..." -> lost
  ASSERT_TRUE(chat.Game().StepUntil([&] { return chat.Shown("LosePanel"); }, 200));
  EXPECT_EQ(Prefs::Level(), 1);
  EXPECT_FALSE(chat.Shown("WinPanel"));
}

TEST(Conversation, StoredLevelBeyondTheLastWrapsToOne) {
  // Winning level 74, the last, stores 75, so this is a state a finished game leaves behind.
  ChatGame chat(75);
  EXPECT_EQ(Prefs::Level(), 1);
  EXPECT_EQ(chat.Chat().CurrentLevel()->name, "Level1");
}

TEST(Conversation, LevelWithoutContentIsPassedOverToThePlayableOne) {
  // Declared before the game, here and in the tests below, because locals are destroyed in reverse
  // order and this destructor deletes the folder the game was given.
  AssetFolder assets;
  assets.Write("English", "Level1", LevelJson({{"Hi", {{"Hey (Truth)", 1}}}, {"Bye (Win)", {}}}));
  // Past the minigame levels: the level passed over to opens with its conversation.
  assets.Write("English", "Level20", "{ broken");
  assets.Write("English", "Level21", LevelJson({{"Level 21", {{"Ok (Truth)", 1}}}, {"Done (Win)", {}}}));
  ChatGame chat(20, assets.Root());
  // The stored level itself moves on to 21, not just the conversation on screen.
  EXPECT_EQ(Prefs::Level(), 21);
  ASSERT_NE(chat.Chat().CurrentLevel(), nullptr);
  EXPECT_EQ(chat.Chat().CurrentLevel()->name, "Level21");
}

TEST(Conversation, MissingTranslationFallsBackToEnglish) {
  AssetFolder assets;
  assets.Write("English", "Level1", LevelJson({{"English hello", {{"Hi (Truth)", 1}}}, {"Bye (Win)", {}}}));
  ChatGame chat(1, assets.Root(), SystemLanguage::German);
  EXPECT_EQ(chat.Bubbles(), (std::vector<Bubble>{{"other", "English hello"}}));
}

TEST(Conversation, GermanLevelOneIsReadFromTheGermanFolder) {
  AssetFolder assets;
  assets.Write("English", "Level1", LevelJson({{"English hello", {{"Hi (Truth)", 1}}}, {"Bye (Win)", {}}}));
  // The two opening lines differ to show which asset was read. The option carries the German tag,
  // while the end marker stays (Win) in both languages.
  assets.Write("German", "Level1", LevelJson({{"Hallo", {{"Hi (Wahrheit)", 1}}}, {"Tschüss (Win)", {}}}));
  ChatGame chat(1, assets.Root(), SystemLanguage::German);
  EXPECT_EQ(chat.Bubbles(), (std::vector<Bubble>{{"other", "Hallo"}}));
  EXPECT_EQ(chat.OptionColor(0), game::flow::ColorUtils::instance->colorTruth);
}

// Node-level rules, each on a small hand-written conversation.
TEST(Conversation, NodeRules) {
  AssetFolder assets;
  // Node 0 leads to 1 or 2, and node 1 to 3. Nodes 2 and 3 are both ends, one with only a marker
  // and one with none.
  assets.Write("English", "Level1",
               LevelJson({{"   ", {{"word (Lie)", 1}, {"other (Truth)", 2}, {"third (Truth)", 2}}},
                          {"Only one", {{"single (Truth)", 3}}},
                          {"(Lost)", {}},
                          {"No marker at all", {}}}));
  {
    ChatGame chat(1, assets.Root());
    EXPECT_TRUE(chat.Bubbles().empty()) << "a blank message shows no bubble";
    EXPECT_TRUE(chat.OptionShown(0) && chat.OptionShown(1)) << "three options offer only the first two";
    EXPECT_EQ(chat.OptionText(0), "word (Lie)") << "the option shows its tag";
    EXPECT_EQ(chat.OptionColor(0), game::flow::ColorUtils::instance->colorLie);
    chat.Answer(0);
    // The reply is the very first bubble, since the blank opening added none.
    EXPECT_EQ(chat.Bubbles().front(), (Bubble{"me", "word"}));
    EXPECT_TRUE(chat.OptionShown(0));
    EXPECT_FALSE(chat.OptionShown(1)) << "one option shows only the first control";
    chat.Answer(0);
    ASSERT_TRUE(chat.Game().StepUntil([&] { return chat.Shown("WinPanel"); }, 200)) << "no marker: a win";
  }
  {
    // A second game replays from node 0. Its constructor stores level 1 again, which the win above
    // had moved on.
    ChatGame chat(1, assets.Root());
    chat.Answer(1);
    // Unlike the blank opening message, which adds no bubble, a message that is empty only after
    // its marker is cut still gets one.
    EXPECT_EQ(chat.Bubbles().back(), (Bubble{"other", ""})) << "the marker alone leaves an empty bubble";
    ASSERT_TRUE(chat.Game().StepUntil([&] { return chat.Shown("LosePanel"); }, 200));
  }
}

TEST(Conversation, TagsFollowTheLanguage) {
  struct Case {
    SystemLanguage language;
    std::string option;
    bool truthColour;  // else white
    std::string bubble;
  };
  // A tag counts only if it belongs to the level's language: in Spanish, (Truth) is plain text, so
  // it stays in the bubble and the option is white. Italian uses the English word, and Chinese has
  // full-width brackets.
  const Case cases[] = {
      {SystemLanguage::Spanish, "Sí (Verdad)", true, "Sí"},
      {SystemLanguage::Spanish, "Yes (Truth)", false, "Yes (Truth)"},
      {SystemLanguage::Italian, "Sì (Truth)", true, "Sì"},
      {SystemLanguage::Chinese, "是（实话）", true, "是"},
  };
  for (const Case& c : cases) {
    AssetFolder assets;
    const auto json = LevelJson({{"?", {{c.option, 1}}}, {"ok (Win)", {}}});
    assets.Write("English", "Level1", json);
    assets.Write(std::string(engine::device::LanguageName(c.language)), "Level1", json);
    ChatGame chat(1, assets.Root(), c.language);
    const auto expected = c.truthColour ? game::flow::ColorUtils::instance->colorTruth : engine::Color::White();
    EXPECT_EQ(chat.OptionColor(0), expected) << c.option;
    chat.Answer(0);
    // Bubble 0 is the contact's "?", so the reply is at index 1.
    EXPECT_EQ(chat.Bubbles()[1], (Bubble{"me", c.bubble})) << c.option;
  }
}

TEST(Conversation, ChatScrollsToTheNewestMessageOnceItOverflows) {
  AssetFolder assets;
  std::vector<chattest::NodeSpec> nodes;
  const std::string longLine = "This is a rather long message that wraps over a few lines in its bubble, on purpose.";
  // A chain in which node i leads to i + 1; the last of these, node 11, leads to the end at index
  // 12.
  for (int i = 0; i < 12; ++i) nodes.push_back({longLine, {{"Go on (Truth)", i + 1}}});
  nodes.push_back({"The end (Win)", {}});
  assets.Write("English", "Level1", LevelJson(nodes));
  ChatGame chat(1, assets.Root());
  auto& content = *chat.Chat().contentChatRt;
  const float visible = chat.Chat().scrollviewRt->Size().y;
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0.0f);
  for (int i = 0; i < 12 && content.Size().y < visible; ++i) chat.Answer(0);
  // One more reply after the content has outgrown the view, so the scroll has to follow a bubble
  // added to an already full chat.
  chat.Answer(0);
  chat.Game().StepFrames(2);
  ASSERT_GE(content.Size().y, visible);
  // The offset equals the overflow: content 1500 high in a view of 1200 would sit at 300. The
  // check above keeps this from being negative.
  EXPECT_NEAR(content.AnchoredPosition().y, content.Size().y - visible, 0.5f) << "the newest bubble is in view";
}

}  // namespace
