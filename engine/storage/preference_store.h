#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace engine::storage {

/// The game's persistent key-value store: 32-bit signed integers by text key, kept in one SQLite
/// file (WAL journal, synchronous NORMAL). Every read and write goes straight to the file; there
/// is no cache. Main thread only: the prepared statements are shared.
///
/// Bad data never stops the game: a file that is not a sound store is moved aside and replaced by
/// a fresh one, and when no file can be made at all the store lives in memory for the session.
class PreferenceStore {
 public:
  /// Opens (or creates, with its folders) the store at `file`. Never returns nullptr: when the
  /// file cannot be used the result is a fresh or in-memory store, and the log says why.
  [[nodiscard]] static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);

  /// A store that keeps nothing beyond its own lifetime (IsPersistent() is false).
  [[nodiscard]] static std::unique_ptr<PreferenceStore> OpenInMemory();

  /// `dataDir`/prefs.sqlite when given, else the user's data folder from SDL_GetPrefPath, else
  /// the current directory.
  [[nodiscard]] static std::filesystem::path DefaultFile(std::optional<std::filesystem::path> dataDir);

  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;
  ~PreferenceStore();

  /// The stored value, or `defaultValue` when the key is absent or its stored value is not an
  /// integer in int32 range (logged) or the read fails (logged).
  [[nodiscard]] int GetInt(std::string_view key, int defaultValue) const;
  /// Inserts or replaces. A failed write (disk full, file locked) is logged, never thrown.
  void SetInt(std::string_view key, int value);
  /// True when the key holds any value, readable or not.
  [[nodiscard]] bool HasKey(std::string_view key) const;
  /// For tests and tools; the game itself never deletes a key.
  void DeleteKey(std::string_view key);

  /// False for the in-memory fallback: what is written is gone when the game quits.
  [[nodiscard]] bool IsPersistent() const noexcept;
  /// The file asked for at Open (empty for OpenInMemory). For a store that fell back to memory
  /// it names the file that could not be used; nothing is written there.
  [[nodiscard]] const std::filesystem::path& File() const noexcept;

 private:
  struct Impl;
  explicit PreferenceStore(std::unique_ptr<Impl> state) noexcept;

  std::unique_ptr<Impl> impl;
};

/// Makes `store` what CurrentStore() returns (nullptr clears it). The caller keeps ownership and
/// must clear it before the store is destroyed.
void SetCurrentStore(PreferenceStore* store) noexcept;

/// The store the game's progress reads and writes. Aborts with a message when none is set.
[[nodiscard]] PreferenceStore& CurrentStore();

}  // namespace engine::storage
