#include "app/game_app.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/script.h"
#include "app/state_dump.h"
#include "engine/ads/local_ad_network.h"
#include "engine/assets/resources.h"
#include "engine/backend/headless_backend.h"
#include "engine/backend/window_backend.h"
#include "engine/device/log.h"
#include "engine/device/system_language.h"
#include "engine/physics2d/debug_view.h"
#include "engine/runtime/runtime.h"
#include "engine/storage/preference_store.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_settings.h"
#include "game/flow/prefs.h"
#include "scene/game_scene.h"
#include "scene/level_list_screen.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The signal that asked the run to stop (SIGINT or SIGTERM), 0 while none has.
volatile std::sig_atomic_t gStopSignal = 0;

extern "C" void AskToStop(int signal) { gStopSignal = signal; }

/// SIGINT and SIGTERM end any run, window or headless, at its next frame, through the same way
/// out as a finished run: the store is closed, and the exit code says which signal it was.
/// Installed after SDL has started, whose own handlers only reach a window's event queue.
void StopOnSignals() {
  struct sigaction action {};
  action.sa_handler = AskToStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}
using engine::input::InputEvent;

[[nodiscard]] std::unique_ptr<engine::backend::Backend> MakeBackend(const Options& options) {
  if (options.headless) {
    return std::make_unique<engine::backend::HeadlessBackend>(
        engine::backend::HeadlessDef{.width = options.width, .height = options.height});
  }
  std::string error;
  auto window = engine::backend::SdlWindowBackend::Create({.width = options.width, .height = options.height}, error);
  if (window == nullptr) {
    std::fprintf(stderr,
                 "fibchat: cannot open a window (%s); without a display run headless, e.g. "
                 "fibchat --headless --seconds 3 --screenshot shot.png\n",
                 error.c_str());
  }
  return window;
}

// The shipped assets sit next to the binary in an installed game, or in the source tree of a
// development build.
[[nodiscard]] fs::path DefaultAssets() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && fs::is_directory(exe.parent_path() / "assets", ec)) return exe.parent_path() / "assets";
  return FIBCHAT_SOURCE_ASSETS;
}

// Keeps the progress store current for exactly as long as it lives.
class CurrentStoreScope {
 public:
  explicit CurrentStoreScope(engine::storage::PreferenceStore& store) { engine::storage::SetCurrentStore(&store); }
  CurrentStoreScope(const CurrentStoreScope&) = delete;
  CurrentStoreScope& operator=(const CurrentStoreScope&) = delete;
  ~CurrentStoreScope() { engine::storage::SetCurrentStore(nullptr); }
};

[[nodiscard]] engine::Vec2 CanvasToScreen(engine::Vec2 p, const engine::backend::Backend& backend) {
  return {(p.x / 1080.0f + 0.5f) * static_cast<float>(backend.Width()),
          (p.y / 1920.0f + 0.5f) * static_cast<float>(backend.Height())};
}

// Plays the frames of a run: script commands as their time comes, until the run's length
// (headless) or the player's quit (window). The run's time is game time, except that a frame whose
// game time is held (time scale 0, or a full-screen ad suspending the game) counts its real time:
// a script can then still close the ad, and a run always ends. False when a screenshot or dump
// could not be written.
bool Play(engine::runtime::Runtime& runtime, const Script& script, const Options& options) {
  const engine::Clock& clock = runtime.GetScene().GetClock();
  engine::backend::Backend& backend = runtime.GetBackend();
  const double length = std::max(options.seconds, script.EndTime());
  std::size_t next = 0;
  std::optional<engine::Vec2> releaseAfterFrame;
  // A drag under way: pressed at `from` at run time `start`; a move every frame until the end.
  struct Drag {
    bool active = false;
    double start = 0;
    double seconds = 0;
    engine::Vec2 from{0, 0};
    engine::Vec2 to{0, 0};
  };
  Drag drag;
  bool ok = true;
  double elapsed = 0;
  bool first = true;
  // Input handed in after the last frame (a tap's or a drag's release): one more frame must see it.
  bool unseen = false;
  while (true) {
    while (next < script.commands.size() && script.commands[next].at <= elapsed + 1e-9) {
      const ScriptCommand& command = script.commands[next++];
      const engine::Vec2 point = CanvasToScreen(command.point, backend);
      switch (command.kind) {
        case ScriptCommand::Kind::Tap:
          runtime.Inject(InputEvent::PointerDown(point));
          releaseAfterFrame = point;
          break;
        case ScriptCommand::Kind::Press:
          runtime.Inject(InputEvent::PointerDown(point));
          break;
        case ScriptCommand::Kind::Move:
          runtime.Inject(InputEvent::PointerMove(point));
          break;
        case ScriptCommand::Kind::Release:
          runtime.Inject(InputEvent::PointerUp(point));
          break;
        case ScriptCommand::Kind::Drag:
          runtime.Inject(InputEvent::PointerDown(point));
          drag = Drag{true, command.at, command.seconds, point, CanvasToScreen(command.to, backend)};
          break;
        case ScriptCommand::Kind::Screenshot:
          runtime.Draw();
          ok = backend.Capture(command.file) && ok;
          break;
        case ScriptCommand::Kind::Dump:
          ok = WriteStateDump(runtime.GetScene(), command.file) && ok;
          break;
      }
    }
    const bool done = next == script.commands.size() && !releaseAfterFrame && !drag.active && !unseen;
    if (options.headless && !first && done && elapsed >= length - 1e-9) break;
    if (!runtime.Frame(!options.headless) || gStopSignal != 0) break;
    first = false;
    unseen = false;
    elapsed += clock.DeltaTime() > 0 ? clock.DeltaTime() : clock.RealDeltaTime();
    if (releaseAfterFrame) {
      runtime.Inject(InputEvent::PointerUp(*releaseAfterFrame));
      releaseAfterFrame.reset();
      unseen = true;
    }
    if (drag.active) {
      const double t = std::min((elapsed - drag.start) / drag.seconds, 1.0);
      const engine::Vec2 at = drag.from + (drag.to - drag.from) * static_cast<float>(t);
      runtime.Inject(InputEvent::PointerMove(at));
      unseen = true;
      if (t >= 1.0 - 1e-9) {
        runtime.Inject(InputEvent::PointerUp(drag.to));
        drag.active = false;
      }
    }
  }
  return ok;
}

// Asks the game to open on a minigame in practice; false (with one line naming the known ones)
// when the scene has no minigame of that name.
bool StartInPractice(const std::string& name) {
  game::flow::GameManager* manager = game::flow::GameManager::instance.Get();
  if (manager == nullptr) return false;
  if (const game::flow::MinigameSlot* slot = manager->FindMinigame(name)) {
    manager->startInPractice = slot->name;
    return true;
  }
  std::string known;
  for (const game::flow::MinigameSlot* slot : manager->Minigames()) known += (known.empty() ? "" : ", ") + slot->name;
  std::fprintf(stderr, "fibchat: --minigame: no minigame called '%s' (known: %s)\n", name.c_str(), known.c_str());
  return false;
}

}  // namespace

int RunGame(const Options& options) {
  Script script;
  if (options.script) {
    script = LoadScript(*options.script);
    if (!script.error.empty()) {
      std::fprintf(stderr, "fibchat: --script %s\n", script.error.c_str());
      return 2;
    }
  }
  std::error_code ec;
  if (options.assets && !fs::is_directory(*options.assets, ec)) {
    std::fprintf(stderr, "fibchat: --assets %s is not a folder\n", options.assets->string().c_str());
    return 2;
  }
  const fs::path assets = options.assets ? *options.assets : DefaultAssets();
  engine::assets::SetAssetRoot(assets);
  if (!scene::HasPlayableLevel()) {
    std::fprintf(stderr,
                 "fibchat: %s holds no playable level: DialogueData/English has none of the levels levels.json names\n",
                 assets.string().c_str());
    return 1;
  }
  engine::device::SetSystemLanguageOverride(options.lang);

  std::unique_ptr<engine::backend::Backend> backend = MakeBackend(options);
  if (backend == nullptr) return 1;
  StopOnSignals();

  // The store outlives the runtime: objects may save progress as they are destroyed.
  auto store = engine::storage::PreferenceStore::Open(engine::storage::PreferenceStore::DefaultFile(options.dataDir));
  CurrentStoreScope storeScope(*store);
  if (options.level) game::flow::Prefs::SetLevel(*options.level);

  game::flow::GameSettings settings = game::flow::LoadGameSettings();
  if (options.offline) settings.network.offline = true;
  if (options.adDelay) settings.network.loadDelaySeconds = *options.adDelay;
  if (options.adFill) settings.network.fillRate = *options.adFill;

  // A window at rest draws nothing new; a headless run draws what it captures.
  engine::runtime::RuntimeDef def{.seed = options.seed};
  def.drawOnlyChanges = !options.headless;
  engine::runtime::Runtime runtime(std::move(backend), def);
  engine::ads::InstallAdsSdk(runtime.GetScene(), std::make_unique<engine::ads::LocalAdNetwork>(
                                                     runtime, engine::ads::LocalAdNetworkDef{
                                                                  .initDelaySeconds = settings.network.loadDelaySeconds,
                                                                  .loadDelaySeconds = settings.network.loadDelaySeconds,
                                                                  .fillRate = settings.network.fillRate,
                                                                  .offline = settings.network.offline,
                                                                  .seed = options.seed}));
  scene::BuildGameScene(runtime.GetScene(), settings);
  runtime.GetScene().Load();
  if (options.physicsDebug) {
    for (auto* view : runtime.GetScene().FindObjectsOfType<engine::physics2d::ColliderDebugView>())
      view->visible = true;
  }
  if (options.minigame && !StartInPractice(*options.minigame)) return 2;

  bool ok = Play(runtime, script, options);
  if (gStopSignal != 0) return 128 + gStopSignal;  // 130 for SIGINT, 143 for SIGTERM
  if (options.screenshot) {
    runtime.Draw();
    ok = runtime.GetBackend().Capture(*options.screenshot) && ok;
  }
  if (options.dump) ok = WriteStateDump(runtime.GetScene(), *options.dump) && ok;
  return ok ? 0 : 1;
}

}  // namespace app
