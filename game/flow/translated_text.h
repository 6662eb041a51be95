#pragma once
// TranslatedText: keeps a label in the player's language. It holds the label's English text
// and shows its translation (Tr) when it is enabled and again in the first update after the
// language changes, which is the frame the player chose it in: a language is chosen by a tap,
// and taps are handled before the frame's updates and its drawing.
#include <string>

#include "engine/core/clone_map.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace game::flow {

class TranslatedText : public engine::Component {
 public:
  /// The label shown; the Text on this component's object when left empty.
  engine::Ref<engine::ui::Text> label;
  /// The English text, the key of the string tables.
  std::string key;
  /// Replaces "{}" in the translation (a count); empty for none.
  std::string argument;

  /// Shows `english` (with `value` for "{}") from now on, translated at once.
  void Show(std::string english, std::string value = {});

 protected:
  void OnEnable() override { Apply(); }
  void OnUpdate() override;
  void RemapRefs(const engine::CloneMap& map) override { map.Remap(label); }

 private:
  void Apply();
  int shownRevision = -1;
};

/// Makes `label` show `english` in the current language from now on, adding the TranslatedText
/// to its object the first time.
TranslatedText& ShowTranslated(engine::ui::Text& label, std::string english, std::string value = {});

}  // namespace game::flow
