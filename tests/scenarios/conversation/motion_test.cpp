// Motion around the chat and the result screens: bubbles grow in from their sender's side and
// rest at their laid-out size, the options rise into the place they are tapped at, the typing
// indicator sits where the contact's next bubble comes, and the result screens come in and
// settle where they were built. The timings themselves are the conversation tests' business.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/vertical_layout.h"
#include "game/conversation/win_panel2.h"
#include "tests/scenarios/conversation/chat_fixture.h"

namespace {

using chattest::AssetFolder;
using chattest::ChatGame;
using chattest::LevelJson;
using engine::Vec2;
using engine::ui::RectTransform;

// One frame at 60 frames a second, the shortest wait that still catches a slide under way.
constexpr double kFrame = 1.0 / 60;

// The field order is the one RectOnScreen() fills in by position, and y grows upwards, so the
// height is top minus bottom.
struct WorldRect {
  float left, bottom, right, top;
  [[nodiscard]] float Width() const { return right - left; }
  [[nodiscard]] float Height() const { return top - bottom; }
  [[nodiscard]] Vec2 Centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
};

// The cast is unchecked: it holds only for objects whose transform is a RectTransform, as those of
// the interface are.
RectTransform& RectOf(engine::SceneObject& object) { return static_cast<RectTransform&>(object.GetTransform()); }

// Takes corner 0 as bottom-left and corner 2 as top-right, which describes the rectangle only
// while it is not rotated. Scale is included, unlike in Size(), so motion shows up here. The
// result is in canvas coordinates, so taps convert it with CanvasToScreen().
WorldRect RectOnScreen(engine::SceneObject& object) {
  const auto c = RectOf(object).WorldCorners();
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// The drawn part of a chat row: its bubble.
engine::SceneObject& BubbleOf(engine::SceneObject& row) { return *row.Find("Bubble"); }

// Rows are appended, so the last child is the newest. The chat must hold at least one row, as the
// count minus one would otherwise wrap.
engine::SceneObject& NewestRow(ChatGame& chat) {
  auto& content = chat.Chat().contentChatRt->Owner();
  return content.Child(content.ChildCount() - 1);
}

// Measures the same bubble twice, at 3 frames (0.05 s) while it grows and again 0.25 s later at
// rest. The edge that is equal in both readings is the one it grows from.
TEST(BubbleMotion, ANewBubbleGrowsFromItsSendersSideAndRestsAtItsLaidOutSize) {
  struct Case {
    const char* sender;
    std::function<void(ChatGame&)> bringBubble;
  };
  const Case cases[] = {
      {"other", [](ChatGame&) {}},  // the first message arrives as the level starts
      {"me", [](ChatGame& chat) { chat.TapOption(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sender);
    ChatGame chat;
    c.bringBubble(chat);
    ASSERT_EQ(chat.Bubbles().back().sender, c.sender);
    engine::SceneObject& bubble = BubbleOf(NewestRow(chat));
    chat.Game().StepFrames(3);
    const WorldRect growing = RectOnScreen(bubble);
    const float growingScale = bubble.GetTransform().LocalScale().x;
    chat.Game().StepSeconds(0.25);
    const WorldRect rest = RectOnScreen(bubble);

    EXPECT_LT(growingScale, 1.0f);
    EXPECT_LT(growing.Width(), rest.Width() - 10);
    EXPECT_LT(growing.Height(), rest.Height() - 10);
    if (std::string(c.sender) == "other") {
      EXPECT_NEAR(growing.left, rest.left, 0.5f) << "a contact's bubble grows from the left";
    } else {
      EXPECT_NEAR(growing.right, rest.right, 0.5f) << "the player's bubble grows from the right";
    }
    EXPECT_NEAR(growing.top, rest.top, 0.5f);
    EXPECT_EQ(bubble.GetTransform().LocalScale(), engine::Vec3(1)) << "nothing is left scaled";
    // The measured width equals the laid-out one only if nothing above the bubble is left scaled
    // either.
    const Vec2 laidOut = RectOf(bubble).Size();
    EXPECT_FLOAT_EQ(rest.Width(), laidOut.x);
    EXPECT_FLOAT_EQ(rest.Height(), laidOut.y);
    EXPECT_FLOAT_EQ(NewestRow(chat).GetComponent<engine::ui::CanvasGroup>()->alpha, 1.0f);
  }
}

// Where the options rest and a player taps them: read once the first slide has ended.
struct OptionCentres {
  Vec2 first, second;
};
// Uses a game of its own and returns plain numbers, since the objects measured are gone when it
// returns. The points hold for other games because each lays out the same screen.
OptionCentres RestingOptionCentres() {
  ChatGame chat;
  chat.Game().StepSeconds(0.5);
  return {RectOnScreen(*chat.Chat().option1).Centre(), RectOnScreen(*chat.Chat().option2).Centre()};
}

TEST(OptionMotion, TheOptionsRiseIntoTheirRestingPlaceAndTakeTapsAllTheWay) {
  const OptionCentres resting = RestingOptionCentres();
  {
    ChatGame chat;  // the options have just appeared with the first message
    const WorldRect rising = RectOnScreen(*chat.Chat().option1);
    EXPECT_LT(rising.Centre().y, resting.first.y - 1) << "it comes up from below";
    EXPECT_NEAR(rising.Centre().x, resting.first.x, 0.01f);
  }
  struct Case {
    const char* name;
    double after;  // seconds after the options appeared
    bool atRestingPlace;
    int option;
  };
  // One frame after the options appear, a tap must work both where the option is drawn and where
  // it will come to rest, so the option has to take taps over the whole slide. The last case is
  // the ordinary tap after the slide.
  const Case cases[] = {
      {"mid-slide, where it is drawn", kFrame, false, 0},
      {"mid-slide, where it comes to rest", kFrame, true, 1},
      {"after the slide, where it rests", 0.5, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChatGame chat;
    chat.Game().StepSeconds(c.after);
    engine::SceneObject& option = c.option == 0 ? *chat.Chat().option1 : *chat.Chat().option2;
    const Vec2 at = c.atRestingPlace ? (c.option == 0 ? resting.first : resting.second) : RectOnScreen(option).Centre();
    chat.Game().Tap(chat.Game().CanvasToScreen(at));
    // The contact's first message and one reply: the tap was taken, and only once.
    ASSERT_EQ(chat.Bubbles().size(), 2u);
    EXPECT_EQ(chat.Bubbles().back().sender, "me");
    EXPECT_EQ(chat.Bubbles().back().text, c.option == 0 ? "Yeah... it was me, sorry" : "No way! Maybe it was the cat");
  }
  {
    ChatGame chat;
    // Moves on to the second set of options, to show that a repeated slide starts from the resting
    // place and does not drift.
    chat.Answer(0);  // the next options slide in again and settle at the same place
    chat.Game().StepSeconds(0.5);
    EXPECT_NEAR(RectOnScreen(*chat.Chat().option1).Centre().y, resting.first.y, 0.01f);
    EXPECT_NEAR(RectOnScreen(*chat.Chat().option2).Centre().y, resting.second.y, 0.01f);
    EXPECT_FLOAT_EQ(chat.Chat().option1->GetComponent<engine::ui::CanvasGroup>()->alpha, 1.0f);
  }
}

// A chat whose every node is a long line, so that a few replies scroll it.
void WriteLongChat(const AssetFolder& assets) {
  std::vector<chattest::NodeSpec> nodes;
  const std::string line = "This is a rather long message that wraps over a few lines in its bubble, on purpose.";
  // Node i leads to node i + 1, so the twelve long nodes 0 to 11 end at node 12, the closing one
  // added after the loop. Tests here give at most seven replies, which keeps them clear of the
  // end.
  for (int i = 0; i < 12; ++i) nodes.push_back({line, {{"Go on (Truth)", i + 1}}});
  nodes.push_back({"The end (Win)", {}});
  assets.Write("English", "Level1", LevelJson(nodes));
}

// Runs once with the chat short enough to fit and once after six replies, when it has scrolled.
// The indicator is measured at rest, then the contact's answer is compared with the place it held.
TEST(TypingPlace, TheIndicatorSitsUnderTheLastBubbleWithThePictureAndTheNextBubbleTakesItsPlace) {
  struct Case {
    const char* name;
    int replies;  // answered before the one that brings the indicator
  };
  const Case cases[] = {{"a short chat", 0}, {"a long chat, scrolled", 6}};
  const AssetFolder assets;
  WriteLongChat(assets);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChatGame chat(1, assets.Root());
    for (int i = 0; i < c.replies; ++i) chat.Answer(0);
    chat.TapOption(0);
    ASSERT_TRUE(chat.Game().StepUntil([&] { return chat.Typing(); }, 60));
    // Waits long enough for the indicator to reach full size but not so long that the answer
    // replaces it; the check after it guards that window.
    chat.Game().StepSeconds(0.3);  // its own grow-in is over; it types for 1 s
    ASSERT_TRUE(chat.Typing());

    auto& panel = chat.Chat();
    engine::SceneObject& typingBubble = *panel.typing->Find("Bubble");
    const WorldRect typing = RectOnScreen(typingBubble);
    const WorldRect last = RectOnScreen(NewestRow(chat));
    const float spacing = panel.contentChatRt->Owner().GetComponent<engine::ui::VerticalLayout>()->spacing;
    EXPECT_NEAR(last.bottom - typing.top, spacing, 0.5f) << "just under the last bubble";
    // The contact opens the chat, so row 0 is always theirs. In the long chat it may be scrolled
    // out of view, but only its left edge is used.
    const WorldRect contactBubble = RectOnScreen(BubbleOf(panel.contentChatRt->Owner().Child(0)));
    EXPECT_NEAR(typing.left, contactBubble.left, 0.5f) << "left-aligned with the contact's bubbles";

    ASSERT_TRUE(panel.typingAvatar);
    EXPECT_TRUE(panel.typingAvatar->Owner().ActiveInHierarchy());
    const auto* contactAvatar = panel.contentChatRt->Owner().Child(0).Find("Avatar")->GetComponent<engine::ui::Image>();
    EXPECT_EQ(panel.typingAvatar->sprite, contactAvatar->sprite) << "the contact's picture";
    const WorldRect avatar = RectOnScreen(panel.typingAvatar->Owner());
    EXPECT_LT(avatar.right, typing.left) << "beside the indicator";
    EXPECT_NEAR(avatar.bottom, typing.bottom, 0.5f);

    const WorldRect view = RectOnScreen(panel.scrollviewRt->Owner());
    EXPECT_GE(typing.bottom, view.bottom - 0.5f) << "in view, above the options";
    EXPECT_LE(typing.top, view.top + 0.5f) << "in view, under the header";
    EXPECT_GE(avatar.bottom, view.bottom - 0.5f);
    // Confirms that six replies really overflow the view; otherwise the second case would only
    // repeat the first.
    if (c.replies > 0) {
      EXPECT_GT(panel.contentChatRt->Size().y, view.Height()) << "the chat has scrolled";
      EXPECT_GT(panel.contentChatRt->AnchoredPosition().y, 0.0f);
    }

    // The contact's answer comes where the indicator was, and grows in from there.
    ASSERT_TRUE(chat.Game().StepUntil([&] { return !chat.Typing(); }, 90));
    chat.Game().StepSeconds(0.3);
    EXPECT_EQ(chat.Bubbles().back().sender, "other");
    const WorldRect answer = RectOnScreen(BubbleOf(NewestRow(chat)));
    EXPECT_NEAR(answer.left, typing.left, 0.5f);
    // The exact height is compared only in the chat that has not scrolled. In the long one the
    // answer need only share the left edge and end up in view.
    if (c.replies == 0) {
      EXPECT_NEAR(answer.top, typing.top, 0.5f) << "the indicator's place";
    }
    EXPECT_GE(answer.bottom, view.bottom - 0.5f) << "the answer is in view";
  }
}

TEST(TypingPlace, TheIndicatorShowsInTheFrameItAppearsInAChatScrolledToItsEnd) {
  const AssetFolder assets;
  WriteLongChat(assets);
  ChatGame chat(1, assets.Root());
  for (int i = 0; i < 6; ++i) chat.Answer(0);
  chat.TapOption(0);
  ASSERT_TRUE(chat.Game().StepUntil([&] { return chat.Typing(); }, 60));
  // Read with no further step, since StepUntil() stops on the frame the indicator appears. Waiting
  // first, as the test above does, would hide a scroll that came a frame late. The whole row is
  // measured here, picture included.
  const WorldRect row = RectOnScreen(*chat.Chat().typing);
  const WorldRect view = RectOnScreen(chat.Chat().scrollviewRt->Owner());
  EXPECT_GE(row.bottom, view.bottom - 0.5f);
  EXPECT_LE(row.top, view.top + 0.5f);
}

TEST(EndMotion, TheWipedBubblesFadeOutUnderTheResultAndAreGoneSoonAfter) {
  ChatGame chat;
  chat.Answer(1);
  chat.Answer(1);  // -> lost
  // Counted before the loss, because the wipe empties Bubbles() and the fading rows must match
  // this number.
  const std::size_t shown = chat.Bubbles().size();
  ASSERT_TRUE(chat.Game().StepUntil([&] { return chat.Shown("LosePanel"); }, 200));
  EXPECT_TRUE(chat.Bubbles().empty()) << "the chat is wiped at once";
  auto& leaving = chat.Chat().leavingChatRt->Owner();
  EXPECT_EQ(leaving.ChildCount(), shown) << "its bubbles stay on screen while they fade";
  // The wait ends as soon as the lose screen shows, which catches the fade partway; 0.3 s later
  // the rows must be gone.
  EXPECT_LT(leaving.GetComponent<engine::ui::CanvasGroup>()->alpha, 1.0f);
  chat.Game().StepSeconds(0.3);
  EXPECT_EQ(leaving.ChildCount(), 0u);

  // A level entered while they still fade starts on a clean chat.
  chat.Manager().EnterCurrentLevel();
  chat.Answer(1);
  chat.Answer(1);
  ASSERT_TRUE(chat.Game().StepUntil([&] { return chat.Shown("LosePanel"); }, 200));
  // Entered with no step in between, so the old bubbles are still fading. They must go at once,
  // leaving only the new level's first message.
  chat.Manager().EnterCurrentLevel();
  EXPECT_EQ(leaving.ChildCount(), 0u);
  EXPECT_EQ(chat.Bubbles().size(), 1u);
}

TEST(ResultMotion, TheResultScreensPopInAndSettleWhereTheyWereBuiltSoTheirButtonsWork) {
  struct Case {
    const char* screen;
    const char* button;
    std::function<void(ChatGame&)> show;
  };
  const Case cases[] = {
      {"LosePanel", "Card/TryAgainButton", [](ChatGame& chat) { chat.Chat().losePanel->SetActive(true); }},
      {"WinPanel2", "Card/ContinueButton", [](ChatGame& chat) { chat.Manager().Win2(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    ChatGame chat;
    engine::SceneObject& screen = *chat.Game().Get(std::string("Canvas/") + c.screen);
    engine::SceneObject& card = *screen.Find("Card");
    engine::SceneObject& button = *screen.Find(c.button);
    const WorldRect builtCard = RectOnScreen(card);
    const WorldRect builtButton = RectOnScreen(button);

    c.show(chat);
    chat.Game().StepFrames(3);
    // Only different from 1, since a pop that goes past its size may be on either side of it this
    // early.
    EXPECT_NE(card.GetTransform().LocalScale().x, 1.0f) << "it pops";
    EXPECT_LT(screen.GetComponent<engine::ui::CanvasGroup>()->alpha, 1.0f) << "it fades in";
    chat.Game().StepSeconds(0.2);
    EXPECT_GT(card.GetTransform().LocalScale().x, 1.0f) << "past its size, as the pop-ups do";
    chat.Game().StepSeconds(0.25);
    EXPECT_EQ(card.GetTransform().LocalScale(), engine::Vec3(1));
    EXPECT_FLOAT_EQ(screen.GetComponent<engine::ui::CanvasGroup>()->alpha, 1.0f);
    const WorldRect card2 = RectOnScreen(card);
    EXPECT_NEAR(card2.left, builtCard.left, 0.01f);
    EXPECT_NEAR(card2.top, builtCard.top, 0.01f);
    EXPECT_NEAR(card2.Width(), builtCard.Width(), 0.01f);

    // Taps the point measured before the motion, so the button works only if the screen has
    // settled back to where it was built.
    chat.Game().Tap(chat.Game().CanvasToScreen(builtButton.Centre()));
    EXPECT_FALSE(chat.Shown(c.screen)) << "its button, tapped where it was built, leaves it";
    EXPECT_TRUE(chat.Shown("GamePlayPanel"));
  }
}

TEST(ScreenMotion, ScreensFadeInBrieflyAndTakeTapsMeanwhile) {
  struct Case {
    const char* screen;
    std::function<void(ChatGame&)> show;
  };
  const Case cases[] = {
      {"GamePlayPanel", [](ChatGame& chat) { chat.Manager().EnterCurrentLevel(); }},
      {"WinPanel", [](ChatGame& chat) { chat.Manager().winPanel->Owner().SetActive(true); }},
      {"CleanDisplay",
       [](ChatGame& chat) {
         // The flag call acts on the current level, so the level is set first. With level 2's flag
         // cleared, entering it opens the minigame and not the chat.
         game::flow::Prefs::SetLevel(2);
         game::flow::Prefs::SetHasWonMiniGame(false);
         chat.Manager().EnterCurrentLevel();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    ChatGame chat;
    c.show(chat);
    ASSERT_TRUE(chat.Shown(c.screen));
    const auto& group = *chat.Game().Get(std::string("Canvas/") + c.screen)->GetComponent<engine::ui::CanvasGroup>();
    // A single frame must land strictly between 0 and 1: the fade has begun, yet the screen is not
    // shown at full strength straight away.
    chat.Game().StepFrames(1);
    EXPECT_GT(group.alpha, 0.0f);
    EXPECT_LT(group.alpha, 1.0f);
    chat.Game().StepSeconds(0.3);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f) << "within 0.3 s";
  }
  // Mid-fade, the chat takes its options' taps.
  ChatGame chat;
  chat.Manager().EnterCurrentLevel();
  // No step is taken after entering, so the tap comes while the panel is still fading. Two bubbles
  // mean the first message and the reply it brought.
  chat.TapOption(0);
  EXPECT_EQ(chat.Bubbles().size(), 2u);
}

}  // namespace
