#pragma once
// Engine-internal: SDL2_ttf start-up. Includes SDL_ttf, so only .cpp files inside engine/ may
// include it.
#include <SDL_ttf.h>

#include <memory>

namespace engine::render::detail {

/// Initialises SDL2_ttf once for the process; false (logged once) if that failed. It is never
/// shut down, so fonts cached anywhere stay valid until exit.
[[nodiscard]] bool EnsureTtf();

struct FontDeleter {
  void operator()(TTF_Font* font) const noexcept { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

}  // namespace engine::render::detail
