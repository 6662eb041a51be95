// fibchat: the game. See --help, or the README, for the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "engine/device/allocator.h"

int main(int argc, char** argv) {
  engine::device::KeepLargeBlocksOutOfTheHeap();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "fibchat: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  return app::RunGame(parsed.options);
}
