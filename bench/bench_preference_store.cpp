// Cost of one preference write and one read on a real file store, as the game does them: each
// Prefs access goes straight to the store, with no cache in between.
#include "engine/storage/preference_store.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::storage::PreferenceStore;

// The keys a level change touches, written in turn so that no write is a repeat of the last one.
constexpr std::array<const char*, 4> kKeys = {"Level", "Follower", "minigame12", "Lang"};

class TempStore {
 public:
  explicit TempStore(const char* name)
      : folder(fs::temp_directory_path() / ("fibchat-bench-" + std::string(name) + "-" + std::to_string(::getpid()))) {
    fs::remove_all(folder);
    store = PreferenceStore::Open(folder / "prefs.sqlite");
  }
  TempStore(const TempStore&) = delete;
  TempStore& operator=(const TempStore&) = delete;
  ~TempStore() {
    store.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  fs::path folder;
  std::unique_ptr<PreferenceStore> store;
};

void BM_PreferenceStore_SetInt(benchmark::State& state) {
  TempStore temp("set");
  if (!temp.store->IsPersistent()) {
    state.SkipWithError("no file store in the temp folder");
    return;
  }
  int value = 0;
  std::size_t key = 0;
  for (auto _ : state) {
    temp.store->SetInt(kKeys[key], ++value);
    key = (key + 1) % kKeys.size();
  }
  benchmark::DoNotOptimize(temp.store->GetInt(kKeys[0], 0));
}
BENCHMARK(BM_PreferenceStore_SetInt)->Unit(benchmark::kMicrosecond);

void BM_PreferenceStore_GetInt(benchmark::State& state) {
  TempStore temp("get");
  if (!temp.store->IsPersistent()) {
    state.SkipWithError("no file store in the temp folder");
    return;
  }
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    temp.store->SetInt(kKeys[i], static_cast<int>(i) + 1);
  }
  std::size_t key = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(temp.store->GetInt(kKeys[key], 0));
    key = (key + 1) % kKeys.size();
  }
}
BENCHMARK(BM_PreferenceStore_GetInt)->Unit(benchmark::kMicrosecond);

}  // namespace
