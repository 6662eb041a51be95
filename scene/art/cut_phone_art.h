#pragma once
// The pictures of Cut the phone's 3D scene, painted by the game: the phone's skin (its lit lock
// screen on the left half of the texture, its back on the right half, as PhoneSlab maps them),
// the table's wood and the kitchen wall's tiles.
#include "engine/render/sprite_registry.h"

namespace scene {

inline constexpr const char* kCutPhoneSkin = "cut_phone_skin";
inline constexpr const char* kCutTableWood = "cut_table_wood";
inline constexpr const char* kCutWallTiles = "cut_wall_tiles";

void RegisterCutPhoneArt(engine::render::SpriteRegistry& sprites);

}  // namespace scene
