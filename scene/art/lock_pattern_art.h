#pragma once
// The lock screen of Unlock pattern: the pad's dots and rings and the two padlocks, white on
// transparent (grey where they have depth) so that an Image's colour tints them.
#include "engine/render/sprite_registry.h"

namespace scene {

inline constexpr const char* kPatternDot = "pattern_dot";        // 128 px: a disc with a soft glow around it
inline constexpr const char* kPatternRing = "pattern_ring";      // 128 px: a thin ring round a faint disc
inline constexpr const char* kPadlockClosed = "padlock_closed";  // 160 × 212 px, shackle down
inline constexpr const char* kPadlockOpen = "padlock_open";  // 160 × 212 px, shackle lifted, one leg out of the body

/// Draws the four pictures into `sprites` (once; later calls find them there).
void RegisterLockPatternArt(engine::render::SpriteRegistry& sprites);

}  // namespace scene
