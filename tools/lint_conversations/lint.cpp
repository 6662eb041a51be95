/*
 * Checks parsed conversations and returns what it finds as a list, leaving the printing to the
 * caller. A graph of the offered options is built afresh for each question; a search forward from
 * node 0 and a search backward from the end nodes then show which nodes a player can get to and
 * which can still finish. LintLevel joins the range, graph and option checks in that order, and
 * none of them stops the next, because the graph drops targets that are out of range.
 * CompareWithEnglish stands apart since it needs a second level. CountPaths produces the figures
 * that DescribeLevel turns into a summary line, and no state is kept between calls.
 */
#include "tools/lint_conversations/lint.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <utility>

#include "game/conversation/tags.h"

namespace tools::lint_conversations {
namespace {

using engine::device::SystemLanguage;
using game::conversation::Dialogue;
using game::conversation::Level;

// The player shows two option controls; anything past them is never offered.
constexpr std::size_t kOfferedOptions = 2;
// Doubles as the mark of a saturated count: DescribeLevel prints a count equal to it as "at
// least".
constexpr std::uint64_t kMaxCount = std::numeric_limits<std::uint64_t>::max();

// Testing against kMaxCount - b cannot wrap, while testing a + b could. With a at kMaxCount and b
// at 1 the test holds and the result stays kMaxCount, so a count that has saturated once never
// falls back.
[[nodiscard]] std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) noexcept {
  return a > kMaxCount - b ? kMaxCount : a + b;
}

[[nodiscard]] std::string Node(std::size_t n) { return "dialogues[" + std::to_string(n) + "]"; }
[[nodiscard]] std::string OptionAt(std::size_t n, std::size_t o) {
  return Node(n) + ".options[" + std::to_string(o) + "]";
}

// Only a count of exactly 1 takes the singular, so zero reads "0 options".
[[nodiscard]] std::string Counted(std::uint64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Looks at the options as written, not at the graph's list: a node whose targets are all broken
// has no way on in the graph, yet is not an end.
[[nodiscard]] bool IsEnd(const Dialogue& dialogue) noexcept { return dialogue.options.empty(); }
[[nodiscard]] bool IsWinningEnd(const Dialogue& dialogue) noexcept {
  return IsEnd(dialogue) && !game::conversation::IsLosingEnd(dialogue.message);
}

// The conversation as the player can walk it: per node, the targets of its offered options that
// are nodes at all (a broken target is CheckRanges' business, not a way through).
class Graph {
 public:
  // The limit counts positions, not usable targets, so a broken option still takes up one of the
  // two places. In a level of three nodes, a node with targets 1, 7 and 2 keeps only 1: 7 is out
  // of range and 2 comes third.
  explicit Graph(const Level& level) : offered_(level.dialogues.size()) {
    const int count = static_cast<int>(level.dialogues.size());
    for (std::size_t n = 0; n < level.dialogues.size(); ++n) {
      const auto& options = level.dialogues[n].options;
      for (std::size_t o = 0; o < options.size() && o < kOfferedOptions; ++o) {
        const int target = options[o].targetIndex;
        // Two options with the same target are stored as two entries; CountPaths then counts two
        // ways, and RandomWinChance gives that target double weight.
        if (target >= 0 && target < count) offered_[n].push_back(static_cast<std::size_t>(target));
      }
    }
  }

  [[nodiscard]] std::size_t Size() const noexcept { return offered_.size(); }
  // The index is not checked, so n must be below Size().
  [[nodiscard]] const std::vector<std::size_t>& Offered(std::size_t n) const noexcept { return offered_[n]; }

  /// Nodes reachable from node 0, node 0 included.
  [[nodiscard]] std::vector<bool> FromStart() const {
    std::vector<bool> seen(Size(), false);
    // Without this, the write to seen[0] below would fall outside an empty vector.
    if (Size() == 0) return seen;
    std::vector<std::size_t> pending{0};
    seen[0] = true;
    while (!pending.empty()) {
      const std::size_t n = pending.back();
      pending.pop_back();
      for (const std::size_t target : offered_[n]) {
        if (!seen[target]) {
          // Marking a node when it is pushed, not when it is popped, puts each node in `pending`
          // at most once, which ends the search even when the graph has cycles.
          seen[target] = true;
          pending.push_back(target);
        }
      }
    }
    return seen;
  }

  /// Nodes from which some node of `goal` can be reached, the goal nodes included.
  [[nodiscard]] std::vector<bool> Reaching(const std::vector<bool>& goal) const {
    // Turning the edges round lets one search, started from all goal nodes together, answer for
    // every node at once.
    std::vector<std::vector<std::size_t>> incoming(Size());
    for (std::size_t n = 0; n < Size(); ++n) {
      for (const std::size_t target : offered_[n]) incoming[target].push_back(n);
    }
    // `goal` needs one entry per node, since it is indexed by node number below. Goal nodes count
    // as reaching themselves.
    std::vector<bool> seen = goal;
    std::vector<std::size_t> pending;
    for (std::size_t n = 0; n < Size(); ++n) {
      if (goal[n]) pending.push_back(n);
    }
    while (!pending.empty()) {
      const std::size_t n = pending.back();
      pending.pop_back();
      for (const std::size_t source : incoming[n]) {
        if (!seen[source]) {
          seen[source] = true;
          pending.push_back(source);
        }
      }
    }
    return seen;
  }

 private:
  // Indexed by node number; each inner list holds at most kOfferedOptions targets, all valid node
  // numbers in option order.
  std::vector<std::vector<std::size_t>> offered_;
};

// Losing and winning ends both count here; the result has one entry per node, as Graph::Reaching
// expects.
[[nodiscard]] std::vector<bool> EndNodes(const Level& level) {
  std::vector<bool> ends(level.dialogues.size());
  for (std::size_t n = 0; n < ends.size(); ++n) ends[n] = IsEnd(level.dialogues[n]);
  return ends;
}

[[nodiscard]] std::string_view LanguageLabel(SystemLanguage language) noexcept {
  return engine::device::LanguageName(language);
}

[[nodiscard]] std::string DescribeTag(TagKind kind) {
  switch (kind) {
    case TagKind::Truth:
      return "tagged as the truth";
    case TagKind::Lie:
      return "tagged as a lie";
    case TagKind::None:
      break;
  }
  return "untagged";
}

[[nodiscard]] std::string DescribeEnd(const Dialogue& end) {
  return game::conversation::IsLosingEnd(end.message) ? "a loss" : "a win";
}

// Each search resumes behind the previous match, so overlapping matches are not counted. `tag`
// must hold text, because an empty one would be found at the same place forever.
[[nodiscard]] int Occurrences(std::string_view text, std::string_view tag) noexcept {
  int count = 0;
  for (std::size_t at = text.find(tag); at != std::string_view::npos; at = text.find(tag, at + tag.size())) {
    ++count;
  }
  return count;
}

// Nodes are paired by index, so the caller has to make sure that n exists in both levels.
void CompareNode(const Dialogue& english, const Dialogue& translated, std::size_t n, SystemLanguage language,
                 std::vector<Finding>& findings) {
  const auto warn = [&](std::string where, std::string what) {
    findings.push_back({Severity::Warning, std::move(where), std::move(what)});
  };
  if (english.options.size() != translated.options.size()) {
    warn(Node(n) + ".options", "holds " + Counted(translated.options.size(), "option", "options") +
                                   " where English holds " + std::to_string(english.options.size()));
  }
  // When only one side is an end, one option list is empty and the other is not, which the size
  // check above has already reported.
  if (IsEnd(english) && IsEnd(translated) &&
      game::conversation::IsLosingEnd(english.message) != game::conversation::IsLosingEnd(translated.message)) {
    warn(Node(n) + ".message", "ends in " + DescribeEnd(translated) + " where English ends in " + DescribeEnd(english));
  }
  // Runs to the end of the shorter list, as the surplus is covered by the size warning. Options
  // beyond the offered two are compared as well.
  for (std::size_t o = 0; o < english.options.size() && o < translated.options.size(); ++o) {
    const auto& theirs = english.options[o];
    const auto& ours = translated.options[o];
    if (theirs.targetIndex != ours.targetIndex) {
      warn(OptionAt(n, o) + ".targetIndex",
           std::to_string(ours.targetIndex) + " where English has " + std::to_string(theirs.targetIndex));
    }
    // Each reply is read with the tags of its own language, so the kinds can be compared although
    // the tag texts may differ.
    const TagKind englishTag = TagKindOf(theirs.message, SystemLanguage::English);
    const TagKind translatedTag = TagKindOf(ours.message, language);
    if (englishTag != translatedTag) {
      warn(OptionAt(n, o) + ".message",
           "is " + DescribeTag(translatedTag) + " where English is " + DescribeTag(englishTag));
    }
  }
}

}  // namespace

// A reply with one truth tag and one lie tag gives 2, which CheckOptions reports just as it does
// 0.
int CountTags(std::string_view message, SystemLanguage language) noexcept {
  return Occurrences(message, game::conversation::TruthTagOf(language)) +
         Occurrences(message, game::conversation::LieTagOf(language));
}

TagKind TagKindOf(std::string_view message, SystemLanguage language) noexcept {
  // The lie tag is looked for first, so a reply carrying both tags is a Lie.
  if (message.find(game::conversation::LieTagOf(language)) != std::string_view::npos) return TagKind::Lie;
  if (message.find(game::conversation::TruthTagOf(language)) != std::string_view::npos) return TagKind::Truth;
  return TagKind::None;
}

std::vector<Finding> CheckRanges(const Level& level, int characterCount) {
  std::vector<Finding> findings;
  const auto error = [&](std::string where, std::string what) {
    findings.push_back({Severity::Error, std::move(where), std::move(what)});
  };
  const std::size_t count = level.dialogues.size();
  if (count == 0) error("dialogues", "holds no node; a conversation needs at least node 0");
  for (std::size_t n = 0; n < count; ++n) {
    const auto& options = level.dialogues[n].options;
    for (std::size_t o = 0; o < options.size(); ++o) {
      const int target = options[o].targetIndex;
      // With 4 nodes, a target of 4 is reported as "4 is not a node (0..3)". The count - 1 in that
      // text cannot wrap, because the loop body runs only when there is a node.
      if (target < 0 || static_cast<std::size_t>(target) >= count) {
        error(OptionAt(n, o) + ".targetIndex",
              std::to_string(target) + " is not a node (0.." + std::to_string(count - 1) + ")");
      }
    }
  }
  const auto checkPhoto = [&](const char* field, int index) {
    if (index < 0 || index >= characterCount) {
      error(field, std::to_string(index) + " is not a picture (0.." + std::to_string(characterCount - 1) + ")");
    }
  };
  checkPhoto("yourPhoto", level.yourPhoto);
  checkPhoto("otherPhoto", level.otherPhoto);
  return findings;
}

// One node can earn both errors, being cut off from the start and unable to finish. If node 0
// leads only to a losing end 1, and a winning end 2 has nothing leading to it, the findings are
// that node 2 is unreachable and that no winning end can be reached.
std::vector<Finding> CheckGraph(const Level& level) {
  std::vector<Finding> findings;
  const Graph graph(level);
  // An empty level gets no finding here; CheckRanges reports it.
  if (graph.Size() == 0) return findings;
  const std::vector<bool> fromStart = graph.FromStart();
  const std::vector<bool> reachesEnd = graph.Reaching(EndNodes(level));
  bool winnable = false;
  for (std::size_t n = 0; n < graph.Size(); ++n) {
    if (!fromStart[n]) {
      findings.push_back({Severity::Error, Node(n), "cannot be reached from node 0 by the offered options"});
    }
    if (!reachesEnd[n]) {
      findings.push_back({Severity::Error, Node(n), "no end node can be reached from here"});
    }
    if (fromStart[n] && IsWinningEnd(level.dialogues[n])) winnable = true;
  }
  if (!winnable) {
    findings.push_back({Severity::Error, "dialogues", "no winning end can be reached from node 0"});
  }
  return findings;
}

std::vector<Finding> CheckOptions(const Level& level, SystemLanguage language) {
  std::vector<Finding> findings;
  const std::string tags = std::string(LanguageLabel(language)) + " tags \"" +
                           std::string(game::conversation::TruthTagOf(language)) + "\" and \"" +
                           std::string(game::conversation::LieTagOf(language)) + "\"";
  for (std::size_t n = 0; n < level.dialogues.size(); ++n) {
    const auto& options = level.dialogues[n].options;
    if (options.size() > kOfferedOptions) {
      findings.push_back({Severity::Warning, Node(n) + ".options",
                          "holds " + std::to_string(options.size()) + " options; only the first two are offered"});
    }
    // Goes through all options, including those never offered, so a third reply needs its tag too.
    for (std::size_t o = 0; o < options.size(); ++o) {
      const int count = CountTags(options[o].message, language);
      if (count != 1) {
        findings.push_back({Severity::Warning, OptionAt(n, o) + ".message",
                            "carries " + std::to_string(count) + " of the " + tags + "; a reply needs exactly one"});
      }
    }
  }
  return findings;
}

std::vector<Finding> CompareWithEnglish(const Level& english, const Level& translated, SystemLanguage language) {
  std::vector<Finding> findings;
  // With different node counts the same index may stand for different nodes, and comparing on
  // would bury the real difference under follow-up warnings.
  if (english.dialogues.size() != translated.dialogues.size()) {
    findings.push_back({Severity::Warning, "dialogues",
                        "holds " + Counted(translated.dialogues.size(), "node", "nodes") + " where English holds " +
                            std::to_string(english.dialogues.size()) + "; the graphs are not compared further"});
    return findings;
  }
  for (std::size_t n = 0; n < english.dialogues.size(); ++n) {
    CompareNode(english.dialogues[n], translated.dialogues[n], n, language, findings);
  }
  return findings;
}

std::vector<Finding> LintLevel(const Level& level, SystemLanguage language, int characterCount) {
  std::vector<Finding> findings = CheckRanges(level, characterCount);
  // A braced list is evaluated left to right, so graph findings come before option findings.
  for (auto&& more : {CheckGraph(level), CheckOptions(level, language)}) {
    findings.insert(findings.end(), more.begin(), more.end());
  }
  return findings;
}

// Value iteration: a node's chance is the mean of its offered targets' chances, a winning end's is
// 1. Starting from 0 everywhere, the values rise toward the least solution, which gives a walk
// caught in a loop no chance; conversation graphs are small, so plain sweeps converge at once.
static double RandomWinChance(const Level& level, const Graph& graph) {
  std::vector<double> chance(graph.Size(), 0.0);
  // Ends get their final value here, and the sweeps below skip them.
  for (std::size_t n = 0; n < graph.Size(); ++n) {
    if (IsEnd(level.dialogues[n])) chance[n] = IsWinningEnd(level.dialogues[n]) ? 1.0 : 0.0;
  }
  constexpr int kMaxSweeps = 100000;
  constexpr double kSettled = 1e-12;
  for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
    double largestChange = 0.0;
    for (std::size_t n = 0; n < graph.Size(); ++n) {
      const auto& offered = graph.Offered(n);
      // A node that has options but no valid target keeps chance 0, and skipping it avoids a
      // division by zero.
      if (IsEnd(level.dialogues[n]) || offered.empty()) continue;
      double sum = 0.0;
      for (const std::size_t target : offered) sum += chance[target];
      const double next = sum / static_cast<double>(offered.size());
      largestChange = std::max(largestChange, std::abs(next - chance[n]));
      // Written in place, so later nodes in the same sweep already use the new value. If node 0
      // offers itself and a winning end, its chance goes 0.5, 0.75, 0.875 and so on toward 1; the
      // change halves each time and drops below kSettled at sweep 40.
      chance[n] = next;
    }
    if (largestChange < kSettled) break;
  }
  // Needs at least one node; CountPaths returns before the call when there is none.
  return chance[0];
}

PathCount CountPaths(const Level& level) {
  PathCount result;
  const Graph graph(level);
  if (graph.Size() == 0) return result;
  // Computed before the early returns below, so it is filled in even when a cycle leaves the path
  // counts at zero.
  result.randomWin = RandomWinChance(level, graph);
  // Only nodes on some way from node 0 to an end take part; the rest add nothing.
  const std::vector<bool> fromStart = graph.FromStart();
  std::vector<bool> relevant = graph.Reaching(EndNodes(level));
  for (std::size_t n = 0; n < graph.Size(); ++n) relevant[n] = relevant[n] && fromStart[n];
  if (!relevant[0]) return result;

  // New means not visited, Open means on the current stack, and Done means the node's counts are
  // final.
  enum class Mark : std::uint8_t { New, Open, Done };
  struct Counts {
    std::uint64_t toEnd = 0;
    std::uint64_t winning = 0;
  };
  // An explicit stack replaces recursion; nextEdge remembers which offered target to look at when
  // the search comes back to the node.
  struct Frame {
    std::size_t node;
    std::size_t nextEdge;
  };
  std::vector<Mark> marks(graph.Size(), Mark::New);
  std::vector<Counts> counts(graph.Size());
  std::vector<Frame> stack{{0, 0}};
  marks[0] = Mark::Open;
  // Depth first in option order; a node's count is final once all its targets are.
  while (!stack.empty()) {
    Frame& frame = stack.back();
    const auto& offered = graph.Offered(frame.node);
    if (frame.nextEdge < offered.size()) {
      // The index must advance before the push below, since growing the stack may move its frames
      // and leave `frame` dangling.
      const std::size_t target = offered[frame.nextEdge++];
      if (!relevant[target]) continue;
      // An Open target is still on the stack, so this edge closes a cycle. Its nodes can all reach
      // an end, so a walk may go round any number of times before leaving. The counts stay at zero
      // here, and cycleNode tells the caller to ignore them.
      if (marks[target] == Mark::Open) {
        result.cycleNode = static_cast<int>(target);
        return result;
      }
      if (marks[target] == Mark::New) {
        marks[target] = Mark::Open;
        stack.push_back({target, 0});
      }
      continue;
    }
    const std::size_t node = frame.node;
    Counts& own = counts[node];
    if (IsEnd(level.dialogues[node])) {
      own = {1, IsWinningEnd(level.dialogues[node]) ? 1u : 0u};
    } else {
      // Every relevant target is Done by now. Two options leading to the same winning end add 1 +
      // 1, giving 2 ways, both winning.
      for (const std::size_t target : offered) {
        if (!relevant[target]) continue;
        own.toEnd = SaturatingAdd(own.toEnd, counts[target].toEnd);
        own.winning = SaturatingAdd(own.winning, counts[target].winning);
      }
    }
    marks[node] = Mark::Done;
    stack.pop_back();
  }
  result.toEnd = counts[0].toEnd;
  result.winning = counts[0].winning;
  return result;
}

std::string DescribeLevel(std::string_view label, const Level& level, const PathCount& paths) {
  std::string line = std::string(label) + ": " + Counted(level.dialogues.size(), "node", "nodes") + ", ";
  char chance[32];
  std::snprintf(chance, sizeof chance, ", random win %.2f", paths.randomWin);
  // Has to come before the counts are printed, as they are zero when a cycle was found.
  if (paths.cycleNode) {
    return line + "paths: unbounded (cycle through node " + std::to_string(*paths.cycleNode) + ")" + chance;
  }
  const auto number = [](std::uint64_t count) {
    return count == kMaxCount ? "at least " + std::to_string(count) : std::to_string(count);
  };
  line += number(paths.toEnd) + (paths.toEnd == 1 ? " path" : " paths") + " to an end (" + number(paths.winning) +
          " winning)" + chance;
  return line;
}

std::string FormatFinding(std::string_view file, const Finding& finding) {
  return std::string(finding.severity == Severity::Error ? "error: " : "warning: ") + std::string(file) + ": " +
         finding.where + ": " + finding.what;
}

}  // namespace tools::lint_conversations
