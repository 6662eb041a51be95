#pragma once
// WinPanel: the level list shown after a won conversation, the entries joined by a smooth path.
#include "engine/core/component.h"

namespace game::conversation {

class WinPanel : public engine::Component {
 public:
  /// Its children carry the Round entries in level order; it carries the path's Polyline.
  engine::Ref<engine::SceneObject> rootLvl;
  engine::Ref<engine::SceneObject> winFx1;
  engine::Ref<engine::SceneObject> winFx2;
  /// The object at the end of the path, scaled by the last entry.
  engine::Ref<engine::SceneObject> velmora;

  /// Lays the smoothed path through the entries' anchored positions.
  void Initialize();
};

}  // namespace game::conversation
