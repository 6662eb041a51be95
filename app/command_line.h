#pragma once
// The fibchat command line. Parsing never exits the process: errors come back as a message, so
// main can print one line and exit with code 2.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/system_language.h"

namespace app {

struct Options {
  bool headless = false;
  bool help = false;
  /// Headless: seconds of game time to run before exiting.
  double seconds = 0;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::filesystem::path> dataDir;
  std::optional<engine::device::SystemLanguage> lang;
  std::uint64_t seed = 0x5eed;
  int width = 540;
  int height = 960;
  /// Another asset folder (conversations) instead of the shipped one.
  std::optional<std::filesystem::path> assets;
  /// Written to the saved level before the game starts.
  std::optional<int> level;
  /// Timed input to play (see script.h).
  std::optional<std::filesystem::path> script;
  /// Where to write the game's state at exit (see state_dump.h).
  std::optional<std::filesystem::path> dump;
  /// A minigame to play in practice instead of the current level, by its class name without
  /// "Minigame_", in any letter case; checked once the scene is built.
  std::optional<std::string> minigame;
  /// Draws every physics collider's outline over the world (F3 toggles it in a window too).
  bool physicsDebug = false;
  // The local ad network, overriding settings.json.
  bool offline = false;
  std::optional<double> adDelay;
  std::optional<double> adFill;
};

struct ParseResult {
  Options options;
  std::string error;  // empty on success
};

[[nodiscard]] ParseResult ParseCommandLine(const std::vector<std::string>& args);
[[nodiscard]] std::string UsageText();

}  // namespace app
