#pragma once
// ColliderDebugView: draws every collider's outline over the world, for developers: static
// scenery green, kinematic bodies blue, dynamic bodies orange (grey while asleep), triggers
// magenta. Hidden until `visible` is set (the game's --physics-debug flag) or F3 is pressed.
#include "engine/input/key.h"
#include "engine/render/world_drawable.h"

namespace engine::physics2d {

class ColliderDebugView : public render::WorldDrawable {
 public:
  static constexpr input::Key kToggleKey = input::Key::F3;
  /// Outline width in screen px.
  static constexpr float kLineWidth = 3;

  ColliderDebugView() { sortingOrder = 1 << 20; }
  bool visible = false;

  void DrawWorld(const render::WorldDrawContext& context) const override;

 protected:
  void OnUpdate() override;
};

}  // namespace engine::physics2d
