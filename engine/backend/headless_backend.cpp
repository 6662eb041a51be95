#include "engine/backend/headless_backend.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/backend/detail/sdl_video.h"
#include "engine/device/log.h"
#include "engine/render/detail/sdl_surface.h"

namespace engine::backend {
namespace {

constexpr int kMaxSide = 8192;

[[nodiscard]] HeadlessDef Checked(HeadlessDef def) {
  if (def.width <= 0 || def.height <= 0 || def.width > kMaxSide || def.height > kMaxSide) {
    device::LogError("headless: render target " + std::to_string(def.width) + "x" + std::to_string(def.height) +
                     " is out of range, using 540x960");
    def.width = 540;
    def.height = 960;
  }
  if (!(def.frameDelta > 0)) def.frameDelta = 1.0 / 60.0;
  return def;
}

}  // namespace

HeadlessBackend::HeadlessBackend(HeadlessDef def) : def_(Checked(def)) {
  // Drawing needs no video subsystem, but the rest of SDL the game touches may; it is started
  // with the dummy driver whatever SDL_VIDEODRIVER says, so it never looks for a display.
  std::string error;
  videoStarted_ = detail::StartVideo(true, error);
  if (!videoStarted_) device::LogWarning("headless: SDL video did not start (" + error + "); drawing still works");
}

HeadlessBackend::~HeadlessBackend() {
  renderer_.reset();  // the software renderer must go before the surface it draws into
  SDL_FreeSurface(surface_);
  if (videoStarted_) detail::StopVideo();
}

bool HeadlessBackend::PumpEvents(std::vector<input::InputEvent>& out) {
  out.insert(out.end(), pending_.begin(), pending_.end());
  pending_.clear();
  return !quit_;
}

render::Renderer& HeadlessBackend::GetRenderer() {
  if (renderer_ != nullptr) return *renderer_;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, def_.width, def_.height, 32, render::detail::kPixelFormat);
  SDL_Renderer* software = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
  if (software == nullptr) {
    // Only running out of memory gets here; there is nothing sensible left to do.
    device::LogError("headless: cannot create the software renderer: " + std::string(SDL_GetError()));
    std::abort();
  }
  renderer_ = std::make_unique<render::Renderer>(software, nullptr, def_.width, def_.height);
  return *renderer_;
}

bool HeadlessBackend::Capture(const std::filesystem::path& path) {
  if (renderer_ == nullptr) {
    device::LogError("capture " + path.string() + ": nothing has been drawn yet: render a frame before capturing");
    return false;
  }
  return renderer_->Capture(path);
}

}  // namespace engine::backend
