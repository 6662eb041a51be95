#pragma once
// Engine-internal: starting and stopping SDL's video subsystem for a backend. SDL counts the
// starts, so a headless and a window backend (or several in one test run) can coexist; the
// driver is picked by whichever starts it first.
#include <string>

namespace engine::backend::detail {

/// Starts SDL video. With `headless` the dummy driver is used whatever the environment says
/// (SDL_VIDEODRIVER=x11 without a display would otherwise fail, and with a display would open a
/// connection to it for nothing). On failure returns false and fills `error` with SDL's reason.
[[nodiscard]] bool StartVideo(bool headless, std::string& error);
void StopVideo() noexcept;

}  // namespace engine::backend::detail
