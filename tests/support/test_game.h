#pragma once
// TestGame: a scene on the headless backend, driven frame by frame, for tests. It has the
// runtime's services, a fresh in-memory preference store made current for its lifetime, a
// fixed seed and a fixed frame time of 1/60 s. Input goes through the same path a player's does:
// events are injected into the backend and reach Input and the EventSystem in the next frame.
//
//   support::TestGame game({.build = [](engine::Scene& s) { BuildMyScreen(s); }});
//   game.Tap(game.CanvasToScreen({0, -300}));
//   ASSERT_TRUE(game.StepUntil([&] { return panel.ActiveSelf(); }, 120));
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/ads/local_ad_network.h"
#include "engine/ads/scripted_ads.h"
#include "engine/backend/headless_backend.h"
#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "engine/runtime/runtime.h"
#include "engine/storage/preference_store.h"

namespace support {

/// The repository's asset folder, with the shipped conversations.
[[nodiscard]] inline std::filesystem::path AssetsDir() { return FIBCHAT_TEST_ASSETS; }

struct TestGameDef {
  /// Builds the scene before it is loaded; empty leaves it empty.
  std::function<void(engine::Scene&)> build{};
  std::uint64_t seed = 1234;
  int width = 540;
  int height = 960;
  /// Load the scene at construction (after `build`); false lets a test add more first.
  bool load = true;
  /// The asset folder resource paths are read from (set before `build` runs).
  std::filesystem::path assets = AssetsDir();
  /// The scripted ad SDK the scene gets as its AdsSdk (the test drives every ad event).
  engine::ads::ScriptedAdsDef ads{};
  /// Set: the scene gets the real local ad network instead, with its worker thread.
  std::optional<engine::ads::LocalAdNetworkDef> localAds{};
};

class TestGame {
 public:
  explicit TestGame(TestGameDef def = {});
  TestGame(const TestGame&) = delete;
  TestGame& operator=(const TestGame&) = delete;
  ~TestGame();

  [[nodiscard]] engine::Scene& GetScene() noexcept { return runtime_->GetScene(); }
  [[nodiscard]] engine::runtime::Runtime& GetRuntime() noexcept { return *runtime_; }
  [[nodiscard]] engine::storage::PreferenceStore& Store() noexcept { return *store_; }
  /// The scripted SDK (not there when the game runs the local ad network).
  [[nodiscard]] engine::ads::ScriptedAds& Ads() noexcept;
  [[nodiscard]] engine::ads::LocalAdNetwork& LocalAds() noexcept;
  /// Frames, each followed by a short real-time pause so another thread can make progress,
  /// until `done` holds; false (with a test failure) after `maxFrames`.
  [[nodiscard]] bool StepUntilWithRealTime(const std::function<bool()>& done, int maxFrames);
  [[nodiscard]] double Time() const noexcept;

  /// Runs `frames` frames (none drawn).
  void StepFrames(int frames);
  /// Runs frames until `seconds` of game time have passed (at least one frame).
  void StepSeconds(double seconds);
  /// Runs frames until `done` holds, checked before each frame; false (with a test failure
  /// message) when `maxFrames` ran without it.
  [[nodiscard]] bool StepUntil(const std::function<bool()>& done, int maxFrames);

  /// Pointer input in screen pixels (origin bottom-left, y up); each runs one frame.
  void Press(engine::Vec2 screen, int pointer = 0);
  void Move(engine::Vec2 screen, int pointer = 0);
  void Release(engine::Vec2 screen, int pointer = 0);
  /// Press and release at one point, one frame each.
  void Tap(engine::Vec2 screen, int pointer = 0);
  /// Press at the first point, a move to each later one, release at the last: a frame each.
  void Drag(std::span<const engine::Vec2> path, int pointer = 0);

  /// The screen pixel over a point of the main canvas (1080 × 1920 units, origin at its centre).
  [[nodiscard]] engine::Vec2 CanvasToScreen(engine::Vec2 canvasPoint) const noexcept;

  /// An object by its '/'-separated path from a root, or nullptr.
  [[nodiscard]] engine::SceneObject* Find(std::string_view path) const;
  /// The same, failing the test (and returning nullptr) when it is missing.
  [[nodiscard]] engine::SceneObject* Get(std::string_view path) const;

  /// Draws the current state and writes it as a PNG; false when that failed.
  [[nodiscard]] bool Capture(const std::filesystem::path& file);

 private:
  void Inject(const engine::input::InputEvent& event);

  int width_;
  int height_;
  std::unique_ptr<engine::storage::PreferenceStore> store_;
  engine::backend::HeadlessBackend* backend_;
  engine::ads::ScriptedAds* ads_ = nullptr;
  engine::ads::LocalAdNetwork* localAds_ = nullptr;
  std::unique_ptr<engine::runtime::Runtime> runtime_;
};

}  // namespace support
