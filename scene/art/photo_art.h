#pragma once
// The photo editor's art (Edit the photo): two portrait photos with their blemishes painted in,
// a patch for every blemish, and the editor's tool icons. A patch is the clean photo under its
// blemish, cut out before the blemish was painted, opaque in the middle and fading to nothing
// at its rim, so a retouched photo looks as if it never had the spot. The portraits and patches
// are in colour; the icons are white, tinted where they are shown.
#include <array>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/sprite_registry.h"

namespace scene {

/// A portrait's size on screen, canvas units; its sprite is drawn smaller and stretched.
inline constexpr engine::Vec2 kPhotoSize{640, 800};

inline constexpr const char* kToolCrop = "tool_crop";  // 96 px line icons, white
inline constexpr const char* kToolAdjust = "tool_adjust";
inline constexpr const char* kToolRetouch = "tool_retouch";
inline constexpr const char* kToolFilters = "tool_filters";
inline constexpr const char* kToolText = "tool_text";

/// Side of a patch, canvas units: also the square a finger must pass through to retouch it.
inline constexpr float kPatchSize = 80;
/// Radius of the patch's opaque core as a share of its half side: a blemish and its redness
/// fit inside.
inline constexpr float kPatchCore = 0.55f;

/// One blemish of a portrait and the patch that hides it.
struct PhotoBlemish {
  engine::Vec2 at;     // the patch's centre, canvas units from the photo's centre
  float radius;        // of the spot itself, canvas units
  std::string sprite;  // the patch, kPatchSize across
};

struct PortraitPhoto {
  std::string sprite;
  std::vector<PhotoBlemish> blemishes;
};

/// Draws both portraits (in variant order) and the editor's pieces into `sprites`.
[[nodiscard]] std::array<PortraitPhoto, 2> RegisterPhotoEditorArt(engine::render::SpriteRegistry& sprites);

}  // namespace scene
