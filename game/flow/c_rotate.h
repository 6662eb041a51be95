#pragma once
#include "engine/core/component.h"

namespace game::flow {

/// CRotate: keeps its object spinning about its own Z axis.
class CRotate : public engine::Component {
 public:
  /// Degrees per second of game time.
  float speed = 0.0f;

 protected:
  void OnUpdate() override;
};

}  // namespace game::flow
