/*
 * Opens preference stores on files that are damaged, foreign, locked or out of reach, and checks
 * what is left on disk and what was logged. Content that cannot serve as a store is moved aside
 * under a "prefs.sqlite.corrupt-" name, and a fresh persistent store takes its place. A locked
 * file or an impossible path is left untouched, and the session runs in memory instead. Both
 * outcomes must log one warning, while sound files open without any. The tests share the fixture's
 * folder, file path and list of warnings, and close a store before they reopen or overwrite its
 * file.
 */
#include "engine/storage/preference_store.h"

#include "tests/engine/storage/store_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>

namespace engine::storage::testing {
namespace {

using PreferenceStoreRecoveryTest = StoreTest;

// What a player might find after a crash, a bad copy or another program writing over the file.
std::string Garbage(std::size_t size) {
  // The bytes follow a fixed formula, 7, 138, 18 and so on, so a moved file can be compared
  // exactly with what was written. The first byte is 7, so the data cannot pass for the header of
  // an SQLite file.
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<char>((i * 131 + 7) % 251);
  }
  return bytes;
}

TEST_F(PreferenceStoreRecoveryTest, GarbageFileIsMovedAsideWithItsSiblingsAndAFreshStoreStarts) {
  const std::string garbage = Garbage(5000);
  // Dropping the first three bytes makes the WAL's content start differently from the main file's,
  // so a mix-up between the two would show in the comparison.
  const std::string walGarbage = Garbage(700).substr(3);
  WriteBytes(file, garbage);
  WriteBytes(fs::path(file.string() + "-wal"), walGarbage);

  {
    // The block closes this store before the file is opened again further down, so the value 4 has
    // to come from disk.
    const auto store = PreferenceStore::Open(file);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_EQ(store->GetInt("Level", 1), 1);
    store->SetInt("Level", 4);
  }

  // Asserted rather than expected, because front() on an empty list is undefined.
  ASSERT_EQ(warnings.size(), 1U);
  EXPECT_NE(warnings.front().find(file.string()), std::string::npos) << warnings.front();
  EXPECT_NE(warnings.front().find("not a database"), std::string::npos) << warnings.front();

  // Sorted, the moved file comes first and its siblings (WAL, and the shared memory the failed
  // open made) follow under the same name.
  const std::vector<fs::path> aside = EntriesStartingWith("prefs.sqlite.corrupt-");
  // The file and its WAL must both be there. The shared-memory file may or may not be, so the
  // count has a lower bound and the loop below rejects any other name.
  ASSERT_GE(aside.size(), 2U);
  const fs::path movedFile = aside.front();
  EXPECT_EQ(ReadBytes(movedFile), garbage);
  EXPECT_EQ(ReadBytes(movedFile.string() + "-wal"), walGarbage);
  for (const fs::path& entry : aside) {
    EXPECT_TRUE(entry == movedFile || entry.string() == movedFile.string() + "-wal" ||
                entry.string() == movedFile.string() + "-shm")
        << entry;
  }
  // The log line has to name the new place too, or the moved data would be hard to find.
  EXPECT_NE(warnings.front().find(movedFile.string()), std::string::npos) << warnings.front();

  // The fresh store is an ordinary one from now on.
  warnings.clear();
  const auto reopened = PreferenceStore::Open(file);
  // The value survived and no new warning came, so the replacement is not itself taken for a
  // damaged file.
  EXPECT_EQ(reopened->GetInt("Level", 1), 4);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(PreferenceStoreRecoveryTest, SecondCorruptFileInTheSameSecondGetsItsOwnName) {
  WriteBytes(file, "first");
  (void)PreferenceStore::Open(file);
  // The store returned by the first Open is discarded and closed at once, so this overwrites the
  // fresh file left in place of the first bad one.
  WriteBytes(file, "second");
  (void)PreferenceStore::Open(file);

  const std::vector<fs::path> aside = EntriesStartingWith("prefs.sqlite.corrupt-");
  // Two entries mean that the second move did not reuse the first name. On POSIX a rename onto an
  // existing file replaces it, and the first content would be lost.
  ASSERT_EQ(aside.size(), 2U);
  std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
  // The names need not sort in the order the files were moved, so the contents are sorted before
  // they are compared.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PreferenceStoreRecoveryTest, DamagedOrForeignFilesAreReplaced) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> prepare;
    const char* reason;  // expected in the log line
  };
  const Case cases[] = {
      {"garbage", [](const fs::path& path) { WriteBytes(path, Garbage(100)); }, "not a database"},
      {"a folder", [](const fs::path& path) { fs::create_directories(path / "inside"); }, "not a regular file"},
      {"value is text",
       [](const fs::path& path) {
         // A valid database whose value column has the wrong declared type. The file opens without
         // trouble, so the table's layout has to be checked as well.
         Exec(path, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES('Level', 'x')");
       },
       "wrong shape"},
      {"no primary key", [](const fs::path& path) { Exec(path, "CREATE TABLE prefs(key TEXT, value INTEGER)"); },
       "wrong shape"},
      {"extra column",
       [](const fs::path& path) { Exec(path, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER, note TEXT)"); },
       "wrong shape"},
      {"a view",
       [](const fs::path& path) {
         // The view has the expected column names, so a check of the columns by name would accept
         // it, yet SQLite views cannot be written to directly.
         Exec(path, "CREATE TABLE t(a); CREATE VIEW prefs AS SELECT a AS key, a AS value FROM t");
       },
       "not a table"},
      {"damaged pages",
       [](const fs::path& path) {
         // The layout here is correct, so neither the header nor the shape check can catch this
         // case; only the page contents are bad.
         Exec(path, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID");
         // A single transaction, since 2000 separate commits would each have to reach the disk.
         std::string many = "BEGIN;";
         for (int i = 0; i < 2000; ++i) {
           many += "INSERT INTO prefs VALUES('key" + std::to_string(i) + "', " + std::to_string(i) + ");";
         }
         Exec(path, many + "COMMIT;");
         std::string bytes = ReadBytes(path);
         // The overwrite covers bytes 4096 to 12287, so the file must be longer than 12288 for the
         // damage to lie inside it and leave its size unchanged.
         ASSERT_GT(bytes.size(), 3 * 4096U);
         // The first 4096 bytes, with the file header and the schema, stay intact. SQLite still
         // recognises the database and its table, and the damage shows only when the pages
         // themselves are checked.
         bytes.replace(4096, 2 * 4096, std::string(2 * 4096, '\xA5'));
         WriteBytes(path, bytes);
       },
       "integrity check failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also clears the files moved aside by the case before, so that the count of one at the end
    // belongs to this case alone.
    fs::remove_all(folder);
    fs::create_directories(folder);
    warnings.clear();
    c.prepare(file);

    const auto store = PreferenceStore::Open(file);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_FALSE(store->HasKey("Level"));
    store->SetInt("Level", 6);
    EXPECT_EQ(store->GetInt("Level", 1), 6);

    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_NE(warnings.front().find(file.string()), std::string::npos) << warnings.front();
    EXPECT_NE(warnings.front().find(c.reason), std::string::npos) << warnings.front();
    EXPECT_EQ(EntriesStartingWith("prefs.sqlite.corrupt-").size(), 1U);
  }
}

TEST_F(PreferenceStoreRecoveryTest, SoundFilesKeepTheirValues) {
  struct Case {
    const char* name;
    const char* sql;
  };
  // The second table differs from the first in the case of its types, in having no NOT NULL and no
  // WITHOUT ROWID, and in having a neighbour. None of that may be taken for damage.
  const Case cases[] = {
      // Written by an older run, or by a tool, in the default rollback journal.
      {"plain table",
       "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
       "INSERT INTO prefs VALUES('Level', 30)"},
      {"lower-case types and other tables",
       "CREATE TABLE notes(x); CREATE TABLE prefs(key text primary key, value integer);"
       "INSERT INTO prefs VALUES('Level', 30)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    warnings.clear();
    Exec(file, c.sql);

    const auto store = PreferenceStore::Open(file);
    // 30 differs from the default of 1, so a store that had quietly started afresh would fail
    // here.
    EXPECT_EQ(store->GetInt("Level", 1), 30);
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(EntriesStartingWith("prefs.sqlite.corrupt-").empty());
  }
}

TEST_F(PreferenceStoreRecoveryTest, LockedSoundFileIsLeftAloneAndTheSessionRunsInMemory) {
  {
    const auto store = PreferenceStore::Open(file);
    store->SetInt("Level", 20);
  }
  // Another program holds the file exclusively for as long as this test runs.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // In exclusive locking mode SQLite keeps its file locks after the COMMIT, until the connection
  // closes or leaves the mode. The empty transaction is there to take them.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr),
            SQLITE_OK);

  const auto store = PreferenceStore::Open(file);
  EXPECT_FALSE(store->IsPersistent());
  // The store still reports the path it was asked for, though its values live in memory.
  EXPECT_EQ(store->File(), file);
  EXPECT_EQ(warnings.size(), 1U);
  EXPECT_TRUE(EntriesStartingWith("prefs.sqlite.corrupt-").empty());
  // Releases the lock, and must come before the next Open. The store above can stay alive, as it
  // runs in memory.
  sqlite3_close(other);

  const auto later = PreferenceStore::Open(file);
  EXPECT_TRUE(later->IsPersistent());
  // The value from before the lock is still there, so the session in memory did not replace or
  // empty the file.
  EXPECT_EQ(later->GetInt("Level", 1), 20);
}

TEST_F(PreferenceStoreRecoveryTest, UnwritableFolderFallsBackToMemory) {
  // Tests run as root, where permissions block nothing; a file where a folder should be does.
  const fs::path blocker = folder / "blocker";
  WriteBytes(blocker, "not a folder");
  // The parent of this path is a regular file, so the folder cannot be created whatever the
  // permissions.
  const fs::path target = blocker / "prefs.sqlite";

  const auto store = PreferenceStore::Open(target);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_EQ(store->File(), target);
  store->SetInt("Level", 3);
  EXPECT_EQ(store->GetInt("Level", 1), 3);

  ASSERT_EQ(warnings.size(), 1U);
  EXPECT_NE(warnings.front().find(target.string()), std::string::npos) << warnings.front();
  EXPECT_NE(warnings.front().find("memory"), std::string::npos) << warnings.front();
  // The blocker must keep its content and its place: moving things aside applies to the store's
  // own path, not to what stands in the way of it.
  EXPECT_EQ(ReadBytes(blocker), "not a folder");
}

}  // namespace
}  // namespace engine::storage::testing
