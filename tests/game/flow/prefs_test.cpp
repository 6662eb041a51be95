// Prefs over a real (in-memory) preference store.
#include <gtest/gtest.h>

#include "engine/device/system_language.h"
#include "engine/storage/preference_store.h"
#include "game/flow/prefs.h"

namespace {

using engine::device::SystemLanguage;
using game::flow::Prefs;

// Runs the static Prefs functions against an in-memory store that each test gets fresh. SetUp
// makes it the current store, which Prefs then reads and writes, while the tests also look at the
// raw keys through the fixture's own pointer. TearDown clears the current store before the
// fixture's member frees it, and drops the language override so that neither reaches the next
// test.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::storage::SetCurrentStore(store.get()); }
  void TearDown() override {
    engine::storage::SetCurrentStore(nullptr);
    engine::device::SetSystemLanguageOverride(std::nullopt);
  }
  std::unique_ptr<engine::storage::PreferenceStore> store = engine::storage::PreferenceStore::OpenInMemory();
};

TEST_F(PrefsTest, FreshInstallReadsLevelOneFollowerOneNothingWon) {
  EXPECT_EQ(Prefs::Level(), 1);
  EXPECT_EQ(Prefs::Follower(), 1);
  EXPECT_FALSE(Prefs::HasWonMiniGame());
  EXPECT_FALSE(store->HasKey("Level")) << "reading writes nothing";
}

TEST_F(PrefsTest, LangFollowsTheDeviceUntilAChoiceIsStored) {
  engine::device::SetSystemLanguageOverride(SystemLanguage::German);
  EXPECT_EQ(Prefs::Lang(), SystemLanguage::German);
  engine::device::SetSystemLanguageOverride(SystemLanguage::Japanese);
  EXPECT_EQ(Prefs::Lang(), SystemLanguage::Japanese) << "the device language is read afresh";

  Prefs::SetLang(SystemLanguage::French);
  // French is stored as the number 14. The fallback of -1 tells a missing key from a wrong value.
  EXPECT_EQ(store->GetInt("Lang", -1), 14);
  engine::device::SetSystemLanguageOverride(SystemLanguage::Korean);
  EXPECT_EQ(Prefs::Lang(), SystemLanguage::French);
}

// The key is built from the current level on each call: at level 12 the flag goes to "minigame12",
// at 13 a different key is read and found unset, and back at 12 the first flag is still there.
TEST_F(PrefsTest, MinigameFlagBelongsToTheLevelStoredAtTheMomentOfUse) {
  Prefs::SetLevel(12);
  Prefs::SetHasWonMiniGame(true);
  EXPECT_EQ(store->GetInt("minigame12", 0), 1) << "decimal level number, no padding";
  Prefs::SetLevel(13);
  EXPECT_FALSE(Prefs::HasWonMiniGame());
  Prefs::SetLevel(12);
  EXPECT_TRUE(Prefs::HasWonMiniGame());
}

TEST_F(PrefsTest, OnlyAStoredOneCountsAsWon) {
  Prefs::SetLevel(3);
  // None of these is zero, so a plain non-zero test in HasWonMiniGame would wrongly accept them.
  for (const int stored : {2, -1, 100}) {
    store->SetInt("minigame3", stored);
    EXPECT_FALSE(Prefs::HasWonMiniGame()) << stored;
  }
  store->SetInt("minigame3", 1);
  EXPECT_TRUE(Prefs::HasWonMiniGame());
}

TEST_F(PrefsTest, FollowerScoreMayGoNegative) {
  Prefs::SetFollower(5);
  // 5 - 14 gives -9, which must come back without being clamped to zero.
  Prefs::SetFollower(Prefs::Follower() - 14);
  EXPECT_EQ(Prefs::Follower(), -9);
}

TEST_F(PrefsTest, StoredLanguageOutsideTheEnumerationReadsAsUnknown) {
  // Written straight to the store, as SetLang takes only a SystemLanguage.
  store->SetInt("Lang", 99);
  EXPECT_EQ(Prefs::Lang(), SystemLanguage::Unknown);
}

}  // namespace
