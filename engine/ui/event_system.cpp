#include "engine/ui/event_system.h"

#include <algorithm>
#include <cassert>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

/// The object, or nullptr once it is destroyed or inactive; a dropped target stays dropped.
SceneObject* Live(Ref<SceneObject>& ref) noexcept {
  SceneObject* o = ref.Get();
  if (o != nullptr && !o->ActiveInHierarchy()) {
    ref = nullptr;
    return nullptr;
  }
  return o;
}

template <class... Handlers>
bool HasHandler(const SceneObject& o) {
  for (const auto& c : o.Components()) {
    if (c->IsActiveAndEnabled() && ((dynamic_cast<Handlers*>(c.get()) != nullptr) || ...)) return true;
  }
  return false;
}

/// The nearest object from `from` upwards with a component implementing one of the handlers.
template <class... Handlers>
SceneObject* Nearest(SceneObject* from) {
  for (SceneObject* o = from; o != nullptr; o = o->Parent()) {
    if (HasHandler<Handlers...>(*o)) return o;
  }
  return nullptr;
}

bool BlocksInteraction(const SceneObject& o) {
  for (const auto& c : o.Components()) {
    const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
    if (group != nullptr && group->Enabled() && !group->interactable) return true;
  }
  return false;
}

/// Where the handler search starts: the hit itself, or the parent of the outermost
/// non-interactable group above it, since nothing inside such a group is told anything.
SceneObject* FirstDeliverable(SceneObject* hit) {
  SceneObject* start = hit;
  for (SceneObject* o = hit; o != nullptr; o = o->Parent()) {
    if (BlocksInteraction(*o)) start = o->Parent();
  }
  return start;
}

/// Calls `call` on every active and enabled component of the target implementing H, each with
/// its own copy of the event. The component list is snapshotted because a handler may add to
/// it, destroy components or deactivate the object.
template <class H, class Call>
void Send(Ref<SceneObject>& target, const PointerEventData& data, Call call) {
  SceneObject* o = Live(target);
  if (o == nullptr || !HasHandler<H>(*o)) return;
  std::vector<Ref<Component>> components;
  components.reserve(o->Components().size());
  for (const auto& c : o->Components()) components.emplace_back(c.get());
  for (const Ref<Component>& ref : components) {
    Component* c = ref.Get();
    if (c == nullptr || !c->IsActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<H*>(c)) {
      PointerEventData copy = data;
      call(*handler, copy);
    }
  }
}

bool PassesFilters(const SceneObject& o, Vec2 world) {
  for (const SceneObject* p = &o; p != nullptr; p = p->Parent()) {
    for (const auto& c : p->Components()) {
      const auto* filter = dynamic_cast<const RaycastFilter*>(c.get());
      if (filter != nullptr && c->IsActiveAndEnabled() && !filter->IsRaycastLocationValid(world)) return false;
    }
  }
  return true;
}

bool PassesThrough(const SceneObject& o) {
  for (const auto& c : o.Components()) {
    const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
    if (group != nullptr && group->Enabled() && !group->blocksRaycasts) return true;
  }
  return false;
}

/// The topmost hit in the subtree of `o`: children are drawn after their parent and later
/// siblings after earlier ones, so the search runs in reverse drawing order.
SceneObject* HitIn(SceneObject& o, Vec2 world) {
  if (!o.ActiveInHierarchy() || PassesThrough(o)) return nullptr;
  for (std::size_t i = o.ChildCount(); i-- > 0;) {
    if (SceneObject* hit = HitIn(o.Child(i), world)) return hit;
  }
  const auto& components = o.Components();
  for (auto it = components.rbegin(); it != components.rend(); ++it) {
    const auto* graphic = dynamic_cast<const Graphic*>(it->get());
    if (graphic == nullptr || !graphic->raycastTarget || !graphic->IsActiveAndEnabled()) continue;
    const auto* rect = dynamic_cast<const RectTransform*>(&o.GetTransform());
    if (rect != nullptr && rect->ContainsWorldPoint(world) && PassesFilters(o, world)) return &o;
  }
  return nullptr;
}

bool Contains(const std::vector<Ref<SceneObject>>& list, const SceneObject* o) {
  return std::any_of(list.begin(), list.end(), [o](const Ref<SceneObject>& r) { return r.Get() == o; });
}

// Handler calls, named so that Send reads as the event it delivers.
void CallDown(PointerDownHandler& h, PointerEventData& e) { h.OnPointerDown(e); }
void CallUp(PointerUpHandler& h, PointerEventData& e) { h.OnPointerUp(e); }
void CallClick(PointerClickHandler& h, PointerEventData& e) { h.OnPointerClick(e); }
void CallBeginDrag(BeginDragHandler& h, PointerEventData& e) { h.OnBeginDrag(e); }
void CallDrag(DragHandler& h, PointerEventData& e) { h.OnDrag(e); }
void CallEndDrag(EndDragHandler& h, PointerEventData& e) { h.OnEndDrag(e); }
void CallEnter(PointerEnterHandler& h, PointerEventData& e) { h.OnPointerEnter(e); }
void CallExit(PointerExitHandler& h, PointerEventData& e) { h.OnPointerExit(e); }

}  // namespace

std::vector<const Canvas*> EventSystem::CanvasesTopFirst() const {
  std::vector<const Canvas*> canvases;
  const auto keep = [&canvases](const Canvas* canvas) {
    if (!canvas->IsActiveAndEnabled()) return;
    // A canvas inside another is drawn as part of it, so it is searched with it.
    const SceneObject* parent = canvas->Owner().Parent();
    if (parent != nullptr && parent->GetComponentInParent<Canvas>() != nullptr) return;
    canvases.push_back(canvas);
  };
  // The canvases that have loaded, in load order, without looking at every component.
  if (const auto* registry = scene_->FindService<CanvasRegistry>()) {
    for (const Ref<Canvas>& canvas : registry->Canvases()) {
      if (canvas) keep(canvas.Get());
    }
  } else {
    for (const Canvas* canvas : scene_->FindObjectsOfType<Canvas>()) keep(canvas);
  }
  // Equal orders draw in creation order, so the later-created canvas is on top.
  std::reverse(canvases.begin(), canvases.end());
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  return canvases;
}

Vec2 EventSystem::ScreenToCanvasPoint(const Canvas& canvas, Vec2 screenPosition) const {
  const auto& input = scene_->GetService<input::Input>();
  assert(input.ScreenWidth() > 0 && input.ScreenHeight() > 0 &&
         "screen size unset: the runtime calls Input::SetScreenSize before pointer events");
  const auto* rect = dynamic_cast<const RectTransform*>(&canvas.GetTransform());
  assert(rect != nullptr && "a Canvas needs a RectTransform: create its object with CreateObject<RectTransform>");
  const Rect r = rect->GetRect();
  const float u = screenPosition.x / static_cast<float>(input.ScreenWidth());
  const float v = screenPosition.y / static_cast<float>(input.ScreenHeight());
  const Vec3 world = rect->TransformPoint({r.x + u * r.width, r.y + v * r.height, 0.0f});
  return {world.x, world.y};
}

SceneObject* EventSystem::Raycast(Vec2 screenPosition) const {
  const auto& input = scene_->GetService<input::Input>();
  // A minimised window can report an empty target; nothing is under the pointer then.
  if (input.ScreenWidth() <= 0 || input.ScreenHeight() <= 0) return nullptr;
  for (const Canvas* canvas : CanvasesTopFirst()) {
    if (SceneObject* hit = HitIn(canvas->Owner(), ScreenToCanvasPoint(*canvas, screenPosition))) return hit;
  }
  return nullptr;
}

bool EventSystem::IsPressed(int pointerId) const noexcept {
  const auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.pressed;
}

void EventSystem::Handle(const input::InputEvent& event) {
  if (!event.IsPointer()) return;
  assert(!handling_ && "EventSystem::Handle called from a pointer handler: queue the event for the next frame");
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{handling_};
  handling_ = true;

  const auto [it, fresh] = pointers_.try_emplace(event.pointerId);
  PointerState& state = it->second;
  PointerEventData& data = state.data;
  data.pointerId = event.pointerId;
  const bool down = event.type == input::InputEvent::Type::PointerDown;
  data.delta = fresh || down ? Vec2{0.0f, 0.0f} : event.screenPosition - data.position;
  data.position = event.screenPosition;
  SceneObject* hit = Raycast(event.screenPosition);
  data.hit = hit;

  switch (event.type) {
    case input::InputEvent::Type::PointerDown:
      // A down while pressed means the platform lost the up: end the old press without a click.
      if (state.pressed) Release(state, true);
      UpdateHover(state, hit);
      Press(state);
      break;
    case input::InputEvent::Type::PointerMove:
      UpdateHover(state, hit);
      if (state.pressed) Move(state);
      break;
    case input::InputEvent::Type::PointerUp:
      UpdateHover(state, hit);
      if (state.pressed) Release(state, false);
      // A lifted finger hovers nowhere; the mouse (pointer 0) goes on hovering.
      if (event.pointerId != 0) {
        UpdateHover(state, nullptr);
        pointers_.erase(it);
      }
      break;
    default:
      break;
  }
}

void EventSystem::Press(PointerState& state) {
  PointerEventData& data = state.data;
  data.pressPosition = data.position;
  data.dragging = false;
  data.rawPointerPress = data.hit;
  SceneObject* start = FirstDeliverable(data.hit.Get());
  SceneObject* downTarget = Nearest<PointerDownHandler>(start);
  SceneObject* clickTarget = Nearest<PointerClickHandler>(start);
  data.pointerPress = downTarget != nullptr ? downTarget : clickTarget;
  data.pointerDrag = Nearest<BeginDragHandler, DragHandler>(start);
  state.clickTarget = clickTarget;
  state.pressed = true;
  Send<PointerDownHandler>(data.pointerPress, data, CallDown);
}

void EventSystem::Move(PointerState& state) {
  PointerEventData& data = state.data;
  if (!data.dragging) {
    if (Live(data.pointerDrag) == nullptr) return;
    if (glm::distance(data.position, data.pressPosition) <= dragThreshold_) return;
    data.dragging = true;
    state.clickTarget = nullptr;
    // The press is handed to the drag: a pressed widget that is not the one dragged lets go
    // now (a button inside a scrolling list stops looking pressed).
    if (Live(data.pointerPress) != nullptr && data.pointerPress.Get() != data.pointerDrag.Get()) {
      Send<PointerUpHandler>(data.pointerPress, data, CallUp);
      data.pointerPress = nullptr;
    }
    Send<BeginDragHandler>(data.pointerDrag, data, CallBeginDrag);
  }
  Send<DragHandler>(data.pointerDrag, data, CallDrag);
}

void EventSystem::Release(PointerState& state, bool cancelled) {
  PointerEventData& data = state.data;
  Send<PointerUpHandler>(data.pointerPress, data, CallUp);
  // Worked out after OnPointerUp, which may have moved or hidden what is under the pointer.
  if (!cancelled && !data.dragging && Live(state.clickTarget) != nullptr &&
      Nearest<PointerClickHandler>(FirstDeliverable(data.hit.Get())) == state.clickTarget.Get()) {
    Send<PointerClickHandler>(state.clickTarget, data, CallClick);
  }
  if (data.dragging) Send<EndDragHandler>(data.pointerDrag, data, CallEndDrag);
  state.pressed = false;
  state.clickTarget = nullptr;
  data.dragging = false;
  data.rawPointerPress = nullptr;
  data.pointerPress = nullptr;
  data.pointerDrag = nullptr;
}

void EventSystem::UpdateHover(PointerState& state, SceneObject* hit) {
  std::vector<Ref<SceneObject>> next;
  for (SceneObject* o = FirstDeliverable(hit); o != nullptr; o = o->Parent()) next.emplace_back(o);
  std::vector<Ref<SceneObject>> previous = std::exchange(state.hovered, next);
  state.data.pointerEnter = next.empty() ? nullptr : next.front();
  // Exits before enters, each deepest first.
  for (Ref<SceneObject>& ref : previous) {
    if (ref.Get() != nullptr && !Contains(next, ref.Get())) Send<PointerExitHandler>(ref, state.data, CallExit);
  }
  for (Ref<SceneObject>& ref : next) {
    if (!Contains(previous, ref.Get())) Send<PointerEnterHandler>(ref, state.data, CallEnter);
  }
}

}  // namespace engine::ui
