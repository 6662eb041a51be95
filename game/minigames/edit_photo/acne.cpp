/*
 * Turns touches on a patch into retouching: all four pointer handlers lead to Retouch, which can
 * be repeated freely because it sets the same alpha each time.
 */
#include "game/minigames/edit_photo/acne.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "game/flow/common_extension.h"
#include "game/minigames/edit_photo/minigame_editphoto.h"

namespace game::minigames {

void Acne::OnPointerDown(engine::ui::PointerEventData& /*eventData*/) { Retouch(); }
void Acne::OnBeginDrag(engine::ui::PointerEventData& /*eventData*/) { Retouch(); }
void Acne::OnDrag(engine::ui::PointerEventData& /*eventData*/) { Retouch(); }
void Acne::OnEndDrag(engine::ui::PointerEventData& /*eventData*/) { Retouch(); }

// The alpha is set before the check, since CheckWin reads it to find untouched patches.
void Acne::Retouch() {
  if (auto* image = Owner().GetComponent<engine::ui::Image>()) flow::CommonExtension::SetAlpha(*image, 1);
  if (auto* minigame = Minigame_editphoto::instance.Get()) minigame->CheckWin();
}

}  // namespace game::minigames
