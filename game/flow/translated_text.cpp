/*
 * Keeps a label's English key and argument so the text can be translated again later. Show stores
 * both and applies them at once; OnUpdate applies them again when the Strings revision differs
 * from the one last shown.
 */
#include "game/flow/translated_text.h"

#include <utility>

#include "engine/core/scene_object.h"
#include "game/flow/strings.h"

namespace game::flow {

void TranslatedText::Show(std::string english, std::string value) {
  key = std::move(english);
  argument = std::move(value);
  Apply();
}

void TranslatedText::OnUpdate() {
  const Strings* strings = Strings::instance.Get();
  if (strings != nullptr && strings->Revision() != shownRevision) Apply();
}

void TranslatedText::Apply() {
  if (!label) label = Owner().GetComponent<engine::ui::Text>();
  if (!label) return;
  label->text = Tr(key, argument);
  const Strings* strings = Strings::instance.Get();
  // With no Strings the mark is -1, which no revision equals as they count up from 0, so the label
  // is translated once Strings exists.
  shownRevision = strings != nullptr ? strings->Revision() : -1;
}

TranslatedText& ShowTranslated(engine::ui::Text& label, std::string english, std::string value) {
  auto* translated = label.Owner().GetComponent<TranslatedText>();
  if (translated == nullptr) {
    translated = &label.Owner().AddComponent<TranslatedText>();
    translated->label = &label;
  }
  translated->Show(std::move(english), std::move(value));
  return *translated;
}

}  // namespace game::flow
