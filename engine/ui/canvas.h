#pragma once
// Canvas: the root of a UI tree. The main canvas is 1080 × 1920 canvas units with its origin at
// the centre, y up; its RectTransform holds that size, and the renderer scales it to the screen.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine::ui {

class Canvas : public Component {
 public:
  static constexpr Vec2 kReferenceSize{1080.0f, 1920.0f};
  /// Canvases draw in ascending order; pointer events try the highest first.
  int sortingOrder = 0;
};

}  // namespace engine::ui
