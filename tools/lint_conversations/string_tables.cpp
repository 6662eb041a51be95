/*
 * Reads the string tables in a single pass over sorted file names. The English table is kept for
 * the whole pass, and each later table is compared with it both ways: extra keys are errors,
 * absent ones are only counted. Findings go to the stream as they turn up, while the totals build
 * up for the summary line and the return value.
 */
#include "tools/lint_conversations/string_tables.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/device/system_language.h"
#include "game/flow/string_table.h"

namespace tools::lint_conversations {
namespace {

namespace fs = std::filesystem;

[[nodiscard]] game::flow::StringTableLoad Read(const fs::path& file, const std::string& source) {
  std::ifstream in(file, std::ios::binary);
  // An unreadable file becomes an empty table with one error, so the caller needs no separate
  // failure path.
  if (!in) return {.table = {}, .errors = {source + ": cannot be read"}};
  std::ostringstream text;
  text << in.rdbuf();
  return game::flow::ParseStringTable(text.str(), source);
}

}  // namespace

StringTableTotals LintStringTables(const fs::path& assetsDir, std::ostream& out) {
  StringTableTotals totals;
  const fs::path folder = assetsDir / "Strings";
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return totals;

  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  // English first: the others are held against it.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    // Plain alphabetical order would put Dutch before English, and Dutch would then be read with
    // nothing to compare it to.
    if ((a == "English") != (b == "English")) return a == "English";
    return a < b;
  });
  const auto error = [&](const std::string& what) {
    out << "error: " << what << "\n";
    ++totals.errors;
  };
  // Stays null when there is no English.json; the comparison is then skipped and the other tables
  // report 0 untranslated.
  const game::flow::StringTable* english = nullptr;
  game::flow::StringTable englishTable;
  if (names.empty() || names.front() != "English")
    error("Strings/English.json: missing; it lists the texts to translate");

  for (const std::string& name : names) {
    const std::string source = "Strings/" + name + ".json";
    game::flow::StringTableLoad load = Read(folder / (name + ".json"), source);
    ++totals.tables;
    for (const std::string& problem : load.errors) error(problem);
    if (!engine::device::LanguageFromName(name))
      error(source + ": the file name is not a language (English, German, ...)");
    if (name == "English") {
      englishTable = std::move(load.table);
      english = &englishTable;
      out << source << ": " << english->size() << " texts\n";
      continue;
    }
    // With English keys a, b, c and a table holding a, d: d is an error, b and c make 2
    // untranslated.
    int untranslated = 0;
    if (english != nullptr) {
      for (const auto& [key, value] : load.table) {
        if (!english->contains(key)) error(source + ": \"" + key + "\": no such text in English");
      }
      for (const auto& [key, value] : *english) {
        if (!load.table.contains(key)) ++untranslated;
      }
    }
    totals.untranslated += untranslated;
    out << source << ": " << load.table.size() << " texts, " << untranslated << " untranslated\n";
  }
  out << totals.tables << " string tables, " << totals.errors << " errors, " << totals.untranslated
      << " untranslated\n";
  return totals;
}

}  // namespace tools::lint_conversations
