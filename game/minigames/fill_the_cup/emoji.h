#pragma once
// Emoji: one round piece of Fill the cup, a dynamic circle with a sprite renderer on the same
// object. It is coloured (type 0) or grey (type 1); a grey one turns coloured when it touches a
// coloured one (Minigame_FillTheCup's contact rule). The tint shows the type: white (none) for
// coloured, half grey for any other value.
//
//   loaded     origin := local X and Y; the type, rotation and the body's settings the scene
//              gave it are kept as the piece's start
//   enabled    UpdateAppearence
//   Restore    (each Play) the start type, its tint, no motion, the start rotation
//   Reset      back to (origin.x, origin.y, 0) with its tint refreshed; the game never calls it
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine::render {
class SpriteRenderer;
}

namespace game::minigames {

class Emoji : public engine::Component {
 public:
  static constexpr int kColoured = 0;
  static constexpr int kGrey = 1;
  static constexpr engine::Color kColouredTint{1, 1, 1, 1};
  static constexpr engine::Color kGreyTint{0.5f, 0.5f, 0.5f, 1};

  /// 0: coloured; 1: grey (the lose test counts only 1; any value but 0 shows grey).
  int type = kColoured;

  /// The tint from `type`.
  void UpdateAppearence();
  /// Back to the loaded local X and Y (z 0), tint refreshed.
  void Reset();
  /// The start of a run: the type the scene gave it, its tint, the body at rest, the loaded
  /// rotation. Its position is the minigame's to restore.
  void Restore();

  [[nodiscard]] int InitialType() const noexcept { return initialType_; }
  [[nodiscard]] engine::render::SpriteRenderer* Renderer() const;

 protected:
  void OnLoad() override;
  void OnEnable() override;

 private:
  engine::Vec2 origin{0, 0};
  int initialType_ = kColoured;
  engine::Quat initialRotation_{1, 0, 0, 0};
};

}  // namespace game::minigames
