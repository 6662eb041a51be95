#pragma once
// The pictures of Delete the virus, drawn by the game: three cheeky virus blobs with knobbed
// spikes, the recycle bin they are shot into with a soft glow behind it, the glass floor they
// stand on and the aiming arrow. All in colour (draw them untinted) except the arrow and the
// glow, which are white for tinting.
#include "engine/math/math.h"
#include "engine/render/sprite_registry.h"

namespace scene {

inline constexpr const char* kVirusGreen = "virus_green";
inline constexpr const char* kVirusPurple = "virus_purple";
inline constexpr const char* kVirusPink = "virus_pink";
/// Pixels across a virus picture; the body's radius is kVirusBodyFraction of half of it.
inline constexpr int kVirusSize = 200;
inline constexpr float kVirusBodyFraction = 0.68f;

inline constexpr const char* kRecycleBin = "recycle_bin";
inline constexpr engine::Vec2 kRecycleBinSize{220, 260};  // pixels

/// A horizontal glass band, the same in every column, so that it stretches to any width.
inline constexpr const char* kVirusFloor = "virus_floor";
inline constexpr engine::Vec2 kVirusFloorSize{64, 56};  // pixels

/// Pointing along +X, its tail at the left edge.
inline constexpr const char* kAimArrow = "aim_arrow";
inline constexpr engine::Vec2 kAimArrowSize{220, 96};  // pixels

/// A round soft glow, white.
inline constexpr const char* kBinGlow = "bin_glow";

/// Draws the pictures into `sprites` (lazily, under the names above).
void RegisterVirusArt(engine::render::SpriteRegistry& sprites);

}  // namespace scene
