#pragma once
// The conversation linter's checks, as pure functions over parsed levels. The player offers the
// first two options of a node and nothing more, so every walk through a conversation here
// follows only those; a node without options ends the conversation (a loss when its message
// carries "(Lost)", a win otherwise).
//
// A finding names where in the asset it is ("dialogues[3].options[1].targetIndex", the same
// breadcrumbs the game's loader reports) and what is wrong; the caller adds the file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/system_language.h"
#include "game/conversation/level.h"

namespace tools::lint_conversations {

enum class Severity { Error, Warning };

struct Finding {
  Severity severity = Severity::Error;
  std::string where;
  std::string what;
};

/// How a reply colours its option control: the lie tag wins over the truth tag, as in the game.
enum class TagKind { None, Truth, Lie };

/// Target and picture indices inside their ranges, and at least one node. ParseLevel refuses
/// such levels already; this repeats it for levels built some other way, and reports every one.
[[nodiscard]] std::vector<Finding> CheckRanges(const game::conversation::Level& level, int characterCount);

/// Errors: nodes that node 0 cannot reach, nodes from which no end can be reached, and a level
/// whose reachable ends all lose.
[[nodiscard]] std::vector<Finding> CheckGraph(const game::conversation::Level& level);

/// Warnings: replies without exactly one truth-or-lie tag of `language`, and nodes holding
/// options that are never offered.
[[nodiscard]] std::vector<Finding> CheckOptions(const game::conversation::Level& level,
                                                engine::device::SystemLanguage language);

/// Warnings wherever a translated asset's graph differs from the English one: node count,
/// option count per node, targets, how each end finishes, and which tag each reply carries.
[[nodiscard]] std::vector<Finding> CompareWithEnglish(const game::conversation::Level& english,
                                                      const game::conversation::Level& translated,
                                                      engine::device::SystemLanguage language);

/// Every check of one asset that needs no other asset: ranges, graph and options.
[[nodiscard]] std::vector<Finding> LintLevel(const game::conversation::Level& level,
                                             engine::device::SystemLanguage language, int characterCount);

/// Occurrences of `language`'s truth tag plus its lie tag in a reply.
[[nodiscard]] int CountTags(std::string_view message, engine::device::SystemLanguage language) noexcept;
[[nodiscard]] TagKind TagKindOf(std::string_view message, engine::device::SystemLanguage language) noexcept;

struct PathCount {
  /// Distinct ways from node 0 to an end, one choice of offered option after another (two
  /// options with the same target are two ways). Saturates at the largest 64-bit value.
  std::uint64_t toEnd = 0;
  std::uint64_t winning = 0;
  /// Set when a cycle lies on some way to an end, which makes the count unbounded: a node of it.
  std::optional<int> cycleNode;
  /// The chance of reaching a winning end by picking one of the offered replies at random at every
  /// node, each equally likely. Defined with cycles too: a walk that never ends never wins.
  double randomWin = 0.0;
};

/// Counts the ways through a conversation. Parts of the graph from which no end can be reached
/// add no way (CheckGraph reports them), so a cycle there does not make the count unbounded.
[[nodiscard]] PathCount CountPaths(const game::conversation::Level& level);

/// "English/Level1: 8 nodes, 5 paths to an end (2 winning), random win 0.25", or the unbounded
/// form "English/Level1: 8 nodes, paths: unbounded (cycle through node 3), random win 0.25".
[[nodiscard]] std::string DescribeLevel(std::string_view label, const game::conversation::Level& level,
                                        const PathCount& paths);

/// "error: <file>: <where>: <what>" or "warning: ...".
[[nodiscard]] std::string FormatFinding(std::string_view file, const Finding& finding);

}  // namespace tools::lint_conversations
