#pragma once
// What the running minigame tells a state dump (fibchat --dump, a script's dump): its class, its
// phase and everything a player can touch, each with its rectangle in main-canvas units, so that
// a script can tap or drag it:
//
//   { "class": "Minigame_SortApp", "phase": "sorting", "practice": false,
//     "touch": [ { "kind": "slot", "name": "Camera", "rect": {"x":..,"y":..,"width":..,"height":..},
//                  "group": 0, "shown": true }, ...,
//                { "kind": "skip", "name": "SkipButton", "rect": {...} } ] }
//
// Each minigame fills class, phase and its own entries (MinigameSlot::describe); the practice
// field and the skip and restart controls are added for all of them by DescribeRunningMinigame.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ui/rect_transform.h"

namespace game::minigames {

/// The rectangle's bounds in main-canvas units: {"x", "y", "width", "height"}, x and y its
/// bottom-left corner. The main canvas is a root at the world origin, so these are world units.
[[nodiscard]] nlohmann::json RectJson(const engine::ui::RectTransform& rect);
/// One touchable thing: {"kind", "name", "rect"}; callers add their own fields.
[[nodiscard]] nlohmann::json Touchable(const std::string& kind, const std::string& name,
                                       const engine::ui::RectTransform& rect);
/// A world point in main-canvas units, through the main camera ((0, 0) without one).
[[nodiscard]] engine::Vec2 WorldToCanvasPoint(engine::Vec3 world);
/// One touchable piece of a world-space minigame: {"kind", "name", "world": {x, y}, "canvas":
/// {x, y}, "rect"}: its centre in scene units and in main-canvas units, and the main-canvas
/// rectangle of a `size` (scene units) box around that centre, to tap or drag like a widget.
[[nodiscard]] nlohmann::json WorldTouchable(const std::string& kind, const std::string& name,
                                            const engine::Transform& piece, engine::Vec2 size);

/// The running minigame's report, or null when no minigame is on screen.
[[nodiscard]] nlohmann::json DescribeRunningMinigame();

}  // namespace game::minigames
