/*
 * Runs a shell command line through a pipe, gathers what it prints until end of output, then waits
 * for it and unpacks its exit code.
 */
#include "tests/support/run_command.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace support {

RunResult RunCommand(const std::string& program, const std::string& arguments) {
  const std::string command = program + " " + arguments + " 2>&1";
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) result.output += buffer.data();
  const int status = pclose(pipe);
  // The wait status holds an exit code only after a normal exit.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace support
