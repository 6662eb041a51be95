#pragma once

#include <functional>
#include <string_view>

namespace engine::device {

/// Severity of a log line, lowest first.
enum class Level : int { Debug = 0, Info = 1, Warning = 2, Error = 3 };

/// Receives every line at or above the minimum level instead of stderr.
/// Called under the logger's lock: a sink must not log itself.
using LogSink = std::function<void(Level, std::string_view message)>;

/// Writes "[fibchat] warning: message" to stderr (or hands it to the sink) when `level`
/// is at or above the minimum level. Safe to call from any thread.
void Log(Level level, std::string_view message);
void LogDebug(std::string_view message);
void LogInfo(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

/// Lines below `minimum` are dropped; the default is Info.
void SetLogLevel(Level minimum) noexcept;
[[nodiscard]] Level GetLogLevel() noexcept;

/// Replaces stderr by `sink`; an empty function restores stderr.
void SetLogSink(LogSink sink);

/// Lower-case name used in the line prefix ("debug", "info", "warning", "error").
[[nodiscard]] std::string_view LevelName(Level level) noexcept;

}  // namespace engine::device
