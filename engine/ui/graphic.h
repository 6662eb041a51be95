#pragma once
// Graphic: the common part of everything the UI draws (images, text labels, polylines). Its
// colour is multiplied by the alpha of every CanvasGroup above it when drawn; a raycast target
// is what pointer events hit.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine::ui {

class RectTransform;

class Graphic : public Component {
 public:
  Graphic() = default;
  Graphic(const Graphic&) = default;
  ~Graphic() override = default;

  Color color = Color::White();
  /// Whether pointer events stop at this graphic.
  bool raycastTarget = true;

  [[nodiscard]] RectTransform& Rect() const;
  /// The colour's alpha times the alpha of every enclosing CanvasGroup.
  [[nodiscard]] float EffectiveAlpha() const;
};

}  // namespace engine::ui
