/*
 * Describes the game at the moment of the call as one JSON object and writes it to a file.
 * DumpState collects the parts: the clock, the stored progress, the names of active objects, the
 * chat panel and the running minigame. A progress store must be current when it is called, as
 * RunGame arranges before it builds the scene. If the game manager or its chat panel is missing,
 * the panel's keys are still written with empty values, so a reader can count on finding them.
 */
#include "app/state_dump.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/device/log.h"
#include "engine/device/system_language.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/conversation/game_play_panel.h"
#include "game/conversation/message_item.h"
#include "game/flow/game_manager.h"
#include "game/flow/prefs.h"
#include "game/minigames/minigame_report.h"

namespace app {
namespace {

using Json = nlohmann::json;
using game::flow::Prefs;

// The last level whose minigame flag PrefsJson looks up; a flag stored for level 75 would not show
// in the dump.
constexpr int kLevels = 74;

// Clamps each channel, scales it to 0..255 and rounds to the nearest: 0.4 gives 102, written 66,
// and 0.5 gives 128, written 80. The clamp keeps every channel to two digits, so '#', eight digits
// and the closing zero fill the ten characters exactly.
std::string Hex(const engine::Color& c) {
  const auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return text;
}

// Looks at direct children only. A null parent gives an empty array, not a JSON null.
Json ActiveChildren(const engine::SceneObject* parent) {
  Json names = Json::array();
  if (parent == nullptr) return names;
  for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
    if (parent->Child(i).ActiveSelf()) names.push_back(parent->Child(i).name);
  }
  return names;
}

Json PrefsJson() {
  auto& store = engine::storage::CurrentStore();
  Json prefs = Json::object();
  for (const char* key : {Prefs::kLevelKey, Prefs::kFollowerKey, Prefs::kLangKey, Prefs::kRateKey}) {
    // A key that was never stored is left out, so a reader can tell it from a stored 0.
    if (store.HasKey(key)) prefs[key] = store.GetInt(key, 0);
  }
  for (int level = 1; level <= kLevels; ++level) {
    const std::string key = std::string(Prefs::kMinigameKeyPrefix) + std::to_string(level);
    if (store.HasKey(key)) prefs[key] = store.GetInt(key, 0);
  }
  return prefs;
}

// Sets "chat", "options", "conversation", "objective" and "typing" in `out`. DumpState writes the
// same five keys itself when there is no panel, so a key added here belongs there too.
void ChatJson(const game::conversation::GamePlayPanel& panel, Json& out) {
  Json chat = Json::array();
  if (panel.contentChatRt) {
    const engine::SceneObject& content = panel.contentChatRt->Owner();
    for (std::size_t i = 0; i < content.ChildCount(); ++i) {
      const engine::SceneObject& bubble = content.Child(i);
      const auto* item = bubble.GetComponent<game::conversation::MessageItem>();
      if (item == nullptr || !bubble.ActiveSelf()) continue;
      // The sender is told by the object's name alone: a bubble is the player's when it is named
      // like the player's template. Renaming bubbles, or giving both templates one name, would
      // break this.
      const bool mine = panel.msgTemplateMe && bubble.name == panel.msgTemplateMe->name;
      chat.push_back({{"sender", mine ? "me" : "other"}, {"text", item->msgTmp ? item->msgTmp->text : ""}});
    }
  }
  out["chat"] = std::move(chat);

  Json options = Json::array();
  const std::pair<const engine::Ref<engine::SceneObject>*, const engine::Ref<engine::ui::Text>*> controls[] = {
      {&panel.option1, &panel.option1Tmp}, {&panel.option2, &panel.option2Tmp}};
  for (const auto& [control, label] : controls) {
    engine::SceneObject* object = control->Get();
    // A hidden option is skipped, so an entry's place in the array is not its option number: with
    // only option2 up, it comes first.
    if (object == nullptr || !object->ActiveInHierarchy()) continue;
    const auto* bg = object->GetComponent<engine::ui::Image>();
    // The cast gives null for an object whose transform is not a RectTransform, and "rect" is then
    // a JSON null.
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(&object->GetTransform());
    options.push_back({{"text", *label ? (*label)->text : ""},
                       {"color", bg != nullptr ? Hex(bg->color) : ""},
                       {"rect", rect != nullptr ? game::minigames::RectJson(*rect) : Json()}});
  }
  out["options"] = std::move(options);
  // Which asset plays, and in which language: English stands in for a level the chosen
  // language has no asset for ("fallback").
  if (const game::conversation::Level* level = panel.CurrentLevel()) {
    const auto language = panel.LevelLanguage();
    out["conversation"] = {{"asset", level->name},
                           {"language", engine::device::LanguageName(language)},
                           {"fallback", language != Prefs::Lang()}};
  } else {
    out["conversation"] = nullptr;
  }
  out["objective"] = panel.objective && panel.objective->ActiveInHierarchy();
  out["typing"] = panel.typing && panel.typing->ActiveInHierarchy();
}

}  // namespace

// Only the time is read from `scene`; the rest comes from GameManager::instance, the current store
// and the minigame report.
Json DumpState(engine::Scene& scene) {
  Json state = Json::object();
  state["time"] = scene.GetClock().Time();
  state["prefs"] = PrefsJson();
  const game::flow::GameManager* manager = game::flow::GameManager::instance.Get();
  state["canvas"] = ActiveChildren(manager && manager->mainCanvasRt ? &manager->mainCanvasRt->Owner() : nullptr);
  state["sceneObjects"] =
      ActiveChildren(manager && manager->scenceObjectsTr ? &manager->scenceObjectsTr->Owner() : nullptr);
  if (manager != nullptr && manager->gamePlayPanel) {
    ChatJson(*manager->gamePlayPanel, state);
  } else {
    state["chat"] = Json::array();
    state["options"] = Json::array();
    state["conversation"] = nullptr;
    state["objective"] = false;
    state["typing"] = false;
  }
  state["minigame"] = game::minigames::DescribeRunningMinigame();
  return state;
}

bool WriteStateDump(engine::Scene& scene, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // If the file did not open, the stream has already failed and this writes nothing, so the one
  // check below covers opening as well as writing. Opening empties an existing file before the new
  // state is written.
  out << DumpState(scene).dump(2) << '\n';
  if (!out) {
    engine::device::LogError("dump " + file.string() + ": cannot be written");
    return false;
  }
  return true;
}

}  // namespace app
