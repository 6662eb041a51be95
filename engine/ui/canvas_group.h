#pragma once
// CanvasGroup: fades and gates a whole UI subtree at once.
#include "engine/core/component.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  /// Multiplies the alpha of every graphic below it.
  float alpha = 1.0f;
  /// When false, nothing below it receives pointer events.
  bool interactable = true;
  /// When false, graphics below it are passed over by the pointer raycast.
  bool blocksRaycasts = true;
};

}  // namespace engine::ui
