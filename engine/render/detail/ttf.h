#pragma once
// Engine-internal: SDL2_ttf start-up. Includes SDL_ttf, so only .cpp files inside engine/ may
// include it.
#include <SDL_ttf.h>

#include <filesystem>
#include <memory>

namespace engine::render::detail {

/// Initialises SDL2_ttf once for the process; false (logged once) if that failed. It is never
/// shut down, so fonts cached anywhere stay valid until exit.
[[nodiscard]] bool EnsureTtf();

struct FontDeleter {
  void operator()(TTF_Font* font) const noexcept { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

/// `path` opened at `pixelSize` (face `index` of a collection). The file is read once for the
/// process, mapped into memory and kept until exit; every size and face opens from those bytes,
/// so a font used at ten sizes costs one file open, not ten. nullptr when the file cannot be
/// read or is no font, with TTF_GetError saying which.
[[nodiscard]] FontPtr OpenFont(const std::filesystem::path& path, int pixelSize, long index = 0);

}  // namespace engine::render::detail
