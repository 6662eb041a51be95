#pragma once
// Round: one entry of the level list; the entry at sibling position k is level k + 1. It
// refreshes itself each time the list is shown.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/device/system_language.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/conversation/level.h"

namespace game::conversation {

class Round : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> nrTxt;
  engine::Ref<engine::ui::Text> nameTxt;
  /// This entry's level number (computed).
  int nr = 0;
  engine::Ref<engine::SceneObject> done;
  /// Show the contact's picture and label while the level is still ahead.
  bool showAvatar = false;
  /// The level's English asset: its name selects the asset in every language, its otherPhoto
  /// the entry's picture. Read through `loadLevel` the first time it is asked for.
  [[nodiscard]] const std::shared_ptr<const Level>& GetLevel();
  std::shared_ptr<const Level> level;
  std::function<std::shared_ptr<const Level>()> loadLevel;
  engine::Ref<engine::ui::Image> avatar;

  void UpdateRound();

 protected:
  void OnEnable() override { UpdateRound(); }
  void RemapRefs(const engine::CloneMap& map) override {
    map.Remap(nrTxt);
    map.Remap(nameTxt);
    map.Remap(done);
    map.Remap(avatar);
  }

 private:
  /// The contact's name as the level's conversation in `language` writes it (the English
  /// asset's when the level has none in that language, or one whose pictures are out of the
  /// chat's `characterCount`), read once per language.
  const std::string& ContactName(engine::device::SystemLanguage language, int characterCount);

  engine::tween::TweenSequence sequence;
  std::optional<engine::device::SystemLanguage> nameLanguage_;
  std::string contactName_;
};

}  // namespace game::conversation
