#pragma once
// Dirt: the smudges, fingerprints and dust over the display in Clean the display, and how a
// finger takes them off. It sits on an Image stretched over the display; the picture that Image
// shows when the scene loads is the dirty state every run starts from. Each stamp clears a disc
// of the coverage radius from a working copy (fully inside, softly towards the rim); the copy is
// handed to the sprite registry at most once a frame, under the same name, and the renderer makes
// its texture again on the next draw.
//
//   frame     drag events (input)           OnUpdate
//   wiping    Wipe per event: pixels only   the changed picture re-registered, once
//   idle      nothing                       nothing (one flag test)
#include <string>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/render/bitmap.h"
#include "engine/tween/tween.h"

namespace engine::ui {
class Image;
}

namespace game::minigames {

class Dirt : public engine::Component {
 public:
  /// Radius of the disc a stamp clears, canvas units (the coverage radius).
  float radius = 75.0f;
  /// Width of the rim inside `radius` over which the cleared disc fades back into the dirt.
  float softEdge = 20.0f;

  /// Back to the dirty picture, fully shown.
  void Reset();
  /// Clears the disc around `point`, given in the frame of the dirt's parent (the display).
  void Wipe(engine::Vec2 point);
  /// Fades out whatever dirt is left over `seconds` (the display has been found clean).
  void Vanish(float seconds);
  /// How much dirt is left at `point` (parent frame): 0 clean to 1 as dirty as it started
  /// there; 0 outside the picture.
  [[nodiscard]] float DirtAt(engine::Vec2 point) const;

 protected:
  void OnLoad() override;
  void OnUpdate() override;

 private:
  /// Copies the picture the first time it is needed.
  void TakePicture();
  /// The pixel column and row (from the bottom) under `point`, and the size of a pixel in units.
  struct Mapping {
    engine::Vec2 origin;  // the picture's bottom-left corner, parent frame
    engine::Vec2 pixel;   // units per pixel
  };
  [[nodiscard]] Mapping Map() const;

  engine::Ref<engine::ui::Image> image_;
  engine::render::Bitmap dirty_;    // as every run starts
  engine::render::Bitmap working_;  // as wiped so far
  bool changed_ = false;
  engine::tween::Tween fade_;
};

}  // namespace game::minigames
