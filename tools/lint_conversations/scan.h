#pragma once
// Lints a whole asset folder: every DialogueData/<language>/*.json, English first so that the
// translations can be held against it. Writes one line per finding, one line per level read,
// and a summary line.
#include <filesystem>
#include <ostream>
#include <string_view>

namespace tools::lint_conversations {

struct ScanTotals {
  int assets = 0;
  int errors = 0;
  int warnings = 0;
};

/// `characterCount` is the number of contact pictures photo indices must stay below.
[[nodiscard]] ScanTotals LintAssetFolder(const std::filesystem::path& assetsDir, int characterCount, std::ostream& out);

/// Orders "Level2" before "Level10": runs of digits compare by their value.
[[nodiscard]] bool NaturalLess(std::string_view a, std::string_view b) noexcept;

}  // namespace tools::lint_conversations
