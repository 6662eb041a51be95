#pragma once
// Image: a sprite (by registry name) or a plain colour rectangle stretched over its
// RectTransform, tinted by `color`.
#include <string>

#include "engine/ui/graphic.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  Image() = default;
  Image(const Image&) = default;
  ~Image() override = default;

  /// The sprite's name in the sprite registry; empty draws a solid rectangle of `color`.
  std::string sprite;
  /// Keep the sprite's aspect ratio inside the rectangle (letterboxed), instead of stretching.
  bool preserveAspect = false;
  /// For a sliced sprite: draw its middle too. A soft shadow under a card leaves it out, as the
  /// card hides it anyway and it is the largest part to blend.
  bool fillCenter = true;
};

}  // namespace engine::ui
