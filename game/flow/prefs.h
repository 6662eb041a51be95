#pragma once
// Prefs: the typed access to everything the game remembers between sessions. Each property
// reads or writes the device's preference store at the moment of use; nothing is cached.
#include "engine/device/system_language.h"

namespace game::flow {

class Prefs {
 public:
  Prefs() = default;

  /// The level the player is on, 1-based; 1 on a fresh installation.
  [[nodiscard]] static int Level();
  static void SetLevel(int level);
  /// The conversation language; the device language until something is stored.
  [[nodiscard]] static engine::device::SystemLanguage Lang();
  static void SetLang(engine::device::SystemLanguage language);
  /// Whether the minigame of the level that Level() names has been won, skipped or paid for.
  [[nodiscard]] static bool HasWonMiniGame();
  static void SetHasWonMiniGame(bool won);
  /// The signed, unbounded follower score; 1 on a fresh installation.
  [[nodiscard]] static int Follower();
  static void SetFollower(int followers);

  /// The last level there is: winning it shows the finale, and a Level past it is turned
  /// back into 1 at the next level entry.
  static constexpr int kLastLevel = 74;

  static constexpr const char* kLevelKey = "Level";
  static constexpr const char* kLangKey = "Lang";
  static constexpr const char* kFollowerKey = "Follower";
  static constexpr const char* kRateKey = "rate";
  static constexpr const char* kMinigameKeyPrefix = "minigame";
};

}  // namespace game::flow
