#pragma once
// Runtime: the game loop. It owns the scene and the engine services every frame needs, and
// drives one frame at a time over a Backend (a window, or headless for tests and screenshots).
//
// One frame, in this order:
//   1. the backend's events since the last frame are collected (a quit request ends the loop)
//   2. the clock advances by the backend's frame time (game time follows the time scale)
//   3. actions posted to the main-thread queue run
//   4. Input folds the events in; the UI EventSystem delivers the pointer events, and the world's
//      PointerRouter those of presses that did not land on the UI (physics2d/pointer_router.h)
//   5. fixed steps of Clock::kFixedDeltaTime game seconds catch up with game time: the 2D
//      physics world's step with its contact and trigger events (physics2d/world.h), then any
//      step added with AddFixedStep
//   6. component starts and updates, in creation order
//   7. routines
//   8. tweens, by this frame's game-time delta
//   9. end-of-frame destroys
//  10. UI layout (ui/layout.h), drawn frame or not
//  11. drawing, when the frame is to be drawn: the canvases with the world of the main camera in
//      its place among them (render/camera.h), the overlays, then Present
//
// A window at rest draws nothing new (RuntimeDef::drawOnlyChanges): a frame to be drawn is first
// probed, its draw calls only hashed (render/renderer.h); when it would draw exactly the picture
// the window shows, it is neither drawn nor presented (the backend may show the old one again,
// after the window was uncovered).
//
// Overlays (an ad on screen) are drawn above the UI and offered pointer events before the game,
// topmost first. While one is modal the frame is suspended, as a phone suspends an app under a
// full-screen ad: the clock advances real time only (game delta 0), the events go to the
// overlays alone, the overlays update and the frame is drawn; the main-thread queue, input,
// fixed steps, components, routines, tweens and destroys all wait for the first frame after.
//
// Services the runtime adds to its scene before anything is built: input::Input,
// ui::EventSystem, tween::TweenManager, MainThreadQueue, render::SpriteRegistry,
// render::TextRenderer, physics2d::World and physics2d::PointerRouter.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "engine/render/ui_renderer.h"

namespace engine::input {
class Input;
}
namespace engine::ui {
class EventSystem;
}
namespace engine::tween {
class TweenManager;
}
namespace engine::physics2d {
class PointerRouter;
}
namespace engine::render {
class SpriteRegistry;
class TextRenderer;
}  // namespace engine::render

namespace engine::runtime {

class MainThreadQueue;

/// Something drawn above the game's UI that may take input first, such as an ad on screen. The
/// runtime does not own overlays: their owner keeps the shared_ptr, and an overlay its owner
/// has dropped is forgotten. Main thread only.
class Overlay {
 public:
  Overlay() = default;
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;
  virtual ~Overlay() = default;

  /// While true the game is suspended (see the frame table above).
  [[nodiscard]] virtual bool Modal() const = 0;
  /// Offers one event (pointer events only, unless suspended); true when the overlay took it.
  virtual bool HandleEvent(const input::InputEvent& event) = 0;
  /// Once every frame, suspended or not, with the frame's real seconds.
  virtual void Update(double realDelta) = 0;
  /// Draws into the frame the renderer has begun, after the UI.
  virtual void Draw(render::Renderer& renderer) = 0;
  /// The runtime is about to destroy its scene: stop anything (a worker thread) that could still
  /// reach the scene's services.
  virtual void Shutdown() {}
};

struct RuntimeDef {
  std::uint64_t seed = 0x5eed;
  /// The colour behind every canvas.
  Color clearColor = Color::Black();
  /// At most this many fixed steps per frame; the rest of a long stall is dropped, so a slow
  /// frame cannot make the next one slower still.
  int maxFixedStepsPerFrame = 8;
  /// Skip drawing and presenting a frame whose picture would be the one on screen (the window
  /// sets it; tests, benchmarks and screenshots draw every frame they are asked to).
  bool drawOnlyChanges = false;
};

class Runtime {
 public:
  /// Takes the backend; the scene is empty until the caller builds it and calls Scene::Load.
  Runtime(std::unique_ptr<backend::Backend> backend, RuntimeDef def = {});
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  [[nodiscard]] Scene& GetScene() noexcept { return *scene_; }
  [[nodiscard]] backend::Backend& GetBackend() noexcept { return *backend_; }

  /// Runs one frame; `draw` renders it too. False when the player asked to quit (nothing else
  /// of that frame ran).
  bool Frame(bool draw);
  /// Undrawn frames until `gameSeconds` of game time have passed (at least one frame; while the
  /// time scale is 0 a frame counts its real time), then draws the result when `drawLast`.
  /// False when the player quit on the way.
  bool RunFor(double gameSeconds, bool drawLast);
  /// Frames, each drawn and presented, until the player quits.
  void RunUntilQuit();

  /// Draws the scene as it is now (no frame is advanced) into the backend's render target.
  void Draw();

  /// Queues an input event as if the backend had reported it: it reaches the game in the next
  /// frame, after the backend's own events. For scripted runs.
  void Inject(const input::InputEvent& event) { injected_.push_back(event); }

  /// Adds work for step 5, such as a physics world's step; it gets the fixed step in seconds.
  void AddFixedStep(std::function<void(double)> step);

  /// Adds an overlay above those added before (kept weakly, see Overlay).
  void AddOverlay(const std::shared_ptr<Overlay>& overlay);
  /// Whether a modal overlay holds the game suspended.
  [[nodiscard]] bool Suspended() const;

  [[nodiscard]] const render::UiDrawStats& LastDrawStats() const noexcept { return ui_.LastStats(); }
  /// Frames that were to be drawn but showed nothing new, so were not (drawOnlyChanges).
  [[nodiscard]] std::uint64_t UnchangedFrames() const noexcept { return unchangedFrames_; }

 private:
  void RunFixedSteps();
  void SuspendedFrame(bool draw);
  bool OfferToOverlays(const input::InputEvent& event);
  void UpdateOverlays(double realDelta);
  void DrawOverlays(render::Renderer& renderer);
  /// Draws what is laid out now (a frame has just laid it out); a probe only hashes it.
  void Render(bool probe = false);
  /// Draws and presents a laid-out frame, unless (drawOnlyChanges) it would show what the
  /// screen shows.
  void DrawAndPresent();

  std::unique_ptr<backend::Backend> backend_;
  RuntimeDef def_;
  std::unique_ptr<Scene> scene_;
  input::Input* input_;
  ui::EventSystem* events_;
  tween::TweenManager* tweens_;
  MainThreadQueue* queue_;
  render::SpriteRegistry* sprites_;
  render::TextRenderer* text_;
  physics2d::PointerRouter* worldPointers_;
  render::UiRenderer ui_;
  std::vector<input::InputEvent> frameEvents_;
  std::vector<input::InputEvent> injected_;
  std::vector<std::function<void(double)>> fixedSteps_;
  double fixedTime_ = 0;  // game time the fixed steps have reached
  std::uint64_t unchangedFrames_ = 0;
  std::uint64_t presented_ = 0;  // the fingerprint of the last frame presented
  std::vector<std::weak_ptr<Overlay>> overlays_;  // bottom first
};

}  // namespace engine::runtime
