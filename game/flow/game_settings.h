#pragma once
// GameSettings: what the game reads from assets/settings.json: the ad unit identifiers, the
// local ad network's behaviour and the store page address. None of it is secret. A missing or
// broken file, or a missing or mistyped field, keeps the default and is logged with its place.
#include <string>

namespace game::flow {

struct AdNetworkSettings {
  double loadDelaySeconds = 0.4;
  double fillRate = 1.0;
  bool offline = false;
};

struct GameSettings {
  std::string bannerUnit = "fibchat-banner-main";
  std::string interstitialUnit = "test-interstitial";
  std::string rewardedUnit = "fibchat-rewarded-main";
  std::string rewardedInterstitialUnit = "test-rewarded-interstitial";
  AdNetworkSettings network;
  std::string storePageUrl = "https://fibchat.invalid/store";
};

/// Parses settings JSON; `source` names it in log lines.
[[nodiscard]] GameSettings ParseGameSettings(const std::string& json, const std::string& source);
/// Reads the "settings" asset (settings.json in the asset folder).
[[nodiscard]] GameSettings LoadGameSettings();

}  // namespace game::flow
