#include "app/game_app.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/backend/headless_backend.h"
#include "engine/backend/window_backend.h"
#include "engine/device/log.h"
#include "engine/device/system_language.h"
#include "engine/runtime/runtime.h"
#include "engine/storage/preference_store.h"
#include "scene/game_scene.h"

namespace app {
namespace {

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

// Keeps the progress store current for exactly as long as it lives.
class CurrentStoreScope {
 public:
  explicit CurrentStoreScope(engine::storage::PreferenceStore& store) { engine::storage::SetCurrentStore(&store); }
  CurrentStoreScope(const CurrentStoreScope&) = delete;
  CurrentStoreScope& operator=(const CurrentStoreScope&) = delete;
  ~CurrentStoreScope() { engine::storage::SetCurrentStore(nullptr); }
};

}  // namespace

int RunGame(const Options& options) {
  engine::device::SetSystemLanguageOverride(options.lang);
  std::unique_ptr<engine::backend::Backend> backend = MakeBackend(options);
  if (backend == nullptr) return 1;

  // The store outlives the runtime: objects may save progress as they are destroyed.
  auto store = engine::storage::PreferenceStore::Open(engine::storage::PreferenceStore::DefaultFile(options.dataDir));
  CurrentStoreScope storeScope(*store);

  engine::runtime::Runtime runtime(std::move(backend), {.seed = options.seed});
  scene::BuildGameScene(runtime.GetScene());
  runtime.GetScene().Load();

  if (options.headless) {
    runtime.RunFor(options.seconds, options.screenshot.has_value());
  } else {
    runtime.RunUntilQuit();
  }
  if (options.screenshot && !runtime.GetBackend().Capture(*options.screenshot)) return 1;
  return 0;
}

}  // namespace app
