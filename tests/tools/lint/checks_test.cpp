// The linter's checks over small hand-built conversation graphs: each rule on a minimal broken
// graph and its silence on sound ones, the path count, and translations against English.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/lint_conversations/lint.h"

namespace {

using engine::device::SystemLanguage;
using game::conversation::Dialogue;
using game::conversation::Level;
using game::conversation::Option;
using namespace tools::lint_conversations;

// Exclusive upper bound for picture indices: 0 to 11 are accepted and 12 is the first one
// rejected.
constexpr int kCharacters = 12;

// The default message carries exactly one English tag, so a graph built from plain Reply(n) calls
// draws no tag warning in English cases.
Option Reply(int target, std::string message = "Sure (Truth)") {
  Option option;
  option.message = std::move(message);
  option.targetIndex = target;
  return option;
}

// An empty `options` list makes the node an end; End() relies on this.
Dialogue Ask(std::vector<Option> options, std::string message = "So?") {
  Dialogue dialogue;
  dialogue.message = std::move(message);
  dialogue.options = std::move(options);
  return dialogue;
}

// The "(Win)" text is for the reader. What the cases below show to matter is "(Lost)": ends
// reading "Hi" or "bye (lost)" still count as wins.
Dialogue End(std::string message = "Great (Win)") { return Ask({}, std::move(message)); }

// Pictures 0 and 1 lie inside kCharacters, so a finding in a graph case comes from the graph or
// its tags and not from the pictures.
Level MakeLevel(std::vector<Dialogue> nodes) {
  Level level;
  level.name = "Level1";
  level.dialogues = std::move(nodes);
  level.yourPhoto = 0;
  level.otherPhoto = 1;
  return level;
}

// Node 0 asks; the truth wins at once, the lie gets a second chance that can still lose.
Level SoundLevel() {
  // Three ways lead to an end: 0-1 and 0-2-1 win, 0-2-3 loses. The CountPaths test expects exactly
  // these numbers, 3 and 2, and Translated() repeats the same shape, so a change here has to be
  // carried to both.
  return MakeLevel({Ask({Reply(1), Reply(2, "Nope (Lie)")}), End(),
                    Ask({Reply(1, "Sorry (Truth)"), Reply(3, "Never (Lie)")}), End("Bye (Lost)")});
}

// Text for failure messages: when the number of findings is wrong, this shows which ones were
// reported. The "f" fills the file part of each line.
std::string Show(const std::vector<Finding>& findings) {
  std::string text;
  for (const auto& finding : findings) text += FormatFinding("f", finding) + "\n";
  return text;
}

// `where` must match in full, while `whatPart` need only occur somewhere in the message, so a row
// can leave out wording it does not care about.
struct Expected {
  Severity severity;
  std::string where;
  std::string whatPart;
};

// Findings are compared position by position, so their order is part of what each row expects.
// ASSERT_EQ returns from this helper alone: it keeps found[i] below within bounds, and the calling
// test goes on to its next row.
void ExpectFindings(const std::vector<Finding>& found, const std::vector<Expected>& expected, const std::string& name) {
  ASSERT_EQ(found.size(), expected.size()) << name << ":\n" << Show(found);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(found[i].severity, expected[i].severity) << name << ": " << found[i].where;
    EXPECT_EQ(found[i].where, expected[i].where) << name;
    EXPECT_NE(found[i].what.find(expected[i].whatPart), std::string::npos) << name << ": " << found[i].what;
  }
}

// Each row lists the complete set of findings, so a rule that fires where it should not fails the
// test just as a silent one does. The tag rows show the language's part: Chinese tags need
// full-width parentheses, Spanish does not accept the English tags, and Italian falls back to
// them.
TEST(LintLevel, EachRuleFiresOnAMinimalBrokenGraphOnly) {
  struct Case {
    std::string name;
    Level level;
    SystemLanguage language;
    std::vector<Expected> expected;
  };
  // Both pictures sit just outside the range, one below 0 and one at the exclusive bound, so each
  // end of the check is tried.
  Level photos = SoundLevel();
  photos.yourPhoto = -1;
  photos.otherPhoto = kCharacters;
  // Rows with two findings fix their order. In "a third option reaches nothing", node 2 is the
  // target of the third reply alone; as that reply is not offered, the node is unreachable and the
  // option count is warned about too. In "a loop with no way out", node 2 can be reached but leads
  // back to itself, while the win at node 1 keeps the level as a whole free of an error.
  const Case cases[] = {
      {"sound", SoundLevel(), SystemLanguage::English, {}},
      {"node 0 alone is a winning end", MakeLevel({End("Hi")}), SystemLanguage::English, {}},
      {"one option is enough", MakeLevel({Ask({Reply(1)}), End()}), SystemLanguage::English, {}},
      {"the lost marker is case-sensitive",
       MakeLevel({Ask({Reply(1)}), End("bye (lost)")}),
       SystemLanguage::English,
       {}},
      {"no nodes", MakeLevel({}), SystemLanguage::English, {{Severity::Error, "dialogues", "holds no node"}}},
      {"target outside the nodes",
       MakeLevel({Ask({Reply(1), Reply(7, "x (Lie)")}), End()}),
       SystemLanguage::English,
       {{Severity::Error, "dialogues[0].options[1].targetIndex", "7 is not a node (0..1)"}}},
      {"pictures outside the characters",
       photos,
       SystemLanguage::English,
       {{Severity::Error, "yourPhoto", "-1 is not a picture (0..11)"},
        {Severity::Error, "otherPhoto", "12 is not a picture (0..11)"}}},
      {"unreachable node",
       MakeLevel({Ask({Reply(1)}), End(), End()}),
       SystemLanguage::English,
       {{Severity::Error, "dialogues[2]", "cannot be reached from node 0"}}},
      {"a third option reaches nothing",
       MakeLevel({Ask({Reply(1), Reply(1, "a (Lie)"), Reply(2)}), End(), End()}),
       SystemLanguage::English,
       {{Severity::Error, "dialogues[2]", "cannot be reached from node 0"},
        {Severity::Warning, "dialogues[0].options", "holds 3 options; only the first two are offered"}}},
      {"a loop with no way out",
       MakeLevel({Ask({Reply(1), Reply(2, "a (Lie)")}), End(), Ask({Reply(2)})}),
       SystemLanguage::English,
       {{Severity::Error, "dialogues[2]", "no end node can be reached"}}},
      {"every end loses",
       MakeLevel({Ask({Reply(1)}), End("Bye (Lost)")}),
       SystemLanguage::English,
       {{Severity::Error, "dialogues", "no winning end can be reached from node 0"}}},
      {"the only win is out of reach",
       MakeLevel({Ask({Reply(1)}), End("(Lost)"), End("(Win)")}),
       SystemLanguage::English,
       {{Severity::Error, "dialogues[2]", "cannot be reached"},
        {Severity::Error, "dialogues", "no winning end can be reached"}}},
      {"untagged reply",
       MakeLevel({Ask({Reply(1, "Hm")}), End()}),
       SystemLanguage::English,
       {{Severity::Warning, "dialogues[0].options[0].message", "carries 0 of the English tags"}}},
      {"both tags",
       MakeLevel({Ask({Reply(1, "Hm (Truth) (Lie)")}), End()}),
       SystemLanguage::English,
       {{Severity::Warning, "dialogues[0].options[0].message", "carries 2"}}},
      {"one tag twice",
       MakeLevel({Ask({Reply(1, "(Lie) Hm (Lie)")}), End()}),
       SystemLanguage::English,
       {{Severity::Warning, "dialogues[0].options[0].message", "carries 2"}}},
      {"English tag in a Spanish asset",
       MakeLevel({Ask({Reply(1, "Sí (Truth)")}), End()}),
       SystemLanguage::Spanish,
       {{Severity::Warning, "dialogues[0].options[0].message", "carries 0 of the Spanish tags \"(Verdad)\""}}},
      {"Spanish tag in a Spanish asset",
       MakeLevel({Ask({Reply(1, "Sí (Verdad)")}), End()}),
       SystemLanguage::Spanish,
       {}},
      {"Chinese full-width tag", MakeLevel({Ask({Reply(1, "好（撒谎）")}), End()}), SystemLanguage::Chinese, {}},
      {"Chinese tag in ASCII parentheses",
       MakeLevel({Ask({Reply(1, "好(撒谎)")}), End()}),
       SystemLanguage::Chinese,
       {{Severity::Warning, "dialogues[0].options[0].message", "carries 0"}}},
      {"a language without tags uses the English ones",
       MakeLevel({Ask({Reply(1, "Sì (Lie)")}), End()}),
       SystemLanguage::Italian,
       {}},
  };
  for (const auto& c : cases) ExpectFindings(LintLevel(c.level, c.language, kCharacters), c.expected, c.name);
}

// A path is a sequence of reply choices, not of nodes, so two replies to the same node count
// twice. A cycle makes the count unbounded only when it can be entered from node 0 through the
// first two options and can still lead to an end.
TEST(CountPaths, CountsEveryWayToAnEndAlongOfferedOptions) {
  struct Case {
    std::string name;
    Level level;
    std::uint64_t toEnd;
    std::uint64_t winning;
    // The node where the cycle is reported, or nullopt when the counts are finite.
    std::optional<int> cycleNode;
  };
  // In "diamond", 0-1-3 and 0-2-3 give two ways. In "a cycle deeper in", the loop is 1-2-1 with
  // its way out at node 3, and node 1, where it is entered, is the one reported. In "a trap loop
  // adds no way", node 2 replies only to itself, so it adds neither a path nor a cycle and the
  // single way 0-1 remains.
  const Case cases[] = {
      {"node 0 is the end", MakeLevel({End()}), 1, 1, std::nullopt},
      {"node 0 is a losing end", MakeLevel({End("(Lost)")}), 1, 0, std::nullopt},
      {"diamond", MakeLevel({Ask({Reply(1), Reply(2)}), Ask({Reply(3)}), Ask({Reply(3)}), End()}), 2, 2, std::nullopt},
      {"sound level", SoundLevel(), 3, 2, std::nullopt},
      {"two replies to one node are two ways", MakeLevel({Ask({Reply(1), Reply(1)}), End()}), 2, 2, std::nullopt},
      {"a third option is ignored", MakeLevel({Ask({Reply(1), Reply(2), Reply(3)}), End(), End("(Lost)"), End()}), 2, 1,
       std::nullopt},
      {"a cycle on the way to an end", MakeLevel({Ask({Reply(1), Reply(2)}), Ask({Reply(0)}), End()}), 0, 0, 0},
      {"a cycle deeper in", MakeLevel({Ask({Reply(1)}), Ask({Reply(2), Reply(3)}), Ask({Reply(1)}), End()}), 0, 0, 1},
      {"a self loop", MakeLevel({Ask({Reply(0), Reply(1)}), End()}), 0, 0, 0},
      {"a trap loop adds no way", MakeLevel({Ask({Reply(1), Reply(2)}), End(), Ask({Reply(2)})}), 1, 1, std::nullopt},
      {"an unreachable loop adds no way", MakeLevel({Ask({Reply(1)}), End(), Ask({Reply(1), Reply(2)})}), 1, 1,
       std::nullopt},
      {"a cycle behind a third option is never offered",
       MakeLevel({Ask({Reply(1), Reply(1), Reply(2)}), End(), Ask({Reply(0)})}), 2, 2, std::nullopt},
      {"no end at all", MakeLevel({Ask({Reply(0)})}), 0, 0, std::nullopt},
      {"no nodes", MakeLevel({}), 0, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    const PathCount paths = CountPaths(c.level);
    EXPECT_EQ(paths.cycleNode, c.cycleNode) << c.name;
    // With a cycle there is no finite count to hold against the row, so the zeros in such rows are
    // not compared.
    if (c.cycleNode) continue;
    EXPECT_EQ(paths.toEnd, c.toEnd) << c.name;
    EXPECT_EQ(paths.winning, c.winning) << c.name;
  }
}

// Node k offers two replies to node k + 1, so `doublings` such nodes lead 2^doublings ways to
// the end: deep graphs, and counts past 64 bits.
Level Doublings(int doublings) {
  std::vector<Dialogue> nodes;
  for (int k = 0; k < doublings; ++k) nodes.push_back(Ask({Reply(k + 1), Reply(k + 1, "no (Lie)")}));
  // The last asking node has index doublings - 1 and targets index `doublings`, which is this end.
  // With 0 doublings the end itself is node 0.
  nodes.push_back(End());
  return MakeLevel(std::move(nodes));
}

TEST(CountPaths, LargeCountsSaturateInsteadOfWrapping) {
  // 2^63 is the largest power of two a 64-bit count can hold, so it must come out exact. The next
  // doubling, 2^64, is one more than the maximum and has to stop at kMax instead of wrapping to 0.
  EXPECT_EQ(CountPaths(Doublings(63)).toEnd, std::uint64_t{1} << 63);
  constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
  EXPECT_EQ(CountPaths(Doublings(64)).toEnd, kMax);
  // Far past the cap: the winning count saturates as well, and the graph is 5001 nodes deep.
  const PathCount deep = CountPaths(Doublings(5000));
  EXPECT_EQ(deep.toEnd, kMax);
  EXPECT_EQ(deep.winning, kMax);
  // 64 asking nodes and the end make 65. A count at the cap is printed with "at least", since the
  // true number may be larger. The chance of winning is not derived from the capped counts and
  // stays 1.00, as the only end wins.
  EXPECT_EQ(DescribeLevel("English/Deep", Doublings(64), CountPaths(Doublings(64))),
            "English/Deep: 65 nodes, at least 18446744073709551615 paths to an end (at least 18446744073709551615 "
            "winning), random win 1.00");
}

// Each offered reply is picked with equal chance at every node. The result therefore differs from
// winning paths divided by all paths, and it stays defined for graphs with cycles, where the path
// count is unbounded.
TEST(CountPaths, RandomWinIsTheChanceOfWinningByCoinFlips) {
  struct Case {
    std::string name;
    Level level;
    double randomWin;
  };
  // "Two steps of halves" needs reply 1 at node 0 and reply 3 at node 1, 0.5 * 0.5 = 0.25. For "a
  // loop with a way out", let p be the chance at node 0 and q at node 1: p = q / 2 and q = p / 2 +
  // 1 / 2, so p = p / 4 + 1 / 4, which is 1/3. Endless loops and targets outside the nodes
  // contribute 0.
  const Case cases[] = {
      {"a winning end at once", MakeLevel({End()}), 1.0},
      {"one of two replies wins", MakeLevel({Ask({Reply(1), Reply(2)}), End(), End("(Lost)")}), 0.5},
      {"two steps of halves", MakeLevel({Ask({Reply(1), Reply(2)}), Ask({Reply(3), Reply(2)}), End("(Lost)"), End()}),
       0.25},
      {"a loop back to the start is retried", MakeLevel({Ask({Reply(0), Reply(1)}), End("(Lost)"), End()}), 0.0},
      {"a loop with a way out wins in the end",
       MakeLevel({Ask({Reply(1), Reply(2)}), Ask({Reply(0), Reply(3)}), End("(Lost)"), End()}), 1.0 / 3.0},
      {"a trap loop never wins", MakeLevel({Ask({Reply(1), Reply(2)}), Ask({Reply(1)}), End()}), 0.5},
      {"a node whose only reply leads nowhere never wins",
       MakeLevel({Ask({Reply(1), Reply(2)}), Ask({Reply(99)}), End()}), 0.5},
      {"a third option is never picked", MakeLevel({Ask({Reply(1), Reply(1), Reply(2)}), End("(Lost)"), End()}), 0.0},
  };
  // A third has no exact double, so the chances are compared within a small tolerance.
  for (const auto& c : cases) EXPECT_NEAR(CountPaths(c.level).randomWin, c.randomWin, 1e-9) << c.name;
}

// The printed line has three forms to keep: plural counts, the singular "1 node" and "1 path", and
// the cycle form that names a node in place of the counts.
TEST(DescribeLevel, SaysNodesAndPathsOrWhereTheCycleIs) {
  const Level diamond = MakeLevel({Ask({Reply(1), Reply(2)}), Ask({Reply(3)}), Ask({Reply(3)}), End()});
  EXPECT_EQ(DescribeLevel("English/Level1", diamond, CountPaths(diamond)),
            "English/Level1: 4 nodes, 2 paths to an end (2 winning), random win 1.00");
  const Level single = MakeLevel({End("(Lost)")});
  EXPECT_EQ(DescribeLevel("German/Level2", single, CountPaths(single)),
            "German/Level2: 1 node, 1 path to an end (0 winning), random win 0.00");
  // The loop 0-1-0 makes the paths unbounded, yet the only way out is the win at node 2, so random
  // play wins in the end with chance 1.00.
  const Level loop = MakeLevel({Ask({Reply(1), Reply(2)}), Ask({Reply(0)}), End()});
  EXPECT_EQ(DescribeLevel("English/Level3", loop, CountPaths(loop)),
            "English/Level3: 3 nodes, paths: unbounded (cycle through node 0), random win 1.00");
}

// The command tests search the linter's output for lines of this shape, so a change to the format
// has to be made there too.
TEST(FormatFinding, PutsSeverityFileWhereAndWhatOnOneLine) {
  EXPECT_EQ(FormatFinding("DialogueData/English/Level1.json", {Severity::Error, "dialogues[2]", "bad"}),
            "error: DialogueData/English/Level1.json: dialogues[2]: bad");
  EXPECT_EQ(FormatFinding("a.json", {Severity::Warning, "(file)", "odd"}), "warning: a.json: (file): odd");
}

// SoundLevel's graph, its replies tagged with `truth` and `lie`.
Level Translated(std::string_view truth, std::string_view lie) {
  // Copied into strings because a string literal cannot be joined to a string_view with +.
  const std::string t(truth);
  const std::string l(lie);
  // Only the reply tags vary by language; the end nodes keep "(Win)" and "(Lost)" in each
  // translation.
  return MakeLevel({Ask({Reply(1, "Vale " + t), Reply(2, "No " + l)}), End("Genial (Win)"),
                    Ask({Reply(1, "Perdón " + t), Reply(3, "Nunca " + l)}), End("Adiós (Lost)")});
}

TEST(CompareWithEnglish, ReportsWhereATranslatedGraphDiffers) {
  struct Case {
    std::string name;
    Level translated;
    SystemLanguage language;
    std::vector<Expected> expected;
  };
  // Each copy below gets a single edit to an otherwise matching graph, so its row shows one kind
  // of difference alone. Here the second reply of node 2 goes to 1 instead of 3.
  Level target = Translated("(Verdad)", "(Mentira)");
  target.dialogues[2].options[1].targetIndex = 1;
  Level endKind = Translated("(Verdad)", "(Mentira)");
  // Without "(Lost)" the end counts as a win, which is what makes it differ from English.
  endKind.dialogues[3].message = "Adiós";
  Level tagKind = Translated("(Verdad)", "(Mentira)");
  tagKind.dialogues[0].options[0].message = "Vale (Mentira)";
  Level fewerOptions = Translated("(Verdad)", "(Mentira)");
  // Drops the reply to node 3. One finding about the option count is expected, and none about the
  // target or tag of the reply that is gone.
  fewerOptions.dialogues[2].options.pop_back();
  Level moreNodes = Translated("(Verdad)", "(Mentira)");
  // No reply leads to the added node 4. The comparison reports just the differing count;
  // reachability is a matter for LintLevel.
  moreNodes.dialogues.push_back(End());
  // A replaced truth tag affects two replies, one at node 0 and one at node 2, hence the two
  // findings in those rows; the lie replies still match and stay silent.
  const Case cases[] = {
      {"same graph in Spanish", Translated("(Verdad)", "(Mentira)"), SystemLanguage::Spanish, {}},
      {"same graph in Chinese", Translated("（实话）", "（撒谎）"), SystemLanguage::Chinese, {}},
      {"same graph in Arabic", Translated("(الحقيقة)", "(كذبة)"), SystemLanguage::Arabic, {}},
      {"target",
       target,
       SystemLanguage::Spanish,
       {{Severity::Warning, "dialogues[2].options[1].targetIndex", "1 where English has 3"}}},
      {"end kind",
       endKind,
       SystemLanguage::Spanish,
       {{Severity::Warning, "dialogues[3].message", "ends in a win where English ends in a loss"}}},
      {"tag kind",
       tagKind,
       SystemLanguage::Spanish,
       {{Severity::Warning, "dialogues[0].options[0].message",
         "is tagged as a lie where English is tagged as the truth"}}},
      {"English tags kept in a Spanish asset",
       Translated("(Truth)", "(Mentira)"),
       SystemLanguage::Spanish,
       {{Severity::Warning, "dialogues[0].options[0].message", "is untagged where English is tagged as the truth"},
        {Severity::Warning, "dialogues[2].options[0].message", "is untagged"}}},
      {"Chinese tags in ASCII parentheses",
       Translated("(实话)", "（撒谎）"),
       SystemLanguage::Chinese,
       {{Severity::Warning, "dialogues[0].options[0].message", "is untagged"},
        {Severity::Warning, "dialogues[2].options[0].message", "is untagged"}}},
      {"option count",
       fewerOptions,
       SystemLanguage::Spanish,
       {{Severity::Warning, "dialogues[2].options", "holds 1 option where English holds 2"}}},
      {"node count",
       moreNodes,
       SystemLanguage::Spanish,
       {{Severity::Warning, "dialogues", "holds 5 nodes where English holds 4"}}},
  };
  // The common baseline of all rows. Its replies are read with the English tags, while c.language
  // selects the tags for the translated side.
  const Level english = SoundLevel();
  for (const auto& c : cases) ExpectFindings(CompareWithEnglish(english, c.translated, c.language), c.expected, c.name);
}

}  // namespace
