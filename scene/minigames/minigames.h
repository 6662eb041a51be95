#pragma once
// The minigame screens, one file each (scene/minigames/<name>_screen.cpp). Each builds its
// screen with the shared frame (minigame_screen.h), its widgets and its controller, and fills the
// game manager's slot for it: name, controller, Play, and what the state dump reports.
#include "engine/core/scene.h"
#include "game/flow/game_manager.h"

namespace scene {

struct MinigameBuild {
  engine::Scene& scene;
  /// The main canvas: UI minigames are its children.
  engine::SceneObject& canvas;
  /// The parent of world-space minigame pieces (GameManager::scenceObjectsTr).
  engine::SceneObject& sceneObjects;
  /// An inactive root for object templates that are cloned, never shown.
  engine::SceneObject& templates;
  game::flow::GameManager& manager;
};

/// Every minigame below.
void BuildMinigames(const MinigameBuild& build);

void BuildCleanDisplay(const MinigameBuild& build);
void BuildCorrectSpot(const MinigameBuild& build);
void BuildRepeatPattern(const MinigameBuild& build);
void BuildSortApp(const MinigameBuild& build);
void BuildChargeThePhone(const MinigameBuild& build);
void BuildGuessTheApp(const MinigameBuild& build);
void BuildTurnOffAlarm(const MinigameBuild& build);
void BuildDeletespam(const MinigameBuild& build);
void BuildMatchThem(const MinigameBuild& build);
void BuildEditPhoto(const MinigameBuild& build);
void BuildDeletevirus(const MinigameBuild& build);
/// Levels 10 and 14: two instances of Fill the cup, each with its own pieces.
void BuildFillTheCup2(const MinigameBuild& build);
void BuildFillTheCup(const MinigameBuild& build);
void BuildCutphone(const MinigameBuild& build);

}  // namespace scene
