#pragma once
// The level list shown after a won conversation: 74 entries along a winding path, the win
// effects, and the control that enters the next level.
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/conversation/win_panel.h"

namespace scene {

/// Builds the level list as a child of `canvas`; each entry names its level's asset
/// ("Level1" ... "Level74"), whose English version gives the entry's contact.
game::conversation::WinPanel& BuildLevelListScreen(engine::Scene& scene, engine::SceneObject& canvas);

/// Whether the asset folder holds at least one level the game can play (an English asset that
/// the level list names and that parses). Logs nothing.
[[nodiscard]] bool HasPlayableLevel();

/// Keeps the level list's current entry in view each time the list is shown.
class LevelListScroller : public engine::Component {
 public:
  engine::Ref<engine::ui::RectTransform> content;
  engine::Ref<engine::ui::RectTransform> viewport;
  engine::Ref<engine::SceneObject> entries;

 protected:
  void OnEnable() override;
};

}  // namespace scene
