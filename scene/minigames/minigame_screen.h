#pragma once
// The frame every minigame screen shares: a full-screen root under the main canvas (the
// minigame's own object), the phone's wallpaper and status bar, the instruction at the top, the
// skip control at the top right (a SkipButton: it shows while a rewarded ad is loaded) and, for
// the minigames that have one, a restart control at the top left. The minigame's widgets go into
// `content`, which fills the screen; keep them inside the play area (x −540..540, y −660..470 in
// main-canvas units, below the instruction) so that no control, the practice bar or the ad
// banner covers them.
//
// The root is built active: the game manager collects the skip controls active when the scene
// loads, and the first level entry hides every minigame again.
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/flow/game_manager.h"
#include "scene/widgets.h"

namespace scene {

// The frame's own pictures.
inline constexpr const char* kMinigameWallpaper = "minigame_wallpaper";  // opaque, stretch over the screen
inline constexpr const char* kIconRestart = "icon_restart";              // 96 px circular arrow, white
inline constexpr const char* kIconSkip = "icon_skip";                    // 96 px double triangle, white

struct MinigameScreenDef {
  /// The root's name, the class name without "Minigame_" ("SortApp").
  std::string name;
  std::string instruction;
  /// Adds the restart control (Memorise the icons, Unlock pattern).
  bool restart = false;
};

struct MinigameScreen {
  engine::SceneObject* root = nullptr;
  engine::SceneObject* content = nullptr;
  engine::ui::Text* instruction = nullptr;
  engine::SceneObject* skip = nullptr;
  /// Null unless asked for; its click is the minigame's to bind.
  engine::SceneObject* restart = nullptr;
};

/// The game manager's slot for `minigame`, a Minigame_ class with Play and Describe, under the
/// class name without "Minigame_". The restart control and the skip control are reported for
/// every minigame (game/minigames/minigame_report.h), so Describe lists only its own widgets.
template <class M>
[[nodiscard]] game::flow::MinigameSlot MinigameSlotFor(std::string name, M& minigame) {
  const engine::Ref<M> ref = &minigame;
  return {.name = std::move(name),
          .minigame = &minigame,
          .play =
              [ref] {
                if (ref) ref->Play();
              },
          .describe =
              [ref](nlohmann::json& report) {
                if (ref) ref->Describe(report);
              }};
}

/// A short hint under the instruction: white text on a translucent pill, in the screen's content.
struct MinigameHintDef {
  std::string text;
  /// The pill's centre below the top of the screen, and its size, main-canvas units.
  float top = 400;
  engine::Vec2 size{780, 90};
  float fontSize = 44;
  bool bold = true;
  float alpha = 0.22f;
};

/// Widens a pill to its label when a text (a translation) runs longer than the pill was drawn
/// for: the pill is at least `width` wide, and leaves `margin` on each side of the text.
void FitPillToText(engine::SceneObject& pill, engine::ui::Text& label, float width, float margin = 20);

/// Adds the hint ("Hint", its text "Hint/Text") and returns its text, for hints that change.
engine::ui::Text& AddMinigameHint(engine::Scene& scene, const MinigameScreen& screen, const MinigameHintDef& def);

/// A picture in the world, for the physics minigames' pieces: an object at a local position with
/// a SpriteRenderer; colliders and bodies are the caller's to add.
struct WorldSpriteDef {
  std::string name;
  engine::SceneObject* parent = nullptr;
  engine::Vec2 position{0, 0};
  std::string sprite;
  /// Scene units.
  engine::Vec2 size{1, 1};
  engine::Color color = engine::Color::White();
  int order = 0;
};
engine::SceneObject& CreateWorldSprite(engine::Scene& scene, const WorldSpriteDef& def);

/// Draws the frame's pictures into the scene's sprite registry (once per scene).
void RegisterMinigameFrameArt(engine::Scene& scene);

/// Builds a minigame's frame as the last child of `canvas`.
MinigameScreen BuildMinigameScreen(engine::Scene& scene, engine::SceneObject& canvas, const MinigameScreenDef& def);

}  // namespace scene
