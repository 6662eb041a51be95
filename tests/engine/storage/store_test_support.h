/*
 * Gives each test an empty folder, the path of a database file in it, and helpers that work on
 * such files directly rather than through the store. SetUp points the global log sink at this
 * fixture's list of warnings and TearDown replaces the sink before the fixture dies, so a derived
 * fixture that overrides either must still call it. Until SetUp has run, both paths are empty.
 */
#pragma once

#include "engine/device/log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace engine::storage::testing {

namespace fs = std::filesystem;

/// A fresh folder per test under the system temp folder, removed afterwards, and the store's
/// warnings collected instead of printed.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart, and the counter does the same
    // for tests within one process.
    folder =
        fs::temp_directory_path() / ("fibchat-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids come round again, so a folder left by a crashed run could bear this name.
    fs::remove_all(folder);
    fs::create_directories(folder);
    file = folder / "prefs.sqlite";
    device::SetLogSink([this](device::Level level, std::string_view message) {
      if (level >= device::Level::Warning) {
        warnings.emplace_back(message);
      }
    });
  }

  void TearDown() override {
    device::SetLogSink({});
    // With an error code the removal doesn't throw, so a file still held open doesn't fail the
    // test.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  [[nodiscard]] static std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  /// Entries of the test folder whose name starts with `prefix`, sorted.
  [[nodiscard]] std::vector<fs::path> EntriesStartingWith(const std::string& prefix) const {
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().starts_with(prefix)) {
        found.push_back(entry.path());
      }
    }
    // Directory iteration has no specified order, so sorting lets tests compare by position.
    std::sort(found.begin(), found.end());
    return found;
  }

  /// Runs SQL on the file through a separate connection, as another program would.
  static void Exec(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The text is copied before SQLite's buffer is freed, and the connection is closed before the
    // assertion, which returns from the function on failure.
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message << "\n" << sql;
  }

  fs::path folder;
  fs::path file;
  std::vector<std::string> warnings;
};

}  // namespace engine::storage::testing
