#include "game/conversation/setting_panel.h"

#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/device/log.h"
#include "engine/device/system_language.h"
#include "game/conversation/language_item.h"
#include "game/conversation/popup.h"
#include "game/flow/prefs.h"
#include "game/flow/strings.h"

namespace game::conversation {

using engine::device::SystemLanguage;

bool SettingPanel::ShowCurrentFlag() {
  if (!langScrollContent) return false;
  const std::string_view current = engine::device::LanguageName(flow::Prefs::Lang());
  const engine::SceneObject& rows = langScrollContent->Owner();
  bool matched = false;
  // Every row is looked at: with two rows of one language the last one shows.
  for (std::size_t i = 0; i < rows.ChildCount(); ++i) {
    const auto* item = rows.Child(i).GetComponent<LanguageItem>();
    if (item == nullptr) continue;
    const bool isCurrent = item->name == current;
    if (item->mark) item->mark->SetActive(isCurrent);
    if (!isCurrent) continue;
    if (langImg && item->flag) langImg->sprite = item->flag->sprite;
    matched = true;
  }
  return matched;
}

void SettingPanel::UpdateLanguage() {
  if (!ShowCurrentFlag()) {
    const bool wasEnglish = flow::Prefs::Lang() == SystemLanguage::English;
    flow::Prefs::SetLang(SystemLanguage::English);
    if (wasEnglish || !ShowCurrentFlag()) {
      engine::device::LogError("the language list has no English row: add one to the settings");
    }
  }
  // The game's own texts follow at once; conversations at the next level.
  if (auto* strings = flow::Strings::instance.Get()) strings->Use(flow::Prefs::Lang());
}

void SettingPanel::ShowChooseLange() {
  if (!langSelector) return;
  langSelector->SetActive(!langSelector->ActiveInHierarchy());
}

void SettingPanel::HidePanel() {
  if (langSelector) langSelector->SetActive(false);
  if (auto* popup = Owner().GetComponent<Popup>()) popup->Hide();
}

void SettingPanel::OnPointerClick(engine::ui::PointerEventData& eventData) {
  // Clicks bubble up from what was hit to the nearest handler, so one on the card's empty
  // part arrives here too: only the underlay itself, the dimmed screen, closes.
  if (eventData.hit.Get() == &Owner()) HidePanel();
}

}  // namespace game::conversation
