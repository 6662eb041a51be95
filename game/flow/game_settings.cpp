/*
 * Starts from a GameSettings holding its built-in defaults and overwrites only what the JSON
 * supplies in a usable form. LoadGameSettings fetches the text and passes it to ParseGameSettings,
 * which copies the fields one by one through Read and checks the network numbers last. Problems
 * become log warnings, and the caller gets a filled object in each case.
 */
#include "game/flow/game_settings.h"

#include <nlohmann/json.hpp>

#include "engine/assets/json_input.h"
#include "engine/assets/resources.h"
#include "engine/device/log.h"

namespace game::flow {
namespace {

using Json = nlohmann::json;

// T decides which JSON type is accepted: string, boolean, or else any number, so a plain 1 is fine
// for a double.
template <class T>
void Read(const Json& object, const char* key, T& out, const std::string& where) {
  const auto it = object.find(key);
  // An absent key leaves the default without a log line; only a value of the wrong type is
  // reported.
  if (it == object.end()) return;
  bool ok = false;
  if constexpr (std::is_same_v<T, std::string>) {
    ok = it->is_string();
  } else if constexpr (std::is_same_v<T, bool>) {
    ok = it->is_boolean();
  } else {
    ok = it->is_number();
  }
  // The type is tested before get<T>(), which throws on a mismatch.
  if (!ok) {
    engine::device::LogWarning(where + "." + key + ": " + engine::assets::DescribeJsonValue(*it) +
                               " has the wrong type; keeping the default");
    return;
  }
  out = it->get<T>();
}

}  // namespace

GameSettings ParseGameSettings(const std::string& json, const std::string& source) {
  GameSettings settings;
  const engine::assets::JsonInput input = engine::assets::ParseJsonInput(json);
  const Json& root = input.value;
  if (root.is_discarded() || !root.is_object()) {
    engine::device::LogWarning(source + ": " + (input.error.empty() ? "not a JSON object" : input.error) +
                               "; using the default settings");
    return settings;
  }
  Read(root, "storePageUrl", settings.storePageUrl, source);
  // An "ads" value that is missing or not an object is passed over silently, together with the
  // network block inside it.
  if (const auto ads = root.find("ads"); ads != root.end() && ads->is_object()) {
    const std::string where = source + ": ads";
    Read(*ads, "bannerUnit", settings.bannerUnit, where);
    Read(*ads, "interstitialUnit", settings.interstitialUnit, where);
    Read(*ads, "rewardedUnit", settings.rewardedUnit, where);
    Read(*ads, "rewardedInterstitialUnit", settings.rewardedInterstitialUnit, where);
    if (const auto net = ads->find("network"); net != ads->end() && net->is_object()) {
      Read(*net, "loadDelaySeconds", settings.network.loadDelaySeconds, where + ".network");
      Read(*net, "fillRate", settings.network.fillRate, where + ".network");
      Read(*net, "offline", settings.network.offline, where + ".network");
    }
  }
  // Negating the whole range test makes NaN fail too, since its comparisons are false. A delay of
  // 61 or -1 becomes 0.4, while 0 and 60 are kept.
  if (!(settings.network.loadDelaySeconds >= 0 && settings.network.loadDelaySeconds <= 60)) {
    engine::device::LogWarning(source + ": ads.network.loadDelaySeconds must be 0 to 60 s; using 0.4");
    settings.network.loadDelaySeconds = 0.4;
  }
  if (!(settings.network.fillRate >= 0 && settings.network.fillRate <= 1)) {
    engine::device::LogWarning(source + ": ads.network.fillRate must be 0 to 1; using 1");
    settings.network.fillRate = 1;
  }
  return settings;
}

GameSettings LoadGameSettings() {
  const auto text = engine::assets::LoadText("settings", ".json");
  if (!text.error.empty()) {
    engine::device::LogWarning(text.source + ": " + text.error + "; using the default settings");
    return {};
  }
  return ParseGameSettings(text.text, text.source);
}

}  // namespace game::flow
