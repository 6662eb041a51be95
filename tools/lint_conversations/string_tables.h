#pragma once
// Lints the game's string tables, ASSETS_DIR/Strings/<language>.json, against the English one:
// each file must be valid JSON, an object of non-empty texts, named after a language, and use
// only keys that the English table has. A text a table lacks is no error (it shows in English)
// but is counted, so that a translator sees what is left to do.
#include <filesystem>
#include <ostream>

namespace tools::lint_conversations {

struct StringTableTotals {
  int tables = 0;
  int errors = 0;
  int untranslated = 0;  // English texts missing from the other tables, all tables together
};

/// Writes one line per finding, one per table ("Strings/German.json: 98 texts, 0 untranslated")
/// and a summary ("10 string tables, 0 errors, 0 untranslated"). A folder without Strings/
/// writes nothing.
[[nodiscard]] StringTableTotals LintStringTables(const std::filesystem::path& assetsDir, std::ostream& out);

}  // namespace tools::lint_conversations
