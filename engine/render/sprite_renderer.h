#pragma once
// SpriteRenderer: a sprite drawn in the world at its object's transform, centred on the
// object's origin. Its size in scene units is the sprite's pixels over pixelsPerUnit (or `size`
// when set), times the transform's scale.
#include <string>

#include "engine/render/world_drawable.h"

namespace engine::render {

class SpriteRenderer : public WorldDrawable {
 public:
  SpriteRenderer() = default;
  SpriteRenderer(const SpriteRenderer&) = default;
  ~SpriteRenderer() override = default;

  /// The sprite's registry name; an unknown or empty name draws nothing.
  std::string sprite;
  Color color = Color::White();
  /// Sprite pixels per scene unit.
  float pixelsPerUnit = 100.0f;
  /// The drawn size in scene units; (0, 0) takes it from the sprite and pixelsPerUnit.
  Vec2 size{0.0f, 0.0f};
  bool flipX = false;
  bool flipY = false;

  void DrawWorld(const WorldDrawContext& context) const override;
};

}  // namespace engine::render
