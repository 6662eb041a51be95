#pragma once
// HeadlessBackend: the game with no display, for tests, CI and screenshots. Frames last a
// fixed 1/60 s, input comes only from Inject, and frames are drawn by SDL's software renderer
// into an offscreen surface, the same pixels on every run. Nothing is allocated for drawing until
// the first GetRenderer, so a run that never draws (most tests) costs nothing for it.
#include <deque>
#include <memory>

#include "engine/backend/backend.h"

struct SDL_Surface;

namespace engine::backend {

struct HeadlessDef {
  int width = 540;
  int height = 960;
  double frameDelta = 1.0 / 60.0;
};

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(HeadlessDef def = {});
  ~HeadlessBackend() override;

  [[nodiscard]] bool PumpEvents(std::vector<input::InputEvent>& out) override;
  [[nodiscard]] double FrameDelta() const noexcept override { return def_.frameDelta; }
  [[nodiscard]] render::Renderer& GetRenderer() override;
  void Present() override {}
  [[nodiscard]] int Width() const noexcept override { return def_.width; }
  [[nodiscard]] int Height() const noexcept override { return def_.height; }
  [[nodiscard]] bool Capture(const std::filesystem::path& path) override;

  /// Queues an event that the next PumpEvents hands out, in the order injected.
  void Inject(const input::InputEvent& event) { pending_.push_back(event); }
  /// Makes the next PumpEvents report that the player quit.
  void RequestQuit() noexcept { quit_ = true; }
  /// Whether anything has been drawn yet (the renderer exists).
  [[nodiscard]] bool HasRenderer() const noexcept { return renderer_ != nullptr; }

 private:
  HeadlessDef def_;
  std::deque<input::InputEvent> pending_;
  bool quit_ = false;
  bool videoStarted_ = false;
  SDL_Surface* surface_ = nullptr;  // owned; the software renderer draws into it
  std::unique_ptr<render::Renderer> renderer_;
};

}  // namespace engine::backend
