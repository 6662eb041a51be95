#pragma once
// The phone's app icons: invented apps, none of them a real brand, each a rounded square with
// its own gradient and a glyph. A sprite's name is the app's name as the player reads it (the
// guess-the-app minigame shows it on its answers), so the names are words, not identifiers.
#include <array>
#include <string>
#include <vector>

#include "engine/render/sprite_registry.h"

namespace scene {

/// The apps, in the order of GameManager::appIcons: the first three are the ones sorted in Sort
/// the apps and asked about in Guess the app, so they look as different as any three can.
inline constexpr std::array<const char*, 12> kAppIconNames{"Camera",   "Music",  "Maps",       "Mail",
                                                           "Weather",  "Photos", "Clock",      "Notes",
                                                           "Calendar", "Chat",   "Calculator", "Games"};

/// Pixels across an icon sprite (drawn unscaled at 192 canvas units).
inline constexpr int kAppIconSize = 192;

/// Draws every app icon into `sprites` under its name.
void RegisterAppIcons(engine::render::SpriteRegistry& sprites);

/// The names in pool order (GameManager::appIcons).
[[nodiscard]] std::vector<std::string> AppIconNames();

}  // namespace scene
