#pragma once
// PointerRouter: the pointer on the world's colliders, a scene service the runtime feeds after
// the UI has seen each pointer event. A press that lands on a UI raycast target stays the UI's:
// the world hears nothing of it, its moves or its release. Any other press is the world's. The
// collider under a pointer is the topmost one containing its world point (through the main
// camera): the nearest to the camera (lowest world z), the latest made among equals.
//
// One press of one pointer, event by event (handlers.h, ColliderPointerHandler):
//
//   event / moment          calls
//   down, not on the UI     Enter on the collider under it, then Down on it
//   move                    when the collider under it changes: Exit on the old, Enter on the new
//   end of the frame's      Held on the collider the press landed on, while the press is held
//     events                (not in the frame it was released)
//   up                      Up on the collider the press landed on, wherever the pointer is;
//                           then Exit on the collider under it
//
// A collider destroyed or out of the world gets nothing more. Colliders that move under a
// pointer that does not move are noticed at its next event.
#include <map>

#include "engine/core/object.h"
#include "engine/input/input_event.h"
#include "engine/math/math.h"

namespace engine {
class Scene;
}

namespace engine::physics2d {

class Collider2D;

class PointerRouter {
 public:
  explicit PointerRouter(Scene& scene) noexcept : scene_(&scene) {}
  PointerRouter(const PointerRouter&) = delete;
  PointerRouter& operator=(const PointerRouter&) = delete;

  /// One pointer event; `pressOnUi` tells whether a down landed on the UI.
  void Handle(const input::InputEvent& event, bool pressOnUi);
  /// The held calls, once a frame after the frame's events.
  void DeliverHeld();

  /// The topmost collider at a screen point, or nullptr (no main camera, nothing there).
  [[nodiscard]] Collider2D* ColliderAt(Vec2 screenPosition) const;
  /// Whether a press of this pointer is the world's now.
  [[nodiscard]] bool WorldPress(int pointerId) const;

 private:
  struct Press {
    bool world = false;  // false: the press is the UI's
    Ref<Collider2D> pressed;
    Ref<Collider2D> over;
    Vec2 screen{0, 0};
  };

  void Hover(int pointerId, Press& press, Collider2D* now);

  Scene* scene_;
  std::map<int, Press> presses_;
};

}  // namespace engine::physics2d
