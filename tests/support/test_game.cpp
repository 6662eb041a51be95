/*
 * Hosts a scene on a headless backend with an in-memory store and steps it frame by frame without
 * drawing. Pointer helpers share one injection step that hands over an event and runs a frame, so
 * a gesture costs one frame per event. The waiting helpers poll a condition between frames and
 * record a test failure once the frame budget is spent. The store and asset root are set before
 * the runtime exists and before the build callback runs.
 */
#include "tests/support/test_game.h"

#include <gtest/gtest.h>

#include <cassert>
#include <chrono>
#include <string>
#include <thread>
#include <utility>

#include "engine/assets/resources.h"

namespace support {

using engine::Vec2;
using engine::input::InputEvent;

TestGame::TestGame(TestGameDef def)
    : width_(def.width), height_(def.height), store_(engine::storage::PreferenceStore::OpenInMemory()) {
  engine::storage::SetCurrentStore(store_.get());
  engine::assets::SetAssetRoot(def.assets);
  auto backend = std::make_unique<engine::backend::HeadlessBackend>(
      engine::backend::HeadlessDef{.width = def.width, .height = def.height});
  // Taken before the move below empties `backend`; afterwards the runtime holds the object, so
  // this pointer must not be used once runtime_ is reset.
  backend_ = backend.get();
  runtime_ =
      std::make_unique<engine::runtime::Runtime>(std::move(backend), engine::runtime::RuntimeDef{.seed = def.seed});
  // One branch runs, so one of localAds_ and ads_ stays null; LocalAds() and Ads() assert on that.
  if (def.localAds) {
    localAds_ = &engine::ads::InstallAdsSdk(GetScene(),
                                            std::make_unique<engine::ads::LocalAdNetwork>(*runtime_, *def.localAds));
  } else {
    ads_ = &engine::ads::InstallAdsSdk(GetScene(), std::make_unique<engine::ads::ScriptedAds>(*runtime_, def.ads));
  }
  if (def.build) def.build(GetScene());
  if (def.load) GetScene().Load();
}

TestGame::~TestGame() {
  // The runtime goes first, while the store is still current; the current-store pointer is then
  // cleared before store_ itself is destroyed.
  runtime_.reset();
  engine::storage::SetCurrentStore(nullptr);
}

engine::ads::ScriptedAds& TestGame::Ads() noexcept {
  assert(ads_ != nullptr && "Ads(): this game runs the local ad network; use LocalAds()");
  return *ads_;
}

engine::ads::LocalAdNetwork& TestGame::LocalAds() noexcept {
  assert(localAds_ != nullptr && "LocalAds(): this game runs the scripted SDK; set TestGameDef::localAds");
  return *localAds_;
}

bool TestGame::StepUntilWithRealTime(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    runtime_->Frame(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (done()) return true;
  ADD_FAILURE() << "the condition did not hold within " << maxFrames << " frames";
  return false;
}

double TestGame::Time() const noexcept { return runtime_->GetScene().GetClock().Time(); }

void TestGame::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) runtime_->Frame(false);
}

void TestGame::StepSeconds(double seconds) { runtime_->RunFor(seconds, false); }

bool TestGame::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    runtime_->Frame(false);
  }
  // One more check, so that a condition made true by the last permitted frame still counts.
  if (done()) return true;
  ADD_FAILURE() << "the condition did not hold within " << maxFrames << " frames";
  return false;
}

void TestGame::Inject(const InputEvent& event) {
  backend_->Inject(event);
  runtime_->Frame(false);
}

void TestGame::Press(Vec2 screen, int pointer) { Inject(InputEvent::PointerDown(screen, pointer)); }
void TestGame::Move(Vec2 screen, int pointer) { Inject(InputEvent::PointerMove(screen, pointer)); }
void TestGame::Release(Vec2 screen, int pointer) { Inject(InputEvent::PointerUp(screen, pointer)); }

void TestGame::Tap(Vec2 screen, int pointer) {
  Press(screen, pointer);
  Release(screen, pointer);
}

void TestGame::Drag(std::span<const Vec2> path, int pointer) {
  if (path.empty()) return;
  Press(path.front(), pointer);
  // Starts at 1 because the press already covers the first point: three points take a press, two
  // moves and a release, four frames in all.
  for (std::size_t i = 1; i < path.size(); ++i) Move(path[i], pointer);
  Release(path.back(), pointer);
}

Vec2 TestGame::CanvasToScreen(Vec2 canvasPoint) const noexcept {
  // With the default 540 × 960 screen, canvas (0, -300) gives x = 0.5 * 540 = 270 and y =
  // (-0.15625 + 0.5) * 960 = 330.
  return {(canvasPoint.x / 1080.0f + 0.5f) * static_cast<float>(width_),
          (canvasPoint.y / 1920.0f + 0.5f) * static_cast<float>(height_)};
}

engine::SceneObject* TestGame::Find(std::string_view path) const { return runtime_->GetScene().Find(path); }

engine::SceneObject* TestGame::Get(std::string_view path) const {
  engine::SceneObject* object = Find(path);
  if (object == nullptr) ADD_FAILURE() << "no object at '" << path << "'";
  return object;
}

bool TestGame::Capture(const std::filesystem::path& file) {
  // Stepped frames are not drawn, so the picture must be drawn here before the capture.
  runtime_->Draw();
  return runtime_->GetBackend().Capture(file);
}

}  // namespace support
