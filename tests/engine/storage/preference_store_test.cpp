/*
 * Checks the everyday contract of the preference store: integers kept by text key, a default
 * supplied by the caller, and values that last from one opening to the next. Most of the tests go
 * through the store and then reopen it or look at the file over a separate SQLite connection,
 * which can also plant values or hold a lock that the store's own calls would not. The fixture's
 * list of warnings shows whether a problem was logged. The last tests cover the process-wide
 * current store, a pointer that has to be set before use and cleared before its store goes away.
 */
#include "engine/storage/preference_store.h"

#include "tests/engine/storage/store_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <string>

namespace engine::storage::testing {
namespace {

struct KeyValue {
  std::string key;
  int value;
};

// Keys the game uses, the int32 extremes, and keys that would break SQL built by splicing text.
const std::vector<KeyValue> kSamples = {
    {"Level", 12},
    {"level", 3},  // keys are case-sensitive
    {"Follower", -250},
    {"minigame12", 1},
    {"Lang", 40},
    {"max", INT_MAX},
    {"min", INT_MIN},
    {"zero", 0},
    {"", 7},
    {"it's", 8},
    {"\"quoted\"", 9},
    {"x'); DROP TABLE prefs; --", 10},
    {"%_*?", 11},
    {"\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87", 12},  // UTF-8
};

using PreferenceStoreTest = StoreTest;

TEST_F(PreferenceStoreTest, FreshStoreGivesDefaults) {
  const auto store = PreferenceStore::Open(file);
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->File(), file);
  EXPECT_EQ(store->GetInt("Level", 1), 1);
  EXPECT_EQ(store->GetInt("Follower", -3), -3);
  // Asked after the two reads, so it also shows that reading with a default does not create the
  // key.
  EXPECT_FALSE(store->HasKey("Level"));
  EXPECT_TRUE(warnings.empty());
}

TEST_F(PreferenceStoreTest, ValuesRoundTripAndSurviveReopening) {
  {
    const auto store = PreferenceStore::Open(file);
    // All samples are written before the first is read back. If two keys were treated as one, the
    // later write would win: "Level" would give 3 instead of 12.
    for (const KeyValue& sample : kSamples) {
      store->SetInt(sample.key, sample.value);
    }
    for (const KeyValue& sample : kSamples) {
      EXPECT_TRUE(store->HasKey(sample.key)) << '"' << sample.key << '"';
      // No sample has the value -1, so a missing key cannot pass for a stored one.
      EXPECT_EQ(store->GetInt(sample.key, -1), sample.value) << '"' << sample.key << '"';
    }
  }
  const auto reopened = PreferenceStore::Open(file);
  for (const KeyValue& sample : kSamples) {
    EXPECT_EQ(reopened->GetInt(sample.key, -1), sample.value) << '"' << sample.key << '"';
  }
  EXPECT_TRUE(warnings.empty());
}

TEST_F(PreferenceStoreTest, WritingAgainReplacesAndDeleteRestoresTheDefault) {
  const auto store = PreferenceStore::Open(file);
  store->SetInt("Follower", 5);
  // Writes the same key a second time: the row has to be replaced, as a plain insert would hit the
  // key's uniqueness.
  store->SetInt("Follower", -5);
  EXPECT_EQ(store->GetInt("Follower", 1), -5);
  store->DeleteKey("Follower");
  EXPECT_FALSE(store->HasKey("Follower"));
  EXPECT_EQ(store->GetInt("Follower", 1), 1);
  store->DeleteKey("never written");  // harmless
  EXPECT_TRUE(warnings.empty());
}

TEST_F(PreferenceStoreTest, CreatesMissingFoldersAndUsesWal) {
  // Neither of the two folders exists yet, so Open has to create more than one level.
  const fs::path nested = folder / "a" / "b" / "prefs.sqlite";
  {
    const auto store = PreferenceStore::Open(nested);
    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("Level", 2);
  }
  ASSERT_TRUE(fs::is_regular_file(nested));
  // The journal mode is recorded in the file, so a second connection sees it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(nested.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  // The text belongs to the statement and is gone once that is finalized, so the comparison comes
  // first.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

TEST_F(PreferenceStoreTest, UnreadableStoredValuesGiveTheDefaultAndAreReportedOnce) {
  struct Case {
    const char* key;
    const char* sqlValue;
  };
  // The first two lie one past either end of the int32 range, and the third is the int64 maximum.
  // The last three keep their types even in an INTEGER column, because SQLite converts a value on
  // insert only when nothing is lost.
  const Case cases[] = {
      {"above", "2147483648"}, {"below", "-2147483649"}, {"huge", "9223372036854775807"},
      {"real", "1.5"},         {"text", "'abc'"},        {"blob", "x'01'"},
  };
  { (void)PreferenceStore::Open(file); }
  for (const Case& c : cases) {
    // Goes around the store, whose SetInt takes an int and so could not write these. The table is
    // already there from the Open just above.
    Exec(file, std::string("INSERT INTO prefs(key, value) VALUES('") + c.key + "', " + c.sqlValue + ")");
  }
  const auto store = PreferenceStore::Open(file);
  for (const Case& c : cases) {
    warnings.clear();
    // The row exists, so the key counts as present even though its value cannot be used.
    EXPECT_TRUE(store->HasKey(c.key)) << c.key;
    EXPECT_EQ(store->GetInt(c.key, 77), 77) << c.key;
    // The second read must give the default again without adding to the log, which is why the list
    // is cleared once per key and not between the reads.
    EXPECT_EQ(store->GetInt(c.key, 77), 77) << c.key;
    ASSERT_EQ(warnings.size(), 1U) << c.key;
    EXPECT_NE(warnings.front().find(c.key), std::string::npos) << warnings.front();
  }
  // Writing a good value over a bad one repairs the key.
  store->SetInt("text", 4);
  EXPECT_EQ(store->GetInt("text", 77), 4);
}

TEST_F(PreferenceStoreTest, WriteWhileAnotherProgramHoldsTheLockIsLoggedAndSkipped) {
  const auto store = PreferenceStore::Open(file);
  store->SetInt("Level", 1);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // Takes the write lock at once. In WAL mode readers are not blocked by it, so the store can
  // still read while its writes fail.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("Level", 2);
  // The old value shows that the failed write was not kept in memory either, where it would differ
  // from the file.
  EXPECT_EQ(store->GetInt("Level", 0), 1);
  ASSERT_EQ(warnings.size(), 1U);
  EXPECT_NE(warnings.front().find("cannot save \"Level\" = 2"), std::string::npos) << warnings.front();
  // Frees the lock, so that the write of 3 below shows the store is still usable after the
  // failure.
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  store->SetInt("Level", 3);
  EXPECT_EQ(store->GetInt("Level", 0), 3);
}

TEST_F(PreferenceStoreTest, InMemoryStoreWorksButIsNotPersistent) {
  const auto store = PreferenceStore::OpenInMemory();
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_TRUE(store->File().empty());
  store->SetInt("Level", 9);
  EXPECT_EQ(store->GetInt("Level", 1), 9);
}

TEST_F(PreferenceStoreTest, DefaultFileIsInTheDataFolder) {
  // A folder given by the caller is used as it stands, with just the file name added.
  EXPECT_EQ(PreferenceStore::DefaultFile(folder / "data"), folder / "data" / "prefs.sqlite");

  // SDL puts the user data folder under XDG_DATA_HOME; point it into the test folder.
  const char* saved = std::getenv("XDG_DATA_HOME");
  // Copied into a string because the pointer from getenv may no longer be valid once setenv
  // changes the variable.
  const std::optional<std::string> previous = saved != nullptr ? std::optional<std::string>(saved) : std::nullopt;
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  const fs::path chosen = PreferenceStore::DefaultFile(std::nullopt);
  // The environment belongs to the whole process, so the old state is put back before the checks.
  // A variable that was unset is removed again, since an empty value is not the same as none.
  if (previous) {
    setenv("XDG_DATA_HOME", previous->c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  EXPECT_EQ(chosen.filename(), "prefs.sqlite");
  EXPECT_TRUE(chosen.string().starts_with(folder.string())) << chosen;
  EXPECT_NE(chosen.string().find("fibchat"), std::string::npos) << chosen;
  // DefaultFile does more than work out a path: the folder exists by the time it returns.
  EXPECT_TRUE(fs::is_directory(chosen.parent_path())) << chosen;
}

TEST_F(PreferenceStoreTest, CurrentStoreReturnsTheStoreSet) {
  const auto store = PreferenceStore::OpenInMemory();
  SetCurrentStore(store.get());
  EXPECT_EQ(&CurrentStore(), store.get());
  // The current store is set from a raw pointer and the test still owns the object, so it is
  // cleared before the store is destroyed at the end of the scope.
  SetCurrentStore(nullptr);
}

TEST(PreferenceStoreDeathTest, CurrentStoreWithoutOneSaysHowToFixIt) {
  // In this style the child process runs the test binary again from the start instead of going on
  // from a bare fork, which is more reliable if other threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Clears whatever an earlier test may have set, so that the call below really finds no store.
  SetCurrentStore(nullptr);
  EXPECT_DEATH((void)CurrentStore(), "no preference store: the runtime opens one at start-up");
}

}  // namespace
}  // namespace engine::storage::testing
