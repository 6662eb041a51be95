#pragma once
// The pictures of Match them, drawn by the game at kMatchArtPixelsPerUnit pixels per scene unit
// (a world sprite's size is its pixels over that): the two round sweethearts (pink on the left,
// blue on the right, each looking at the other), the glassy shelves they stand on and the
// glowing valley floor. The shapes come from the screen, so pictures and colliders agree.
#include <vector>

#include "engine/math/math.h"
#include "engine/render/sprite_registry.h"

namespace scene {

inline constexpr const char* kMatchPiecePink = "match_piece_pink";
inline constexpr const char* kMatchPieceBlue = "match_piece_blue";
inline constexpr const char* kMatchShelf = "match_shelf";
inline constexpr const char* kMatchGround = "match_ground";
inline constexpr float kMatchArtPixelsPerUnit = 200;

struct MatchThemArtDef {
  /// The pieces' body radius, scene units (the picture is exactly the disc).
  float pieceRadius = 0.36f;
  /// A shelf's size, scene units.
  engine::Vec2 shelfSize{2.4f, 0.28f};
  /// The floor's picture, scene units, and its surface from left to right in scene units from
  /// the picture's centre: everything under the surface is ground.
  engine::Vec2 groundSize{5.7f, 1.0f};
  std::vector<engine::Vec2> groundSurface;
};

/// The size in scene units of a picture of `pixels`.
[[nodiscard]] inline engine::Vec2 MatchArtSize(engine::Vec2 pixels) noexcept { return pixels / kMatchArtPixelsPerUnit; }

/// Draws the pictures into `sprites` (lazily: painted when first shown).
void RegisterMatchThemArt(engine::render::SpriteRegistry& sprites, const MatchThemArtDef& def);

}  // namespace scene
