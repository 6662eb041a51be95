#pragma once
// EventSystem: turns pointer events into calls on the UI components under the pointer, a scene
// service. The runtime hands it every pointer event of the frame, after Input has seen them.
//
// Where an event goes. The screen point is mapped onto every active root Canvas (its rectangle
// fills the screen) and the topmost raycast-target Graphic containing it is hit: canvases with
// a higher sortingOrder first, and within a canvas the graphic drawn last (later in depth-first
// sibling order). A CanvasGroup with blocksRaycasts false lets the pointer through its subtree;
// a component implementing RaycastFilter (a mask, say) may reject points for its subtree. The
// event goes to the nearest object, from the hit upwards, with an active and enabled component
// implementing the handler; nothing below a CanvasGroup with interactable false receives it.
//
// One press of one pointer, event by event (t = drag threshold in screen px):
//
//   event                 calls
//   down                  OnPointerDown on the pressed object (the nearest down handler)
//   move, |p-press| <= t  nothing (a click is still possible)
//   move, |p-press| >  t  once: OnPointerUp on the pressed object if the drag goes elsewhere,
//                         then OnBeginDrag; then OnDrag, on this and every later move, all on
//                         the object where the drag began, wherever the pointer is now
//   up                    OnPointerUp on the pressed object; OnPointerClick if no drag began
//                         and the nearest click handler under the pointer is the one under the
//                         press; OnEndDrag if a drag began
//
// Enter and exit follow the pointer with or without a press, on every object of the hovered
// chain that implements them. Pointers are tracked independently by id. A target that is
// destroyed, or found inactive at any later event, is dropped for the rest of the press: it gets
// nothing more. (One hidden and shown again between two events is not noticed; Button keeps
// its own guard for that.)
#include <map>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/input_event.h"
#include "engine/math/math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::ui {

class Canvas;

/// What a pointer handler is told. Each handler call gets its own copy, so a handler that
/// writes to it changes nothing for the next one.
struct PointerEventData {
  int pointerId = 0;
  Vec2 position{0.0f, 0.0f};         // screen px, origin bottom-left, y up
  Vec2 pressPosition{0.0f, 0.0f};    // where the current press began
  Vec2 delta{0.0f, 0.0f};            // moved since this pointer's previous event
  bool dragging = false;             // a drag began during this press
  Ref<SceneObject> hit;              // topmost graphic under the pointer at this event
  Ref<SceneObject> pointerEnter;     // deepest object of the hovered chain
  Ref<SceneObject> rawPointerPress;  // topmost graphic under the press
  Ref<SceneObject> pointerPress;     // the object that got OnPointerDown (or the click target)
  Ref<SceneObject> pointerDrag;      // the object that gets the drag events
};

// Handler interfaces: a component inherits the ones it wants to hear.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
/// Lets a component veto raycast hits on graphics of its object and everything below it.
class RaycastFilter {
 public:
  virtual ~RaycastFilter() = default;
  /// `worldPoint` is the pointer on the canvas plane, in world units (canvas units on a root canvas).
  [[nodiscard]] virtual bool IsRaycastLocationValid(Vec2 worldPoint) const = 0;
};

class EventSystem {
 public:
  static constexpr float kDefaultDragThreshold = 10.0f;  // screen px

  /// Reads the screen size from the scene's input::Input service, which must exist.
  explicit EventSystem(Scene& scene) noexcept : scene_(&scene) {}
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  /// Delivers one pointer event; key events are ignored. Not re-entrant: a handler must not
  /// feed events back in.
  void Handle(const input::InputEvent& event);

  /// The topmost raycast-target graphic's object under a screen point, or nullptr.
  [[nodiscard]] SceneObject* Raycast(Vec2 screenPosition) const;
  [[nodiscard]] bool IsPointerOverUI(Vec2 screenPosition) const { return Raycast(screenPosition) != nullptr; }
  /// A screen point on the plane of a root canvas, in world units.
  [[nodiscard]] Vec2 ScreenToCanvasPoint(const Canvas& canvas, Vec2 screenPosition) const;

  /// How far (screen px) a pointer must move from its press before a drag begins.
  [[nodiscard]] float DragThreshold() const noexcept { return dragThreshold_; }
  void SetDragThreshold(float pixels) noexcept { dragThreshold_ = pixels; }
  /// Whether a press of this pointer is under way.
  [[nodiscard]] bool IsPressed(int pointerId) const noexcept;

 private:
  struct PointerState {
    PointerEventData data;
    Ref<SceneObject> clickTarget;           // nearest click handler under the press
    std::vector<Ref<SceneObject>> hovered;  // hovered chain, deepest first
    bool pressed = false;
  };

  [[nodiscard]] std::vector<const Canvas*> CanvasesTopFirst() const;
  void Press(PointerState& state);
  void Move(PointerState& state);
  void Release(PointerState& state, bool cancelled);
  void UpdateHover(PointerState& state, SceneObject* hit);

  Scene* scene_;
  std::map<int, PointerState> pointers_;
  float dragThreshold_ = kDefaultDragThreshold;
  bool handling_ = false;
};

}  // namespace engine::ui
