#pragma once
// The ringing alarm clock of Turn off the alarm, drawn by the game: a red twin-bell clock with a
// cream face, little legs and ringing lines either side, in colour (draw it with a white Image).
#include "engine/render/sprite_registry.h"

namespace scene {

inline constexpr const char* kAlarmClock = "alarm_clock";
/// Pixels across the picture (drawn unscaled at this many canvas units).
inline constexpr int kAlarmClockSize = 288;

/// Draws the clock into `sprites` under kAlarmClock.
void RegisterAlarmClockArt(engine::render::SpriteRegistry& sprites);

}  // namespace scene
