#pragma once
// PracticeMenu: the list of every minigame in the scene, reached from the settings. Picking one
// plays it outside the level loop, as a practice run (minigame_run.h) that writes nothing to the
// saved progress; a bar over the minigame leads back to the list, and the run ends in a small
// result with "Again" and "Back". The list's own back control returns to the current level.
//
//   Show            every screen hidden, the list shown
//   Play(name)      every screen hidden, the minigame's Play as a practice run, the bar on top
//   ShowResult(won) the result card over the (hidden) minigame
//   Again           Play of the same minigame once more
//   Back            the list again (from the result or the bar)
//   Close           the list hidden, the current level entered again
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/text.h"

namespace game::minigames {

class PracticeMenu : public engine::Component {
 public:
  static inline engine::Ref<PracticeMenu> instance;

  /// The result card (hidden until a practice run ends) and its title.
  engine::Ref<engine::SceneObject> resultPanel;
  engine::Ref<engine::ui::Text> resultTitle;
  engine::Ref<engine::ui::Text> resultMessage;
  /// Shown over a minigame while it runs in practice.
  engine::Ref<engine::SceneObject> practiceBar;
  /// The list's rows, each with the name of the minigame it plays; a row whose minigame is not
  /// in the scene (or could not load) is hidden.
  struct Entry {
    std::string name;
    engine::Ref<engine::SceneObject> row;
  };
  std::vector<Entry> entries;

  void Show();
  /// Plays the minigame `name` (the class name without "Minigame_", any letter case); false
  /// when the scene has no such minigame.
  bool Play(std::string_view name);
  void ShowResult(bool won);
  void Again();
  void Back() { Show(); }
  void Close();

 protected:
  void OnLoad() override { instance = this; }

 private:
  std::string lastPlayed_;
};

}  // namespace game::minigames
