#pragma once
// The template of a minigame's world-space burst (engine/render/burst_effect.h): a plain world
// object under the scene's inactive templates, cloned over a widget by game/minigames/
// world_burst.h at the scale the minigame gives its clones. The burst is described here as it
// looks on screen at that scale, in main-canvas units; the template stores it in its own local
// units, so a clone scaled by `scale` comes out as described.
#include <string>

#include "engine/core/scene_object.h"
#include "scene/minigames/minigames.h"

namespace scene {

struct BurstTemplateDef {
  std::string name;
  /// The uniform scale the minigame sets on each clone.
  float scale = 1;
  int count = 26;
  /// How far from the widget's centre the fastest pieces fly while still showing, canvas units.
  float reach = 400;
  /// The pieces' sides, canvas units.
  float minSize = 30;
  float maxSize = 80;
  float lifetime = 1.1f;  // seconds
};

/// Builds the template as the last child of `build.templates`.
engine::SceneObject& BuildBurstTemplate(const MinigameBuild& build, const BurstTemplateDef& def);

}  // namespace scene
