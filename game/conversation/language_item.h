#pragma once
// LanguageItem: one row of the settings' language list; its control makes the row's language
// the conversation language.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/image.h"

namespace game::conversation {

class LanguageItem : public engine::Component {
 public:
  /// The language's member name in the system-language enumeration, exactly ("English").
  std::string name;
  /// The row's flag; the settings show its picture while the row's language is current.
  engine::Ref<engine::ui::Image> flag;
  /// Marks the row as the current language: shown while it is, hidden otherwise.
  engine::Ref<engine::SceneObject> mark;

  /// Stores the row's language, updates the settings' flag and closes the list. A name that is
  /// no language stores nothing.
  void Choose();
};

}  // namespace game::conversation
