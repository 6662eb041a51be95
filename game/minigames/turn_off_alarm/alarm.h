#pragma once
// Alarm: the ringing clock of Turn off the alarm. A press on it (pointer down, no release
// needed) is one tap: it runs Minigame_Turnoffalarm::instance's NextPlay.
#include "engine/core/component.h"
#include "engine/ui/event_system.h"

namespace game::minigames {

class Alarm : public engine::Component, public engine::ui::PointerDownHandler {
 public:
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
};

}  // namespace game::minigames
