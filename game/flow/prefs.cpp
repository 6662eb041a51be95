/*
 * Each accessor goes straight to the current preference store and supplies its own fallback for a
 * key not yet stored. The minigame flag differs from the rest in that its key is built from the
 * stored level at the moment of the call.
 */
#include "game/flow/prefs.h"

#include <string>

#include "engine/storage/preference_store.h"

namespace game::flow {
namespace {

engine::storage::PreferenceStore& Store() { return engine::storage::CurrentStore(); }

// At level 5 the key is "minigame5", so the flag must be set before the level moves on, or it
// lands on another level.
std::string MinigameKey() { return std::string(Prefs::kMinigameKeyPrefix) + std::to_string(Prefs::Level()); }

}  // namespace

int Prefs::Level() { return Store().GetInt(kLevelKey, 1); }

void Prefs::SetLevel(int level) { Store().SetInt(kLevelKey, level); }

engine::device::SystemLanguage Prefs::Lang() {
  // The device language is read afresh each time, so it is followed until a choice is stored.
  if (!Store().HasKey(kLangKey)) return engine::device::DetectSystemLanguage();
  const int stored = Store().GetInt(kLangKey, static_cast<int>(engine::device::SystemLanguage::Unknown));
  // A stored number that matches no language gives Unknown, not the device language.
  return engine::device::LanguageFromValue(stored).value_or(engine::device::SystemLanguage::Unknown);
}

void Prefs::SetLang(engine::device::SystemLanguage language) { Store().SetInt(kLangKey, static_cast<int>(language)); }

bool Prefs::HasWonMiniGame() { return Store().GetInt(MinigameKey(), 0) == 1; }

void Prefs::SetHasWonMiniGame(bool won) { Store().SetInt(MinigameKey(), won ? 1 : 0); }

int Prefs::Follower() { return Store().GetInt(kFollowerKey, 1); }

void Prefs::SetFollower(int followers) { Store().SetInt(kFollowerKey, followers); }

}  // namespace game::flow
