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
};

}  // namespace engine::ui
