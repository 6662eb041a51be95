// fibchat_lint [--characters N] ASSETS_DIR
// Checks the game's string tables under ASSETS_DIR/Strings, then every conversation asset under
// ASSETS_DIR/DialogueData; the last line sums up the conversations. Exit code 0 when no error
// was found (warnings allowed), 1 when one was, 2 for a command line it cannot use.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "scene/characters.h"
#include "tools/lint_conversations/scan.h"
#include "tools/lint_conversations/string_tables.h"

namespace {

constexpr int kUsageError = 2;
constexpr std::string_view kUsage = "usage: fibchat_lint [--characters N] ASSETS_DIR";

struct Arguments {
  std::filesystem::path assetsDir;
  int characterCount = scene::kCharacterCount;
};

[[nodiscard]] std::optional<int> ParseCount(std::string_view text) noexcept {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

// Fills `arguments`, or returns why the command line cannot be used.
[[nodiscard]] std::string Parse(int argc, char** argv, Arguments& arguments) {
  bool haveFolder = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--characters") {
      if (i + 1 >= argc) return "--characters needs a number";
      const auto count = ParseCount(argv[++i]);
      if (!count)
        return "--characters needs a whole number of pictures, at least 1, not \"" + std::string(argv[i]) + "\"";
      arguments.characterCount = *count;
    } else if (arg.starts_with("-") && arg.size() > 1) {
      return "unknown option " + std::string(arg);
    } else if (haveFolder) {
      return "one asset folder only, not also " + std::string(arg);
    } else if (arg.empty()) {
      return "the asset folder is empty";
    } else {
      arguments.assetsDir = arg;
      haveFolder = true;
    }
  }
  return haveFolder ? "" : "no asset folder given";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::cout << kUsage << "\n";
    return 0;
  }
  Arguments arguments;
  if (const std::string error = Parse(argc, argv, arguments); !error.empty()) {
    std::cerr << "fibchat_lint: " << error << "\n" << kUsage << "\n";
    return kUsageError;
  }
  const auto strings = tools::lint_conversations::LintStringTables(arguments.assetsDir, std::cout);
  const auto totals =
      tools::lint_conversations::LintAssetFolder(arguments.assetsDir, arguments.characterCount, std::cout);
  return totals.errors > 0 || strings.errors > 0 ? 1 : 0;
}
