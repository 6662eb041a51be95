#pragma once
// The pictures of Clean the display: the phone's home-screen wallpaper, the dirt over its glass
// and the phone's frame. Soft pictures are drawn at a quarter of their size on screen and
// stretched; the frame is sliced so that its corners stay crisp.
#include "engine/math/math.h"
#include "engine/render/sprite_registry.h"

namespace scene {

inline constexpr const char* kPhoneWallpaper = "phone_wallpaper";  // opaque, stretch over the display
inline constexpr const char* kDisplayDirt = "display_dirt";        // smudges, prints and dust; stretch
inline constexpr const char* kPhoneFrame = "phone_frame";          // sliced bezel, transparent inside

/// Canvas units per pixel of the wallpaper and the dirt.
inline constexpr float kDisplayArtScale = 4;
/// The phone's frame: its width around the display and the radius of its outer corners (canvas
/// units, drawn unscaled); the display's own corners are kPhoneCorner − kPhoneBezel round.
inline constexpr float kPhoneBezel = 22;
inline constexpr float kPhoneCorner = 92;

/// Draws the three pictures for a display of `displaySize` canvas units (once per registry).
void RegisterCleanDisplayArt(engine::render::SpriteRegistry& sprites, engine::Vec2 displaySize);

}  // namespace scene
