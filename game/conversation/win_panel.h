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
  /// Set while the list is shown over a running chat to look at (the chat header's back
  /// arrow): the level being played is then the current entry, where after a win it is the
  /// level just won.
  bool browsing = false;

  /// The level the entries are drawn for: Prefs::Level, which a win has already advanced, or
  /// one more while browsing, so that either way the current entry is this value − 1.
  [[nodiscard]] int ListLevel() const;

  /// Lays the smoothed path through the entries' anchored positions.
  void Initialize();
};

}  // namespace game::conversation
