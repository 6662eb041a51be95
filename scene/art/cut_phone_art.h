#pragma once
// The picture of Cut the phone's 3D scene, painted by the game: the phone's skin, its lit lock
// screen on the left half of the texture and its back on the right half, as PhoneSlab maps them.
#include "engine/render/sprite_registry.h"

namespace scene {

inline constexpr const char* kCutPhoneSkin = "cut_phone_skin";

void RegisterCutPhoneArt(engine::render::SpriteRegistry& sprites);

}  // namespace scene
