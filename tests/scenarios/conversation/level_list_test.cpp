// The level list: what each entry shows for the current level, the pulse, the path.
#include <gtest/gtest.h>

#include "engine/ui/polyline.h"
#include "engine/ui/ui_factory.h"
#include "game/conversation/round.h"
#include "game/conversation/utils.h"
#include "tests/scenarios/conversation/chat_fixture.h"

namespace {

using chattest::ChatGame;
using game::conversation::Round;
using game::conversation::Utils;
using game::flow::Prefs;

// Show() brings the list up for a stored level and Entry() fetches one row of it. Tests step time
// only after Show(), so that the pulse is measured from the moment the list appears.
class LevelList : public ::testing::Test {
 protected:
  void Show(int level) {
    Prefs::SetLevel(level);
    auto& panel = chat.Manager().winPanel->Owner();
    // Switched off first so that switching on is a real change even when the list is already up;
    // the level is stored before that, for the entries to read.
    panel.SetActive(false);
    panel.SetActive(true);
  }
  Round& Entry(int number) {
    // Entry numbers start at 1 and children at 0. A number of 0 would wrap to a huge index, and
    // the component is dereferenced unchecked.
    return *chat.Manager().winPanel->rootLvl->Child(static_cast<std::size_t>(number - 1)).GetComponent<Round>();
  }
  ChatGame chat;
};

// A stored level of 6 means level 5 has just been won: entries 1 to 4 are done, 5 is current and
// those from 6 on lie ahead.
TEST_F(LevelList, AfterWinningLevelFiveTheFifthEntryIsCurrentAndPulses) {
  Show(6);
  for (int n = 1; n <= 74; ++n) {
    Round& entry = Entry(n);
    EXPECT_EQ(entry.nr, n);
    EXPECT_EQ(entry.nrTxt->text, std::to_string(n));
    EXPECT_EQ(entry.done->ActiveSelf(), n <= 4) << n;
    EXPECT_EQ(entry.avatar->Owner().ActiveSelf(), n >= 5) << n << ": current, or ahead with showAvatar";
  }
  EXPECT_EQ(Entry(5).avatar->sprite, chat.Chat().iconCurrentLvl);
  EXPECT_EQ(Entry(6).avatar->sprite, chat.Chat().characters[Entry(6).level->otherPhoto]);
  EXPECT_FLOAT_EQ(chat.Manager().winPanel->velmora->GetTransform().LocalScale().x, 1.5f);

  auto& avatar = Entry(5).avatar->GetTransform();
  chat.Game().StepSeconds(1.0);
  EXPECT_NEAR(avatar.LocalScale().x, 1.5f, 1e-3) << "up to 1.5 in the first second";
  // Stops just short of 2 s, where the pulse starts over. The figures fit a quadratic ease-out: at
  // 1.95 s it is 1.5 - 0.3 * 0.9975, about 1.2, and at 2.5 s it is 1 + 0.5 * 0.75 = 1.375.
  chat.Game().StepSeconds(0.95);
  EXPECT_NEAR(avatar.LocalScale().x, 1.2f, 0.005) << "down to 1.2 in the next";
  chat.Game().StepSeconds(0.55);
  EXPECT_NEAR(avatar.LocalScale().x, 1.375f, 0.01) << "then again from the start: 1 rising to 1.5";
}

TEST(LevelListNames, TheContactsAheadAreNamedAsTheirConversationsInThePlayersLanguageWriteThem) {
  // The shipped assets: level 67's contact in German and in Arabic; English where a language
  // has no asset (Italian has none).
  struct Case {
    engine::device::SystemLanguage language;
    const char* name;
  };
  for (const Case& c : {Case{engine::device::SystemLanguage::German, "Käpt'n Marlow"},
                        Case{engine::device::SystemLanguage::Arabic, "القبطان مارلو"},
                        Case{engine::device::SystemLanguage::Italian, "Captain Marlow"}}) {
    SCOPED_TRACE(c.name);
    ChatGame chat(66, support::AssetsDir(), c.language);
    auto& panel = chat.Manager().winPanel->Owner();
    panel.SetActive(false);
    panel.SetActive(true);
    // Child 66 is entry 67. With level 66 stored the current entry is 65, so this one lies ahead
    // and shows its name.
    const auto& entry = *chat.Manager().winPanel->rootLvl->Child(66).GetComponent<Round>();
    ASSERT_TRUE(entry.nameTxt->Owner().ActiveSelf());
    EXPECT_EQ(entry.nameTxt->text, c.name);
  }
}

TEST_F(LevelList, AfterTheLastLevelTheEndObjectGrowsAndNothingPulses) {
  Show(75);
  EXPECT_FLOAT_EQ(chat.Manager().winPanel->velmora->GetTransform().LocalScale().x, 2.0f);
  auto& avatar = Entry(74).avatar->GetTransform();
  // Half a second in, a pulsing avatar would stand near 1.375, so a scale of exactly 1 shows that
  // no pulse is running.
  chat.Game().StepSeconds(0.5);
  EXPECT_FLOAT_EQ(avatar.LocalScale().x, 1.0f);
}

TEST_F(LevelList, PathRunsSmoothlyThroughEveryEntry) {
  const auto& points = chat.Manager().winPanel->rootLvl->GetComponent<engine::ui::Polyline>()->points;
  // For n points the path has n + 2 stretches of 20 steps, plus the starting point: 74 entries
  // give 1 + 76 * 20 = 1521.
  EXPECT_EQ(points.size(), 1u + 76u * 20u);
  const auto first = engine::ui::RectOf(chat.Manager().winPanel->rootLvl->Child(0)).AnchoredPosition();
  const auto last = engine::ui::RectOf(chat.Manager().winPanel->rootLvl->Child(73)).AnchoredPosition();
  EXPECT_NEAR(points.front().x, first.x, 1e-3);
  EXPECT_NEAR(points.back().y, last.y, 1e-2);
}

TEST(SmoothPath, StraightLineGivesEvenPointsOnIt) {
  const engine::Vec3 line[] = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
  const auto points = Utils::GetSmoothPoints(line, 20);
  // The same count by hand: 3 points give 5 stretches of 20 steps and one start, 101.
  ASSERT_EQ(points.size(), 101u);
  for (const auto& p : points) {
    EXPECT_NEAR(p.y, 0, 1e-5);
    EXPECT_GE(p.x, -1e-4);
    EXPECT_LE(p.x, 20 + 1e-4);
  }
  EXPECT_NEAR(points.back().x, 20, 1e-4) << "it ends on the last point";
}

TEST(SmoothPath, ClosedLoopUsesItsOwnPointsAsPhantoms) {
  // The first and last points are equal, which is what makes it a loop. The count follows the same
  // rule as for an open line: 4 points, 6 stretches.
  const engine::Vec3 loop[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}};
  const auto points = Utils::GetSmoothPoints(loop, 4);
  ASSERT_EQ(points.size(), 1u + 6u * 4u);
  EXPECT_NEAR(points.back().x, 0, 1e-4);
  EXPECT_NEAR(points.back().y, 0, 1e-4);
}

}  // namespace
