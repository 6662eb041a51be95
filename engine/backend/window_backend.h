#pragma once
// SdlWindowBackend: the game in a desktop window. A resizable portrait window (high-DPI aware)
// shows the render target letterboxed: the largest 9:16 box that fits the window's drawable,
// centred, with black bars around it. The target is as large as that box in real pixels, so
// text and shapes are drawn sharp at any window size; it is recreated when the window is
// resized, which changes Width() and Height() from the next frame on.
//
// Frames are drawn by the accelerated renderer when there is one and by SDL's software renderer
// otherwise, through the same Renderer as the headless backend. FrameDelta is measured real time.
// Pointer positions arrive in target pixels, origin bottom-left, y up (window_view.h), with
// mouse and touch merged into one pointer (detail/sdl_event_translator.h says how).
//
// Per frame, as the runtime drives it:
//   PumpEvents   measures the frame time, follows resizes, translates SDL's events
//   GetRenderer  BeginFrame .. draw .. EndFrame into the target
//   Present      copies the target into its box on a black window and shows it
#include <cstdint>
#include <memory>
#include <string>

#include "engine/backend/backend.h"
#include "engine/backend/detail/sdl_event_translator.h"
#include "engine/backend/window_view.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine::backend {

struct WindowDef {
  /// The window's client area in points (its pixels on a high-DPI screen are more); it is made
  /// smaller, keeping its shape, when the screen cannot hold it.
  int width = 540;
  int height = 960;
  std::string title = "Fibchat";
  bool vsync = true;
  /// At most this many frames a second: the frame loop waits out the rest of a frame that ends
  /// early, which paces it where vsync does not (a software renderer, or a frame that was not
  /// presented because nothing changed). 0: the display's refresh rate (60 when unknown).
  int maxFramesPerSecond = 0;
  /// Accept SDL's "dummy" and "offscreen" video drivers, which show nothing. Off for the game
  /// (no display is an error there, with headless mode as the way out); on for tests that
  /// exercise the backend on a machine without a display.
  bool allowWithoutDisplay = false;
};

class SdlWindowBackend final : public Backend {
 public:
  /// Opens the window; nullptr with a one-line reason in `error` when there is no display, SDL's
  /// video does not start, or no renderer can draw into the window.
  [[nodiscard]] static std::unique_ptr<SdlWindowBackend> Create(WindowDef def, std::string& error);
  ~SdlWindowBackend() override;

  [[nodiscard]] bool PumpEvents(std::vector<input::InputEvent>& out) override;
  [[nodiscard]] double FrameDelta() const noexcept override { return frameDelta_; }
  [[nodiscard]] render::Renderer& GetRenderer() override { return *renderer_; }
  void Present() override;
  void Refresh() override;
  [[nodiscard]] int Width() const noexcept override { return renderer_->Width(); }
  [[nodiscard]] int Height() const noexcept override { return renderer_->Height(); }
  [[nodiscard]] bool Capture(const std::filesystem::path& path) override;

  /// The longest frame FrameDelta reports; a stall (a dragged window, a breakpoint) counts as
  /// this much, so the game does not leap ahead.
  static constexpr double kMaxFrameDelta = 0.1;

  /// Where the target sits in the window now.
  [[nodiscard]] const WindowView& View() const noexcept { return view_; }
  /// Seconds a frame lasts at least (the frame cap).
  [[nodiscard]] double FramePeriod() const noexcept { return framePeriod_; }
  /// SDL's name for the renderer in use ("opengl", "software"...).
  [[nodiscard]] const std::string& RendererName() const noexcept { return rendererName_; }
  /// Engine-internal: the SDL window, for tests and platform glue.
  [[nodiscard]] SDL_Window* NativeWindow() const noexcept { return window_; }

 private:
  SdlWindowBackend() = default;
  [[nodiscard]] bool Open(const WindowDef& def, std::string& error);
  [[nodiscard]] bool CreateTarget(std::string& error);
  void UpdateView();
  void MeasureFrame() noexcept;
  /// Sleeps until a frame period has passed since the last frame began.
  void WaitForFrameSlot() const;

  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Texture* target_ = nullptr;  // owned by the SDL renderer, which frees it with itself
  bool targetLost_ = false;        // a device reset took the target's contents and texture
  std::unique_ptr<render::Renderer> renderer_;
  std::string rendererName_;
  WindowView view_;
  detail::SdlEventTranslator translator_;
  std::uint64_t lastCounter_ = 0;
  double frameDelta_ = 1.0 / 60.0;
  double framePeriod_ = 1.0 / 60.0;
  bool shownLost_ = true;  // the window lost what it showed (uncovered, resized): present again
};

}  // namespace engine::backend
