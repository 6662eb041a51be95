#include "engine/render/detail/ttf.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "engine/device/log.h"

namespace engine::render::detail {
namespace {

/// A font file's bytes, mapped read-only: pages come in as FreeType reads them and are shared
/// with every other program using the font.
struct FileBytes {
  const void* data = nullptr;
  std::size_t size = 0;
};

/// Maps `path`; an empty result (and the reason in SDL's error) when it cannot.
[[nodiscard]] FileBytes MapFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SDL_SetError("cannot open %s: %s", path.c_str(), std::strerror(errno));
    return {};
  }
  FileBytes bytes;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 || info.st_size > INT_MAX) {
    SDL_SetError("%s is not a font file", path.c_str());
  } else {
    void* data = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (data == MAP_FAILED) {
      SDL_SetError("cannot read %s: %s", path.c_str(), std::strerror(errno));
    } else {
      bytes = {data, static_cast<std::size_t>(info.st_size)};
    }
  }
  ::close(fd);
  return bytes;
}

/// The bytes of `path`, mapped on first use and kept for the process (fonts opened from them
/// may live as long). A file that could not be read is tried again next time.
[[nodiscard]] FileBytes FontFile(const std::filesystem::path& path) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, FileBytes> files;
  const std::lock_guard lock(mutex);
  if (const auto it = files.find(path); it != files.end()) return it->second;
  const FileBytes bytes = MapFile(path);
  if (bytes.data != nullptr) files.emplace(path, bytes);
  return bytes;
}

}  // namespace

bool EnsureTtf() {
  static const bool ok = [] {
    if (TTF_Init() == 0) return true;
    device::LogError("text: SDL2_ttf failed to start, no text will be drawn: " + std::string(TTF_GetError()));
    return false;
  }();
  return ok;
}

FontPtr OpenFont(const std::filesystem::path& path, int pixelSize, long index) {
  const FileBytes bytes = FontFile(path);
  if (bytes.data == nullptr) return nullptr;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data, static_cast<int>(bytes.size));
  if (stream == nullptr) return nullptr;
  // SDL2_ttf closes the stream with the font (or at once, when opening fails).
  return FontPtr(TTF_OpenFontIndexRW(stream, 1, pixelSize, index));
}

}  // namespace engine::render::detail
