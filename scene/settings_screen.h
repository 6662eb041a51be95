#pragma once
// The pop-ups over the screens: the settings with their language list, and the rating prompt.
#include <string>

#include "engine/core/scene.h"
#include "engine/device/system_language.h"
#include "game/conversation/popup.h"
#include "game/conversation/setting_panel.h"

namespace scene {

/// Builds the settings pop-up (inactive) as a child of `canvas`: one row per conversation
/// language, each with its flag and the language's own name.
game::conversation::SettingPanel& BuildSettingsPopup(engine::Scene& scene, engine::SceneObject& canvas);

/// Builds the rating prompt (inactive) as a child of `canvas`; accepting it opens `storePageUrl`.
game::conversation::Popup& BuildRatePopup(engine::Scene& scene, engine::SceneObject& canvas,
                                          const std::string& storePageUrl);

/// The language's name in the language itself ("Français"); empty for a language without
/// conversations.
[[nodiscard]] std::string NativeLanguageName(engine::device::SystemLanguage language);

}  // namespace scene
