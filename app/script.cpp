/*
 * Reads a script's text into a list of commands sorted by time. LoadScript takes in the whole file
 * and hands it to ParseScript, which splits each line into words and checks them by count and by
 * value. One bad line drops every command read so far and leaves only the error, so a script is
 * played whole or not at all.
 */
#include "app/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace app {
namespace {

// Refuses "inf" and "nan" as well as trailing characters such as in "1.5s", so the range checks in
// ParseScript need not think of NaN.
bool ParseDouble(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc{} && ptr == end && std::isfinite(out);
}

// Splits at any run of whitespace, which also drops the '\r' of a Windows line ending. There is no
// quoting, so a file name with a space counts as two words and fails the word count.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

Script ParseScript(const std::string& text, const std::string& sourceName) {
  Script script;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  // Captures `number` by reference, so the message names the line being read at the time of the
  // call.
  const auto fail = [&](const std::string& what) {
    script.error = sourceName + ":" + std::to_string(number) + ": " + what;
    script.commands.clear();
    return script;
  };
  while (std::getline(in, line)) {
    // Counted before blank lines and comments are skipped, so the number matches the one an editor
    // shows.
    ++number;
    const auto words = Words(line);
    if (words.empty() || words[0][0] == '#') continue;
    ScriptCommand command;
    command.line = number;
    // The word count comes first because words[1] and words[2] are read after it.
    if (words.size() < 3 || words[0] != "at" || !ParseDouble(words[1], command.at) || command.at < 0) {
      return fail("expected 'at SECONDS COMMAND ...', got '" + line + "'");
    }
    if (command.at > kMaxScriptSeconds) return fail("times run from 0 to 86400 seconds, got " + words[1]);
    const std::string& verb = words[2];
    if (verb == "tap" || verb == "press" || verb == "move" || verb == "release") {
      double x = 0;
      double y = 0;
      if (words.size() != 5 || !ParseDouble(words[3], x) || !ParseDouble(words[4], y)) {
        return fail(verb + " needs two coordinates in main-canvas units: 'at T " + verb + " X Y'");
      }
      command.point = {static_cast<float>(x), static_cast<float>(y)};
      command.kind = verb == "tap"     ? ScriptCommand::Kind::Tap
                     : verb == "press" ? ScriptCommand::Kind::Press
                     : verb == "move"  ? ScriptCommand::Kind::Move
                                       : ScriptCommand::Kind::Release;
    } else if (verb == "drag") {
      double coordinates[4] = {};
      bool ok = words.size() == 8;
      for (std::size_t i = 0; ok && i < 4; ++i) ok = ParseDouble(words[3 + i], coordinates[i]);
      // `ok` is tested first: it is false when there are not eight words, and words[7] may then
      // not exist. A duration of 0 is refused because Play divides by it.
      if (!ok || !ParseDouble(words[7], command.seconds) || command.seconds <= 0 ||
          command.seconds > kMaxScriptSeconds) {
        return fail("drag needs two points and a positive duration: 'at T drag X1 Y1 X2 Y2 SECONDS'");
      }
      command.kind = ScriptCommand::Kind::Drag;
      command.point = {static_cast<float>(coordinates[0]), static_cast<float>(coordinates[1])};
      command.to = {static_cast<float>(coordinates[2]), static_cast<float>(coordinates[3])};
    } else if (verb == "screenshot" || verb == "dump") {
      if (words.size() != 4) return fail(verb + " needs one file name: 'at T " + verb + " FILE'");
      command.kind = verb == "screenshot" ? ScriptCommand::Kind::Screenshot : ScriptCommand::Kind::Dump;
      command.file = words[3];
    } else {
      return fail("unknown command '" + verb + "' (tap, press, move, release, drag, screenshot, dump)");
    }
    script.commands.push_back(std::move(command));
  }
  // Play walks the list with a single index and stops at the first command still to come, so an
  // early command behind a later one would be held up.
  std::stable_sort(script.commands.begin(), script.commands.end(),
                   [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
  return script;
}

Script LoadScript(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Script script;
    script.error = file.string() + ": cannot be read";
    return script;
  }
  std::ostringstream text;
  // An empty file adds nothing to `text` and gives a script with no commands and no error.
  text << in.rdbuf();
  return ParseScript(text.str(), file.string());
}

}  // namespace app
