#include "engine/backend/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <thread>

#include "engine/backend/detail/sdl_video.h"
#include "engine/device/log.h"
#include "engine/render/detail/sdl_surface.h"

namespace engine::backend {
namespace {

constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;
constexpr int kMinWidth = 180;
constexpr int kMinHeight = 320;
// A window taller than this share of the screen's usable height is shrunk to it.
constexpr double kMaxScreenShare = 0.9;
// The frame cap where the display does not tell its refresh rate.
constexpr int kDefaultFramesPerSecond = 60;

[[nodiscard]] bool ShowsNothing(std::string_view driver) noexcept { return driver == "dummy" || driver == "offscreen"; }

/// Shrinks a window size, keeping its shape, to fit the usable area of the first display.
void FitToScreen(int& width, int& height) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  const double scale = std::min({1.0, kMaxScreenShare * usable.w / width, kMaxScreenShare * usable.h / height});
  if (scale >= 1.0) return;
  width = std::max(kMinWidth, static_cast<int>(width * scale));
  height = std::max(kMinHeight, static_cast<int>(height * scale));
}

/// The accelerated renderer, or SDL's software renderer when there is none; both must be able
/// to draw into a target texture.
[[nodiscard]] SDL_Renderer* CreateSdlRenderer(SDL_Window* window, bool vsync, std::string& error) {
  const Uint32 vsyncFlag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsyncFlag);
  if (renderer != nullptr) return renderer;
  const std::string accelerated = SDL_GetError();
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (renderer != nullptr) {
    device::LogInfo("window: no accelerated renderer (" + accelerated + "), drawing in software");
    return renderer;
  }
  error = "no renderer can draw into the window: " + accelerated + "; software: " + SDL_GetError();
  return nullptr;
}

}  // namespace

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Create(WindowDef def, std::string& error) {
  std::unique_ptr<SdlWindowBackend> backend(new SdlWindowBackend());
  if (!backend->Open(def, error)) return nullptr;  // the destructor undoes what was done
  return backend;
}

bool SdlWindowBackend::Open(const WindowDef& def, std::string& error) {
  // Per-monitor DPI on Windows; elsewhere the hint is ignored.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  std::string reason;
  if (!detail::StartVideo(false, reason)) {
    error = "SDL video did not start: " + reason;
    return false;
  }
  videoStarted_ = true;
  const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  const bool noDisplay = ShowsNothing(driver);
  if (noDisplay && !def.allowWithoutDisplay) {
    error = "no display: SDL fell back to its \"" + driver + "\" video driver, which shows nothing";
    return false;
  }

  const bool sizeOk = def.width > 0 && def.height > 0;
  int width = sizeOk ? def.width : kDefaultWidth;
  int height = sizeOk ? def.height : kDefaultHeight;
  if (!noDisplay) FitToScreen(width, height);
  window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
  int rate = def.maxFramesPerSecond;
  if (SDL_DisplayMode mode{}; rate <= 0 && SDL_GetWindowDisplayMode(window_, &mode) == 0) rate = mode.refresh_rate;
  framePeriod_ = 1.0 / (rate > 0 ? rate : kDefaultFramesPerSecond);

  SDL_Renderer* sdlRenderer = CreateSdlRenderer(window_, def.vsync, error);
  if (sdlRenderer == nullptr) return false;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(sdlRenderer, &info) == 0 && info.name != nullptr) rendererName_ = info.name;
  // The Renderer owns the SDL renderer from here on, even if the target cannot be made.
  renderer_ = std::make_unique<render::Renderer>(sdlRenderer, nullptr, 1, 1);
  UpdateView();
  if (view_.box.width <= 0) {  // no drawable size yet (a minimised start): go by the window's
    const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    view_ = MakeWindowView(size, size);
  }
  return CreateTarget(error);
}

SdlWindowBackend::~SdlWindowBackend() {
  renderer_.reset();  // frees the target texture with the SDL renderer, before the window goes
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoStarted_) detail::StopVideo();
}

bool SdlWindowBackend::CreateTarget(std::string& error) {
  SDL_Renderer* sdl = renderer_->Native();
  const int w = view_.box.width;
  const int h = view_.box.height;
  SDL_Texture* target = SDL_CreateTexture(sdl, render::detail::kPixelFormat, SDL_TEXTUREACCESS_TARGET, w, h);
  if (target == nullptr) {
    error = "cannot create a " + std::to_string(w) + "x" + std::to_string(h) + " render target: " + SDL_GetError();
    return false;
  }
  // Copied into the window as it is: the frame's own alpha must not let the bars' black through.
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
  if (target_ != nullptr) SDL_DestroyTexture(target_);
  target_ = target;
  renderer_->Retarget(target_, w, h);
  targetLost_ = false;
  return true;
}

void SdlWindowBackend::UpdateView() {
  int windowW = 0;
  int windowH = 0;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  // With a target bound SDL reports the target's size: unbind it to ask for the drawable's.
  SDL_Renderer* sdl = renderer_->Native();
  SDL_SetRenderTarget(sdl, nullptr);
  int drawableW = 0;
  int drawableH = 0;
  if (SDL_GetRendererOutputSize(sdl, &drawableW, &drawableH) != 0 || drawableW <= 0 || drawableH <= 0) {
    return;  // minimised: keep the last view and target
  }
  view_ = MakeWindowView({static_cast<float>(windowW), static_cast<float>(windowH)},
                         {static_cast<float>(drawableW), static_cast<float>(drawableH)});
}

void SdlWindowBackend::MeasureFrame() noexcept {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  if (lastCounter_ != 0) {
    const double seconds = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    frameDelta_ = std::clamp(seconds, 0.0, kMaxFrameDelta);
  }
  lastCounter_ = now;
}

void SdlWindowBackend::WaitForFrameSlot() const {
  if (lastCounter_ == 0) return;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) / frequency;
  if (elapsed < framePeriod_) std::this_thread::sleep_for(std::chrono::duration<double>(framePeriod_ - elapsed));
}

bool SdlWindowBackend::PumpEvents(std::vector<input::InputEvent>& out) {
  WaitForFrameSlot();
  MeasureFrame();
  UpdateView();  // cheap, and it also catches a move to a screen of another pixel density
  bool running = true;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_WINDOWEVENT) {
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateView();
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED) {
        shownLost_ = true;
      }
    }
    if (event.type == SDL_RENDER_DEVICE_RESET) {
      // Every texture is gone: caches remake theirs on their next draw, the target is made anew.
      renderer_->InvalidateTextures();
      targetLost_ = true;
    }
    running = translator_.Translate(event, view_, out) && running;
  }
  if (targetLost_ || view_.box.width != renderer_->Width() || view_.box.height != renderer_->Height()) {
    std::string error;
    if (!CreateTarget(error)) device::LogError("window: " + error);
  }
  return running;
}

void SdlWindowBackend::Present() {
  SDL_Renderer* sdl = renderer_->Native();
  SDL_SetRenderTarget(sdl, nullptr);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  const SDL_Rect box{view_.box.x, view_.box.y, view_.box.width, view_.box.height};
  if (target_ != nullptr) SDL_RenderCopy(sdl, target_, nullptr, &box);
  SDL_RenderPresent(sdl);
  shownLost_ = false;
}

void SdlWindowBackend::Refresh() {
  // The target still holds the last frame: only the window needs it again.
  if (shownLost_) Present();
}

bool SdlWindowBackend::Capture(const std::filesystem::path& path) { return renderer_->Capture(path); }

}  // namespace engine::backend
