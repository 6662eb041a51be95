/*
 * Walks the conversation assets on disk, runs the checks on each one and prints findings, a
 * summary line per parsed asset and a closing line of totals. Run sorts the language folders so
 * that English comes first; LintLanguage then reads each file, keeps the English levels in a map
 * and holds every later translation against them. That order is essential, since a translation
 * read before its English level would be reported as having no counterpart. Findings all pass
 * through Report, which keeps the totals in step with the output. NaturalLess orders folders and
 * files so that numbered names follow their numeric value.
 */
#include "tools/lint_conversations/scan.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/device/system_language.h"
#include "game/conversation/level.h"
#include "tools/lint_conversations/lint.h"

namespace tools::lint_conversations {
namespace {

namespace fs = std::filesystem;
using engine::device::SystemLanguage;
using game::conversation::Level;

constexpr std::string_view kDialogueFolder = "DialogueData";

[[nodiscard]] bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// The names of the entries of `folder` that pass `keep`, in natural order. A folder that
// cannot be listed yields what was read before the failure.
template <typename Keep>
[[nodiscard]] std::vector<std::string> ListNames(const fs::path& folder, Keep keep) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (keep(*it)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
  return names;
}

// Binary mode keeps the bytes as they are on disk. An empty file gives an empty string, not
// nullopt, because only failing to open or a bad stream counts as unreadable.
[[nodiscard]] std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

// ParseLevel reports "<source>: <where>: <what>"; the scan prints the file itself.
[[nodiscard]] Finding ParseFailure(const std::string& error, std::string_view source) {
  // "DialogueData/English/Level1.json: yourPhoto: text" loses its source prefix and splits into
  // where "yourPhoto" and what "text". The split is at the first ": ", so later colons stay in the
  // message; with no such separator the whole text is reported against "(file)".
  std::string rest = error;
  const std::string prefix = std::string(source) + ": ";
  if (rest.starts_with(prefix)) rest.erase(0, prefix.size());
  const std::size_t colon = rest.find(": ");
  if (colon == std::string::npos) return {Severity::Error, "(file)", rest};
  return {Severity::Error, rest.substr(0, colon), rest.substr(colon + 2)};
}

// A folder of conversations is named after a language of the engine's enumeration; "Unknown"
// is the enumeration's stand-in for no language and never a folder the game reads.
[[nodiscard]] std::optional<SystemLanguage> FolderLanguage(std::string_view folder) noexcept {
  const auto language = engine::device::LanguageFromName(folder);
  if (!language || *language == SystemLanguage::Unknown) return std::nullopt;
  return language;
}

[[nodiscard]] std::string Counted(int count, std::string_view what) {
  return std::to_string(count) + " " + std::string(what) + (count == 1 ? "" : "s");
}

// Good for one run: totals_ and english_ fill up as it goes and are not reset, so LintAssetFolder
// makes a new object for each call.
class Scan {
 public:
  Scan(const fs::path& assetsDir, int characterCount, std::ostream& out)
      : assetsDir_(assetsDir), characterCount_(characterCount), out_(out) {}

  ScanTotals Run() {
    const fs::path dialogues = assetsDir_ / kDialogueFolder;
    std::error_code ec;
    // A missing folder counts as one error and returns early, without the closing line of totals.
    if (!fs::is_directory(dialogues, ec)) {
      Report(dialogues.string(), {Severity::Error, "(folder)", "missing: there are no conversations to check"});
      return totals_;
    }
    std::vector<std::pair<std::string, SystemLanguage>> languages;
    // An entry whose type cannot be determined counts as no folder and is passed over.
    const auto isFolder = [](const fs::directory_entry& entry) {
      std::error_code ignored;
      return entry.is_directory(ignored);
    };
    for (std::string& folder : ListNames(dialogues, isFolder)) {
      const auto language = FolderLanguage(folder);
      if (!language) {
        Report(std::string(kDialogueFolder) + "/" + folder,
               {Severity::Error, "(folder)", "is not a language: a folder is named after one, such as English"});
        continue;
      }
      languages.emplace_back(std::move(folder), *language);
    }
    // English first: each translation is held against it.
    std::stable_partition(languages.begin(), languages.end(),
                          [](const auto& entry) { return entry.second == SystemLanguage::English; });
    for (const auto& [folder, language] : languages) LintLanguage(dialogues / folder, folder, language);
    out_ << Counted(totals_.assets, "asset") << ", " << Counted(totals_.errors, "error") << ", "
         << Counted(totals_.warnings, "warning") << "\n";
    return totals_;
  }

 private:
  void Report(std::string_view file, const Finding& finding) {
    // The conditional picks the counter itself, not a copy, so the increment lands in totals_.
    ++(finding.severity == Severity::Error ? totals_.errors : totals_.warnings);
    out_ << FormatFinding(file, finding) << "\n";
  }

  void LintLanguage(const fs::path& folder, const std::string& folderName, SystemLanguage language) {
    const auto isJson = [](const fs::directory_entry& entry) {
      std::error_code ignored;
      return entry.is_regular_file(ignored) && entry.path().extension() == ".json";
    };
    for (const std::string& file : ListNames(folder, isJson)) {
      // Counted before reading, so a file that cannot be read or parsed is still part of the asset
      // total.
      ++totals_.assets;
      const std::string name = fs::path(file).stem().string();
      const std::string source = std::string(kDialogueFolder) + "/" + folderName + "/" + file;
      const auto level = Read(folder / file, name, source);
      // Stored before the null check on purpose: a null entry tells CompareTranslation that the
      // English file exists but failed, which is different from having no entry.
      if (language == SystemLanguage::English) english_[name] = level;
      if (!level) continue;
      for (const Finding& finding : LintLevel(*level, language, characterCount_)) Report(source, finding);
      if (language != SystemLanguage::English) CompareTranslation(*level, language, source, file);
      out_ << DescribeLevel(folderName + "/" + name, *level, CountPaths(*level)) << "\n";
    }
  }

  [[nodiscard]] std::shared_ptr<const Level> Read(const fs::path& file, const std::string& name,
                                                  const std::string& source) {
    const auto text = ReadFile(file);
    if (!text) {
      Report(source, {Severity::Error, "(file)", "cannot be read"});
      return nullptr;
    }
    auto load = game::conversation::ParseLevel(*text, name, source, characterCount_);
    if (!load.Ok()) Report(source, ParseFailure(load.error, source));
    // The explicit move is needed because returning a member of a local object would otherwise
    // copy it. Callers test the pointer for null.
    return std::move(load.level);
  }

  void CompareTranslation(const Level& level, SystemLanguage language, const std::string& source,
                          const std::string& file) {
    // The map is keyed by file name without extension, so level.name has to equal that stem for a
    // match to be found.
    const auto english = english_.find(level.name);
    if (english == english_.end()) {
      Report(source, {Severity::Warning, "(file)",
                      "has no English counterpart " + std::string(kDialogueFolder) + "/English/" + file});
      return;
    }
    if (english->second == nullptr) return;  // its own error says why it cannot be compared
    for (const Finding& finding : CompareWithEnglish(*english->second, level, language)) Report(source, finding);
  }

  fs::path assetsDir_;
  int characterCount_;
  // Held by reference, so the stream must outlive the Scan.
  std::ostream& out_;
  ScanTotals totals_;
  // English levels by asset name; null for one that could not be read.
  std::map<std::string, std::shared_ptr<const Level>> english_;
};

}  // namespace

// Compares character by character but takes runs of digits as numbers. For "Level2" and "Level10"
// the letters match, then run "2" is shorter than run "10", so "Level2" comes first although '2'
// is greater than '1'.
bool NaturalLess(std::string_view a, std::string_view b) noexcept {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      // Compare the runs by value: skip leading zeros, then the longer run is larger.
      while (i < a.size() && a[i] == '0') ++i;
      while (j < b.size() && b[j] == '0') ++j;
      std::size_t endA = i;
      std::size_t endB = j;
      while (endA < a.size() && IsDigit(a[endA])) ++endA;
      while (endB < b.size() && IsDigit(b[endB])) ++endB;
      const std::string_view runA = a.substr(i, endA - i);
      const std::string_view runB = b.substr(j, endB - j);
      // Without leading zeros a longer run is always the larger number, and runs of equal length
      // compare correctly as text. Nothing is converted to an integer, so long runs cannot
      // overflow.
      if (runA.size() != runB.size()) return runA.size() < runB.size();
      if (runA != runB) return runA < runB;
      i = endA;
      j = endB;
      continue;
    }
    // Compared as unsigned, so bytes above 127 sort after ASCII whether or not plain char is
    // signed.
    if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
    ++i;
    ++j;
  }
  // At least one name is used up here, so the one with nothing left comes first: "Level" before
  // "Level1".
  if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
  return a < b;  // equal by value ("Level01", "Level1"): keep a strict order
}

ScanTotals LintAssetFolder(const std::filesystem::path& assetsDir, int characterCount, std::ostream& out) {
  return Scan(assetsDir, characterCount, out).Run();
}

}  // namespace tools::lint_conversations
