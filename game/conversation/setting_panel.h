#pragma once
// SettingPanel: the settings pop-up (it shares its object with a Popup). It shows the flag of
// the conversation language and opens the list of languages to choose from; at start-up it
// makes sure the stored language is one the list offers, falling back to English. The list
// marks the current language's row, and a tap on the dimmed screen around the card closes the
// pop-up (a tap on the card itself does not).
#include "engine/core/component.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace game::conversation {

class SettingPanel : public engine::Component, public engine::ui::PointerClickHandler {
 public:
  /// The language list, shown and hidden as a whole.
  engine::Ref<engine::SceneObject> langSelector;
  /// Parent of the language rows: one LanguageItem per direct child. One of them is English.
  engine::Ref<engine::Transform> langScrollContent;
  /// Shows the flag of the current language.
  engine::Ref<engine::ui::Image> langImg;

  /// Shows the current language's flag; a language without a row is replaced by English.
  void UpdateLanguage();
  /// Opens the language list, or closes it when it is open.
  void ShowChooseLange();
  /// Closes the list and the pop-up.
  void HidePanel();

  /// A click that reaches the pop-up's own object: one on the underlay closes the pop-up; one
  /// on the card, which has no control of its own there, does nothing.
  void OnPointerClick(engine::ui::PointerEventData& eventData) override;

 private:
  /// Shows the flag of the row of the current language and marks that row (only it); false
  /// when no row has it.
  bool ShowCurrentFlag();
};

}  // namespace game::conversation
