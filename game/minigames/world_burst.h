#pragma once
// A burst effect in the world over a widget of the main canvas, as Guess the app and Turn off the
// alarm play one for each right tap:
//
//   1. the widget's screen point: GameManager::RectTransformPointToScreenPoint(widget)
//   2. the world point there: the main camera's ScreenToWorldPoint at depth 0
//   3. a clone of the effect's template at the root of the scene, placed at that point with no
//      rotation and a uniform `scale`
//   4. the clone destroyed `lifetime` seconds of game time later
//
// The clone belongs to the scene, not to the minigame: hiding the minigame (a win, a level
// entry) leaves it to play out and vanish on time.
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace game::minigames {

/// The clone, or nullptr when the scene has no main camera or no game manager.
engine::SceneObject* BurstOver(engine::ui::RectTransform& widget, const engine::SceneObject& fxTemplate, float scale,
                               double lifetime);

}  // namespace game::minigames
