#include "engine/ui/button.h"

#include <algorithm>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

Button::ClickedEvent::ListenerId Button::ClickedEvent::AddListener(std::function<void()> listener) {
  return AddListener([call = std::move(listener)](Button&) {
    if (call) call();
  });
}

Button::ClickedEvent::ListenerId Button::ClickedEvent::AddListener(std::function<void(Button&)> listener) {
  const ListenerId id = nextId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void Button::ClickedEvent::RemoveListener(ListenerId id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Button::ClickedEvent::Invoke(Button& clicked) const {
  // A copy, because a listener may add or remove listeners, or destroy the button itself.
  const std::vector<Listener> calls = listeners_;
  for (const Listener& l : calls) {
    if (l.call) l.call(clicked);
  }
}

// A clone is not pressed; its darkened graphic, if any, belongs to the original's press.
Button::Button(const Button& other)
    : Component(other),
      PointerDownHandler(other),
      PointerUpHandler(other),
      PointerClickHandler(other),
      interactable(other.interactable),
      onClick(other.onClick),
      targetGraphic(other.targetGraphic),
      pressedTint(other.pressedTint) {}

Graphic* Button::Target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return Owner().GetComponent<Graphic>();
}

void Button::OnPointerDown(PointerEventData& /*eventData*/) {
  armed_ = interactable;
  if (!interactable) return;
  EndPress();
  Graphic* target = Target();
  if (target == nullptr) return;
  pressed_ = target;
  restoreColor_ = target->color;
  const Color& t = pressedTint;
  target->color = {restoreColor_.r * t.r, restoreColor_.g * t.g, restoreColor_.b * t.b, restoreColor_.a * t.a};
  pressedColor_ = target->color;
}

void Button::OnPointerUp(PointerEventData& /*eventData*/) { EndPress(); }

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
  const bool armed = std::exchange(armed_, false);
  if (!armed || !interactable || !IsActiveAndEnabled()) return;
  onClick.Invoke(*this);
}

void Button::EndPress() {
  Graphic* target = pressed_.Get();
  pressed_ = nullptr;
  // A tween or the game may have recoloured it during the press; its colour then stands.
  if (target != nullptr && target->color == pressedColor_) target->color = restoreColor_;
}

}  // namespace engine::ui
