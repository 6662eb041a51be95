#pragma once
// ColorUtils: the scene's shared colours, reached through `instance`.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace game::flow {

class ColorUtils : public engine::Component {
 public:
  /// Background of a reply option tagged as a lie.
  engine::Color colorLie;
  /// Background of a reply option tagged as the truth.
  engine::Color colorTruth;
  /// Blink colour of the unlock pattern.
  engine::Color pinkColor;

  static inline engine::Ref<ColorUtils> instance;

 protected:
  void OnLoad() override { instance = this; }
};

}  // namespace game::flow
