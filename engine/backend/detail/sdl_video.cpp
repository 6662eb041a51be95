#include "engine/backend/detail/sdl_video.h"

#include <SDL.h>

namespace engine::backend::detail {

bool StartVideo(bool headless, std::string& error) {
  // An overriding hint beats the environment variable; it is lifted again at once so that a
  // window backend started later in the same process reads the environment as usual.
  if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!ok) error = SDL_GetError();
  if (headless) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  return ok;
}

void StopVideo() noexcept { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

}  // namespace engine::backend::detail
