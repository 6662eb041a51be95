#pragma once
// Timed input for scripted runs (--script FILE), one command per line, in seconds of the run:
// game time, plus real time while game time is held (time scale 0, a full-screen ad up):
//
//   at 1.5 tap 0 -600                 press and, one frame later, release at a main-canvas point
//   at 2 press 0 -600                 also: move X Y, release X Y
//   at 2 drag 0 -600 300 -600 0.5     press at the first point, move along the segment to the
//                                     second, one move every frame, for 0.5 s; then release
//   at 3 screenshot shot.png          draw the frame and save it
//   at 3 dump state.json              write the game's state (see state_dump.h)
//
// Points are main-canvas units (1080 × 1920, origin at the centre, y up). Blank lines and lines
// starting with '#' are skipped. Commands run in the order of their times; equal times keep the
// order of the file.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace app {

struct ScriptCommand {
  enum class Kind { Tap, Press, Move, Release, Drag, Screenshot, Dump };
  double at = 0;
  Kind kind = Kind::Tap;
  engine::Vec2 point{0, 0};    // pointer commands; where a drag starts
  engine::Vec2 to{0, 0};       // where a drag ends
  double seconds = 0;          // how long a drag lasts
  std::filesystem::path file;  // screenshot and dump
  int line = 0;
};

/// The latest time a command may have, and the longest drag: a day, as for --seconds.
inline constexpr double kMaxScriptSeconds = 86400;

struct Script {
  std::vector<ScriptCommand> commands;  // sorted by time
  std::string error;                    // "FILE:LINE: what is wrong", empty on success
  /// When the last command is over (a drag lasts its seconds).
  [[nodiscard]] double EndTime() const noexcept {
    double end = 0;
    for (const ScriptCommand& c : commands) end = std::max(end, c.at + c.seconds);
    return end;
  }
};

[[nodiscard]] Script ParseScript(const std::string& text, const std::string& sourceName);
[[nodiscard]] Script LoadScript(const std::filesystem::path& file);

}  // namespace app
