#include "scene/minigames/burst_template.h"

#include "engine/render/burst_effect.h"
#include "engine/ui/canvas.h"
#include "scene/art/chat_art.h"
#include "scene/palette.h"

namespace scene {
namespace {

/// The main camera shows 10 scene units from the bottom of the screen to the top
/// (scene/game_scene.cpp), as the main canvas shows its 1920 units.
constexpr float kCanvasUnitsPerSceneUnit = engine::ui::Canvas::kReferenceSize.y / 10;

}  // namespace

engine::SceneObject& BuildBurstTemplate(const MinigameBuild& build, const BurstTemplateDef& def) {
  auto& fx = build.scene.CreateObject({.name = def.name, .parent = &build.templates});
  auto& burst = fx.AddComponent<engine::render::BurstEffect>();
  // Canvas units on screen to the template's own units, before the clone's scale.
  const float local = 1.0f / (kCanvasUnitsPerSceneUnit * def.scale);
  burst.sprites = {kSparkle};
  burst.colors = {palette::kBanner, palette::kPink, palette::kAccent, palette::kDone, engine::Color::White()};
  burst.count = def.count;
  // A piece is bright for the first half of its life, then fades out: the fastest cover `reach`
  // in three quarters of it, half faded by then; gravity bends the paths into a fountain.
  burst.maxSpeed = def.reach / (0.75f * def.lifetime) * local;
  burst.minSpeed = 0.35f * burst.maxSpeed;
  burst.gravity = 0.6f * def.reach * local;
  burst.minSize = def.minSize * local;
  burst.maxSize = def.maxSize * local;
  burst.lifetime = def.lifetime;
  return fx;
}

}  // namespace scene
