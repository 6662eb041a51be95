#include "engine/render/bitmap.h"

#include <SDL_image.h>
#include <SDL_loadso.h>

#include <string>

#include "engine/device/log.h"
#include "engine/render/detail/sdl_surface.h"

namespace engine::render {
namespace detail {

SurfacePtr SurfaceFromBitmap(const Bitmap& bitmap) {
  if (bitmap.Empty()) return nullptr;
  // RGBA32 is the byte order of Rgba8 whatever the machine's endianness.
  SurfacePtr rgba(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(bitmap.Data()), bitmap.Width(), bitmap.Height(),
                                                     32, bitmap.Width() * 4, SDL_PIXELFORMAT_RGBA32));
  if (rgba == nullptr) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(rgba.get(), kPixelFormat, 0));
}

Bitmap BitmapFromSurface(SDL_Surface* surface) {
  if (surface == nullptr || surface->w <= 0 || surface->h <= 0) return {};
  Bitmap bitmap(surface->w, surface->h);
  if (SDL_LockSurface(surface) != 0) return {};
  const int rc = SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                                   SDL_PIXELFORMAT_RGBA32, bitmap.Data(), surface->w * 4);
  SDL_UnlockSurface(surface);
  return rc == 0 ? bitmap : Bitmap{};
}

}  // namespace detail

namespace {

/// SDL2_image, loaded the first time a PNG is written or read. It brings TIFF, WebP, JPEG and
/// their compressors with it, whose loading and linking cost a tenth of the game's start-up,
/// and most runs of the game never touch a PNG. Kept loaded until exit.
struct ImageLibrary {
  decltype(&IMG_SavePNG) savePng = nullptr;
  decltype(&IMG_Load) load = nullptr;
};

[[nodiscard]] const ImageLibrary* Images() {
  static const ImageLibrary* images = []() -> const ImageLibrary* {
    // The file the build linked against first, then the library's usual name.
    void* library = nullptr;
    for (const char* name : {FIBCHAT_SDL2_IMAGE_LIBRARY, "libSDL2_image-2.0.so.0"}) {
      if ((library = SDL_LoadObject(name)) != nullptr) break;
    }
    if (library == nullptr) return nullptr;
    auto* loaded = new ImageLibrary{
        reinterpret_cast<decltype(&IMG_SavePNG)>(SDL_LoadFunction(library, "IMG_SavePNG")),
        reinterpret_cast<decltype(&IMG_Load)>(SDL_LoadFunction(library, "IMG_Load")),
    };
    if (loaded->savePng == nullptr || loaded->load == nullptr) {
      delete loaded;
      return nullptr;
    }
    return loaded;
  }();
  if (images == nullptr) SDL_SetError("SDL2_image (%s) could not be loaded", FIBCHAT_SDL2_IMAGE_LIBRARY);
  return images;
}

}  // namespace

bool WritePng(const Bitmap& bitmap, const std::filesystem::path& path) {
  // The bitmap's own bytes, wrapped and not copied: RGBA is the byte order PNG stores, so
  // SDL_image hands the rows to libpng as they are.
  detail::SurfacePtr surface;
  if (!bitmap.Empty()) {
    surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(bitmap.Data()), bitmap.Width(), bitmap.Height(),
                                                     32, bitmap.Width() * 4, SDL_PIXELFORMAT_RGBA32));
  }
  if (surface == nullptr) {
    device::LogError("png " + path.string() + ": no image to write (" + std::string(SDL_GetError()) + ")");
    return false;
  }
  const ImageLibrary* images = Images();
  if (images == nullptr || images->savePng(surface.get(), path.string().c_str()) != 0) {
    device::LogError("png " + path.string() + ": cannot write: " + std::string(IMG_GetError()));
    return false;
  }
  return true;
}

std::optional<Bitmap> ReadImage(const std::filesystem::path& path) {
  const ImageLibrary* images = Images();
  detail::SurfacePtr surface(images != nullptr ? images->load(path.string().c_str()) : nullptr);
  if (surface == nullptr) {
    device::LogError("image " + path.string() + ": cannot read: " + std::string(IMG_GetError()));
    return std::nullopt;
  }
  Bitmap bitmap = detail::BitmapFromSurface(surface.get());
  if (bitmap.Empty()) return std::nullopt;
  return bitmap;
}

}  // namespace engine::render
