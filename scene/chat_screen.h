#pragma once
// The chat screen: the contact's header, the scrolling chat, the typing indicator, the two
// option controls and the objective banner, wired into a GamePlayPanel.
#include "engine/core/scene.h"
#include "game/conversation/game_play_panel.h"

namespace scene {

struct ChatScreenDef {
  engine::SceneObject* canvas = nullptr;     // the main canvas
  engine::SceneObject* templates = nullptr;  // an inactive root that keeps the bubble templates
};

/// Builds the chat screen as a child of the main canvas; returns its panel.
game::conversation::GamePlayPanel& BuildChatScreen(engine::Scene& scene, const ChatScreenDef& def);

}  // namespace scene
