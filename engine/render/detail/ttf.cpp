#include "engine/render/detail/ttf.h"

#include <string>

#include "engine/device/log.h"

namespace engine::render::detail {

bool EnsureTtf() {
  static const bool ok = [] {
    if (TTF_Init() == 0) return true;
    device::LogError("text: SDL2_ttf failed to start, no text will be drawn: " + std::string(TTF_GetError()));
    return false;
  }();
  return ok;
}

}  // namespace engine::render::detail
