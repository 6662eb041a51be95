#pragma once
// Button: calls its onClick listeners when it is clicked (pressed and released over it without
// a drag, see event_system.h). Hiding it mid-press cancels the click, even if it is shown again
// before the release. While pressed it darkens its target graphic by `pressedTint` and restores
// the colour at release, unless something else changed the colour meanwhile.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/event_system.h"

namespace engine::ui {

class Graphic;

class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
 public:
  /// The listeners of a click, called in the order they were added. A clone of the button gets
  /// copies of them; a listener that takes the clicked button acts on whichever was clicked, so
  /// a clone's listener reaches the clone's objects.
  class ClickedEvent {
   public:
    using ListenerId = std::uint32_t;
    ListenerId AddListener(std::function<void()> listener);
    ListenerId AddListener(std::function<void(Button& clicked)> listener);
    /// Removes one listener; an unknown id is ignored.
    void RemoveListener(ListenerId id);
    void RemoveAllListeners() noexcept { listeners_.clear(); }
    [[nodiscard]] std::size_t ListenerCount() const noexcept { return listeners_.size(); }
    /// Calls every listener present when it starts, even if one of them edits the list.
    void Invoke(Button& clicked) const;

   private:
    struct Listener {
      ListenerId id;
      std::function<void(Button&)> call;
    };
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
  };

  Button() = default;
  Button(const Button& other);
  ~Button() override = default;

  /// When false the button neither reacts to presses nor calls its listeners.
  bool interactable = true;
  ClickedEvent onClick;
  /// What darkens while pressed; empty means the first Graphic on the button's own object.
  Ref<Graphic> targetGraphic;
  /// Multiplies the target's colour (alpha included) while pressed.
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};

  [[nodiscard]] bool IsPressed() const noexcept { return pressed_ != nullptr; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void RemapRefs(const CloneMap& map) override { map.Remap(targetGraphic); }
  void OnDisable() override {
    armed_ = false;
    EndPress();
  }
  void OnDestroy() override { EndPress(); }

 private:
  [[nodiscard]] Graphic* Target() const;
  void EndPress();

  Ref<Graphic> pressed_;  // the graphic darkened by the current press
  Color restoreColor_;    // its colour before the press
  Color pressedColor_;    // what the press set, to tell whether someone changed it since
  bool armed_ = false;    // pressed while usable and not hidden since: a click may follow
};

}  // namespace engine::ui
