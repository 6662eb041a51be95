#pragma once
// The pictures of Fill the cup, drawn by the game: the pool of cheerful emoji faces the pieces
// wear (GameManager::emojis), the golden pins (a bar stretched to each shaft's length and a ring
// for the handle), a glass panel for the tubes and a glass body for each cup. The outlines of the
// glass are drawn as lines over them, where the colliders are.
#include <string>
#include <vector>

#include "engine/render/sprite_registry.h"

namespace scene {

inline constexpr const char* kPinShaft = "pin_shaft";    // a golden bar, stretch along its length
inline constexpr const char* kPinRing = "pin_ring";      // the pin's handle, a ring with its neck on the left
inline constexpr const char* kTubeGlass = "tube_glass";  // a pale glass panel, stretch over a tube
inline constexpr const char* kCupShadow = "cup_shadow";  // a soft oval shadow, stretch under a cup

/// The emoji pictures, in pool order (GameManager::emojis).
[[nodiscard]] std::vector<std::string> EmojiPictureNames();

/// Draws the emoji pool, the pins, the tube glass and the shadow (once per registry).
void RegisterFillTheCupArt(engine::render::SpriteRegistry& sprites);

/// Draws a cup's glass body under `name`: a tumbler whose bottom is `taper` times as wide as its
/// rim (0..1), `aspect` times as wide as it is high; drawn stretched to the cup's outline.
void RegisterCupGlass(engine::render::SpriteRegistry& sprites, const std::string& name, float taper, float aspect);

}  // namespace scene
