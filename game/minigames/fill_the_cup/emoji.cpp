/*
 * Keeps the state a piece starts from and tints it by its current type. Loading records type and
 * rotation so that Restore can undo a run's changes. The tint is only recomputed on request, so
 * code that writes the type must call UpdateAppearence afterwards.
 */
#include "game/minigames/fill_the_cup/emoji.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"

namespace game::minigames {

void Emoji::OnLoad() {
  const engine::Vec3 local = GetTransform().LocalPosition();
  origin = {local.x, local.y};
  initialType_ = type;
  initialRotation_ = GetTransform().LocalRotation();
}

void Emoji::OnEnable() { UpdateAppearence(); }

engine::render::SpriteRenderer* Emoji::Renderer() const {
  return Owner().GetComponent<engine::render::SpriteRenderer>();
}

void Emoji::UpdateAppearence() {
  if (auto* renderer = Renderer()) renderer->color = type == kColoured ? kColouredTint : kGreyTint;
}

void Emoji::Reset() {
  GetTransform().SetLocalPosition({origin.x, origin.y, 0});
  UpdateAppearence();
}

void Emoji::Restore() {
  type = initialType_;
  UpdateAppearence();
  GetTransform().SetLocalRotation(initialRotation_);
  if (auto* body = Owner().GetComponent<engine::physics2d::Rigidbody2D>()) {
    // Both velocities are cleared, or motion left from the last run would carry the piece off its
    // start.
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
  }
}

}  // namespace game::minigames
