#pragma once
// Runs the game as the command line asked: picks the backend, opens the progress store, builds
// the scene and runs the loop.
#include "app/command_line.h"

namespace app {

/// The process exit code: 0 after a normal run, 1 when the game could not run (no display, a
/// screenshot that could not be written); the reason is logged in one line.
[[nodiscard]] int RunGame(const Options& options);

}  // namespace app
