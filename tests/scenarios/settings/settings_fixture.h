#pragma once
// Helpers that reach the settings pop-up, its language list and the rating prompt of the whole
// game scene, and press their controls where a player would.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/device/system_language.h"
#include "engine/ui/rect_transform.h"
#include "game/conversation/language_item.h"
#include "game/conversation/popup.h"
#include "game/conversation/setting_panel.h"
#include "game/flow/game_manager.h"
#include "tests/support/test_game.h"

namespace settingstest {

using engine::device::SystemLanguage;

/// Makes the device report `language` for as long as it lives.
class DeviceLanguage {
 public:
  explicit DeviceLanguage(SystemLanguage language) { engine::device::SetSystemLanguageOverride(language); }
  DeviceLanguage(const DeviceLanguage&) = delete;
  DeviceLanguage& operator=(const DeviceLanguage&) = delete;
  ~DeviceLanguage() { engine::device::SetSystemLanguageOverride(std::nullopt); }
};

inline game::flow::GameManager& Manager() { return *game::flow::GameManager::instance; }
inline game::conversation::SettingPanel& Panel() { return *Manager().settingPanel; }
inline game::conversation::Popup& SettingsPopup() { return *Panel().Owner().GetComponent<game::conversation::Popup>(); }
inline bool ListOpen() { return Panel().langSelector->ActiveInHierarchy(); }

/// The centre of an object's rectangle, in main-canvas units.
inline engine::Vec2 Centre(const engine::SceneObject& object) {
  const auto corners = static_cast<const engine::ui::RectTransform&>(object.GetTransform()).WorldCorners();
  return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

inline void TapObject(support::TestGame& game, const engine::SceneObject& object) {
  game.Tap(game.CanvasToScreen(Centre(object)));
}
inline void TapPath(support::TestGame& game, std::string_view path) {
  if (const auto* object = game.Get(path)) TapObject(game, *object);
}

/// The gear of the chat header, then the pop-up's tweens.
inline void OpenSettings(support::TestGame& game) {
  TapPath(game, "Canvas/GamePlayPanel/Header/SettingsButton");
  game.StepSeconds(0.5);
}

/// The row of `language` in the list.
inline engine::SceneObject* Row(SystemLanguage language) {
  return Panel().langScrollContent->Owner().Find(engine::device::LanguageName(language));
}

/// The rectangle of an object in main-canvas units: {min, max}.
struct CanvasRect {
  engine::Vec2 min;
  engine::Vec2 max;
};
inline CanvasRect RectOf(const engine::SceneObject& object) {
  const auto corners = static_cast<const engine::ui::RectTransform&>(object.GetTransform()).WorldCorners();
  return {{corners[0].x, corners[0].y}, {corners[2].x, corners[2].y}};
}

/// Opens the list if needed and drags it until the row of `language` is in view; the row.
inline engine::SceneObject* ScrollToRow(support::TestGame& game, SystemLanguage language) {
  if (!ListOpen()) TapPath(game, "Canvas/SettingsPopup/Content/Card/LanguageButton");
  engine::SceneObject* row = Row(language);
  EXPECT_NE(row, nullptr) << engine::device::LanguageName(language) << " has no row";
  if (row == nullptr) return nullptr;
  const float bottom = RectOf(*Panel().langScrollContent->Owner().Parent()).min.y;
  for (int drags = 0; RectOf(*row).min.y < bottom && drags < 10; ++drags) {
    const engine::Vec2 path[] = {game.CanvasToScreen({0, bottom + 80}), game.CanvasToScreen({0, bottom + 140}),
                                 game.CanvasToScreen({0, bottom + 200}), game.CanvasToScreen({0, bottom + 260})};
    game.Drag(path);
  }
  return row;
}

/// Opens the list if needed, drags it until the row of `language` is in view and taps the row.
inline void ChooseLanguage(support::TestGame& game, SystemLanguage language) {
  engine::SceneObject* row = ScrollToRow(game, language);
  ASSERT_NE(row, nullptr);
  TapObject(game, *row);
}

}  // namespace settingstest
