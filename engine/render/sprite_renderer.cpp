/*
 * Looks its sprite up by name on each draw, so a replaced or removed sprite takes effect at once;
 * alpha that would round to 0 of 255 is skipped.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/sprite_registry.h"

namespace engine::render {

void SpriteRenderer::DrawWorld(const WorldDrawContext& context) const {
  if (sprite.empty() || color.a * 255.0f < 0.5f) return;
  const Sprite* found = context.sprites.Find(sprite);
  if (found == nullptr) return;
  const Vec2 drawn = size.x > 0 && size.y > 0 ? size : found->Size() / pixelsPerUnit;
  context.DrawSprite(*found, GetTransform().LocalToWorld(), drawn, color, flipX, flipY);
}

}  // namespace engine::render
