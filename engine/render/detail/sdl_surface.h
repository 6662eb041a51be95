#pragma once
// Engine-internal: conversions between Bitmap and SDL surfaces. Includes SDL, so only .cpp files
// inside engine/ may include it.
#include <SDL.h>

#include <memory>

#include "engine/render/bitmap.h"

namespace engine::render::detail {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const noexcept { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// The pixel format every texture and the headless target use: SDL's software blitters have
/// their fast paths for it, and GPU renderers accept it as well.
inline constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

/// A new ARGB8888 surface holding a copy of `bitmap`; nullptr if SDL runs out of memory.
[[nodiscard]] SurfacePtr SurfaceFromBitmap(const Bitmap& bitmap);
/// A copy of any surface as an RGBA bitmap (empty on failure).
[[nodiscard]] Bitmap BitmapFromSurface(SDL_Surface* surface);

}  // namespace engine::render::detail
