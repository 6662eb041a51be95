#pragma once
// Running one of the project's programs from a test, as a player or a shell would.
#include <string>

namespace support {

struct RunResult {
  int exitCode = -1;   // -1 when it did not exit normally
  std::string output;  // stdout and stderr together
};

/// Runs `program arguments` through the shell and waits for it. `arguments` is pasted in as
/// written: tests build it from their own temporary paths only.
[[nodiscard]] RunResult RunCommand(const std::string& program, const std::string& arguments);

}  // namespace support
