#include "engine/runtime/runtime.h"

#include <cassert>
#include <utility>

#include "engine/input/input.h"
#include "engine/physics2d/pointer_router.h"
#include "engine/physics2d/world.h"
#include "engine/physics3d/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_registry.h"
#include "engine/render/text_renderer.h"
#include "engine/render/world_drawable.h"
#include "engine/runtime/main_thread_queue.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"

namespace engine::runtime {
namespace {

// Only within this much of a step does accumulated game time count as reaching it, so that
// float drift in 1/60 s frames does not skip or double a step.
constexpr double kStepEpsilon = 1e-9;

template <class T>
T* Install(Scene& scene, std::unique_ptr<T> service) {
  return &scene.AddService(std::move(service));
}

}  // namespace

Runtime::Runtime(std::unique_ptr<backend::Backend> backend, RuntimeDef def)
    : backend_(std::move(backend)),
      def_(def),
      scene_(std::make_unique<Scene>(def.seed)),
      input_(Install(*scene_, std::make_unique<input::Input>())),
      events_(Install(*scene_, std::make_unique<ui::EventSystem>(*scene_))),
      tweens_(Install(*scene_, std::make_unique<tween::TweenManager>())),
      queue_(Install(*scene_, std::make_unique<MainThreadQueue>())),
      sprites_(Install(*scene_, std::make_unique<render::SpriteRegistry>())),
      text_(Install(*scene_, std::make_unique<render::TextRenderer>())),
      worldPointers_(Install(*scene_, std::make_unique<physics2d::PointerRouter>(*scene_))),
      ui_(*sprites_, *text_) {
  assert(backend_ != nullptr && "Runtime needs a backend: make a HeadlessBackend or an SdlWindowBackend first");
  input_->SetScreenSize(backend_->Width(), backend_->Height());
  physics2d::World* world = &physics2d::World::Of(*scene_);
  fixedSteps_.push_back([world](double seconds) { world->Step(seconds); });
  physics3d::World* world3d = &physics3d::World::Of(*scene_);
  fixedSteps_.push_back([world3d](double seconds) { world3d->Step(seconds); });
}

Runtime::~Runtime() {
  for (const auto& weak : overlays_) {
    if (const auto overlay = weak.lock()) overlay->Shutdown();
  }
  // The scene's objects may still hold textures of the backend's renderer: they go first.
  scene_.reset();
}

bool Runtime::Frame(bool draw) {
  assert(scene_->Loaded() && "Runtime::Frame before the scene was loaded: build it, then call Scene::Load");
  frameEvents_.clear();
  if (!backend_->PumpEvents(frameEvents_)) return false;
  frameEvents_.insert(frameEvents_.end(), injected_.begin(), injected_.end());
  injected_.clear();
  if (Suspended()) {
    SuspendedFrame(draw);
    return true;
  }

  Clock& clock = scene_->GetClock();
  clock.BeginFrame(backend_->FrameDelta());
  queue_->RunPending();

  input_->SetScreenSize(backend_->Width(), backend_->Height());
  input_->BeginFrame();
  for (const input::InputEvent& event : frameEvents_) {
    if (event.IsPointer() && OfferToOverlays(event)) continue;
    input_->Apply(event);
    if (!event.IsPointer()) continue;
    // Asked before the UI handles the press: a handler may hide what was under it.
    const bool pressOnUi =
        event.type == input::InputEvent::Type::PointerDown && events_->IsPointerOverUI(event.screenPosition);
    events_->Handle(event);
    worldPointers_->Handle(event, pressOnUi);
  }
  worldPointers_->DeliverHeld();

  RunFixedSteps();
  scene_->UpdateComponents();
  scene_->RunRoutines();
  tweens_->Update(clock.DeltaTime());
  scene_->EndFrame();
  UpdateOverlays(clock.RealDeltaTime());
  render::LayoutUi(*scene_, *text_);

  if (draw) DrawAndPresent();
  return true;
}

void Runtime::DrawAndPresent() {
  if (def_.drawOnlyChanges) {
    const render::Renderer& renderer = backend_->GetRenderer();
    Render(true);
    // The same picture as the one presented, and the target still holds it (a screenshot's
    // Draw may have drawn another there since).
    if (presented_ != 0 && renderer.Fingerprint() == presented_ && renderer.ShownFingerprint() == presented_) {
      ++unchangedFrames_;
      backend_->Refresh();
      return;
    }
  }
  Render();
  backend_->Present();
  presented_ = backend_->GetRenderer().Fingerprint();
}

void Runtime::RunFixedSteps() {
  const double now = scene_->GetClock().Time();
  int steps = 0;
  while (fixedTime_ + Clock::kFixedDeltaTime <= now + kStepEpsilon) {
    if (steps == def_.maxFixedStepsPerFrame) {
      fixedTime_ = now;  // drop the rest of a stall
      break;
    }
    fixedTime_ += Clock::kFixedDeltaTime;
    ++steps;
    for (const auto& step : fixedSteps_) step(Clock::kFixedDeltaTime);
  }
}

bool Runtime::RunFor(double gameSeconds, bool drawLast) {
  const Clock& clock = scene_->GetClock();
  // Game time measures the run; a frame whose game time is held (time scale 0) counts its real
  // time instead, so a paused game cannot keep a headless run going for ever.
  double elapsed = 0;
  do {
    if (!Frame(false)) return false;
    elapsed += clock.DeltaTime() > 0 ? clock.DeltaTime() : clock.RealDeltaTime();
  } while (elapsed < gameSeconds - kStepEpsilon);
  if (drawLast) Draw();
  return true;
}

void Runtime::RunUntilQuit() {
  while (Frame(true)) {
  }
}

void Runtime::Draw() {
  // Laid out first, so that a scene drawn right after it was built shows settled rectangles.
  render::LayoutUi(*scene_, *text_);
  Render();
}

void Runtime::Render(bool probe) {
  render::Renderer& renderer = backend_->GetRenderer();
  const render::Camera* camera = render::Camera::Main(*scene_);
  renderer.BeginFrame(camera != nullptr && camera->backgroundColor ? *camera->backgroundColor : def_.clearColor, probe);
  if (camera != nullptr) {
    const render::UiRenderer::Layer world{
        camera->sortingOrder,
        [&] { render::DrawWorld(*scene_, renderer, *sprites_, camera->WorldToScreenMatrix(renderer.Size())); }};
    ui_.Draw(*scene_, renderer, &world);
  } else {
    ui_.Draw(*scene_, renderer);
  }
  DrawOverlays(renderer);
  renderer.EndFrame();
}

void Runtime::AddFixedStep(std::function<void(double)> step) { fixedSteps_.push_back(std::move(step)); }

// --- overlays ----------------------------------------------------------------------------

void Runtime::AddOverlay(const std::shared_ptr<Overlay>& overlay) {
  assert(overlay != nullptr && "AddOverlay(nullptr): make the overlay first");
  overlays_.push_back(overlay);
}

bool Runtime::Suspended() const {
  for (const auto& weak : overlays_) {
    if (const auto overlay = weak.lock(); overlay != nullptr && overlay->Modal()) return true;
  }
  return false;
}

// Only real time moves; the game sees nothing of this frame but its picture.
void Runtime::SuspendedFrame(bool draw) {
  Clock& clock = scene_->GetClock();
  clock.BeginSuspendedFrame(backend_->FrameDelta());
  for (const input::InputEvent& event : frameEvents_) OfferToOverlays(event);
  UpdateOverlays(clock.RealDeltaTime());
  if (draw) {
    render::LayoutUi(*scene_, *text_);
    DrawAndPresent();
  }
}

bool Runtime::OfferToOverlays(const input::InputEvent& event) {
  // Copies: an overlay's handler may add another overlay.
  const std::vector<std::weak_ptr<Overlay>> overlays = overlays_;
  for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
    if (const auto overlay = it->lock(); overlay != nullptr && overlay->HandleEvent(event)) return true;
  }
  return false;
}

void Runtime::UpdateOverlays(double realDelta) {
  std::erase_if(overlays_, [](const std::weak_ptr<Overlay>& weak) { return weak.expired(); });
  const std::vector<std::weak_ptr<Overlay>> overlays = overlays_;
  for (const auto& weak : overlays) {
    if (const auto overlay = weak.lock()) overlay->Update(realDelta);
  }
}

void Runtime::DrawOverlays(render::Renderer& renderer) {
  for (const auto& weak : overlays_) {
    if (const auto overlay = weak.lock()) overlay->Draw(renderer);
  }
}

}  // namespace engine::runtime
