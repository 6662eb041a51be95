/*
 * Turns a press on a language row into the stored language: the row's name is looked up and saved,
 * then the settings panel, if there is one, is refreshed and its list hidden.
 */
#include "game/conversation/language_item.h"

#include "engine/core/scene_object.h"
#include "engine/device/log.h"
#include "engine/device/system_language.h"
#include "game/conversation/setting_panel.h"
#include "game/flow/game_manager.h"
#include "game/flow/prefs.h"

namespace game::conversation {

void LanguageItem::Choose() {
  const auto language = engine::device::LanguageFromName(name);
  if (!language) {
    engine::device::LogWarning("language row '" + name + "' names no language; the language stays as it was");
    return;
  }
  // Stored before the panel refreshes, and kept even when there is no panel.
  flow::Prefs::SetLang(*language);
  flow::GameManager* manager = flow::GameManager::instance.Get();
  if (manager == nullptr || !manager->settingPanel) return;
  manager->settingPanel->UpdateLanguage();
  if (manager->settingPanel->langSelector) manager->settingPanel->langSelector->SetActive(false);
}

}  // namespace game::conversation
