#pragma once
// The game's state as JSON, for scripted runs and tests (--dump FILE, and `dump` in a script):
//
//   { "time": 12.5,                                   game seconds
//     "prefs": { "Level": 2, "Follower": 1, "Lang": 10, "rate": 0, "minigame2": 1 },
//     "canvas": ["GamePlayPanel"],                    active direct children of the main canvas
//     "sceneObjects": [],                             ... and of the scene-object root
//     "chat": [ { "sender": "other", "text": "Hi" }, { "sender": "me", "text": "Hey" } ],
//     "options": [ { "text": "Sure (Truth)", "color": "#66D68CFF",
//                    "rect": { "x": -450, "y": -700, "width": 900, "height": 150 } } ],
//     "objective": true, "typing": false }
//
// "rect" is in main-canvas units (origin at the centre, y up; x, y the bottom-left corner), so a
// script can tap an option's centre. "minigameN" appears for each level whose flag is stored.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"

namespace app {

[[nodiscard]] nlohmann::json DumpState(engine::Scene& scene);
/// Writes DumpState to `file`; false (logged) when it cannot be written.
bool WriteStateDump(engine::Scene& scene, const std::filesystem::path& file);

}  // namespace app
