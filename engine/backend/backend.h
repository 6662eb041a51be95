#pragma once
// Backend: the platform under the game loop. The runtime, once per frame:
//
//   PumpEvents(events)   the player's input since the last frame (false: the player quit)
//   FrameDelta()         real seconds this frame lasted, fed to the scene's clock
//   GetRenderer()        BeginFrame .. draw .. EndFrame, when the frame is to be drawn
//   Present()            shows the drawn frame (a window) or does nothing (headless)
//   Refresh()            instead of Present when the frame showed nothing new and was not drawn
//
// Both backends draw through the same Renderer into a portrait render target of Width() ×
// Height() pixels; pointer positions are pixels of that target, origin bottom-left, y up.
#include <filesystem>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/render/renderer.h"

namespace engine::backend {

class Backend {
 public:
  Backend() = default;
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;
  virtual ~Backend() = default;

  /// Appends this frame's input to `out`; false when the player asked to quit.
  [[nodiscard]] virtual bool PumpEvents(std::vector<input::InputEvent>& out) = 0;
  /// Seconds of real time of the frame the last PumpEvents started.
  [[nodiscard]] virtual double FrameDelta() const noexcept = 0;
  [[nodiscard]] virtual render::Renderer& GetRenderer() = 0;
  virtual void Present() = 0;
  /// In place of Present for a frame that showed nothing new and was not drawn: shows the last
  /// frame again where the platform lost it (a window uncovered or resized), else does nothing.
  virtual void Refresh() {}
  /// Size of the render target in pixels.
  [[nodiscard]] virtual int Width() const noexcept = 0;
  [[nodiscard]] virtual int Height() const noexcept = 0;
  /// Writes the last drawn frame to a PNG file; false (logged) on failure.
  [[nodiscard]] virtual bool Capture(const std::filesystem::path& path) = 0;
};

}  // namespace engine::backend
