#include "game/minigames/delete_spam/mail.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/layout.h"
#include "game/flow/common_extension.h"
#include "game/flow/game_manager.h"
#include "game/minigames/delete_spam/minigame_deletespam.h"

namespace game::minigames {

using flow::CommonExtension;

void Mail::Reset() {
  CommonExtension::SetLocalPositionX(*content, 0);
  // The frame update would give the full height back next frame; set it now so that the list
  // is laid out whole in the very frame the inbox opens.
  CommonExtension::SetSizeY(*rect, h);
  Owner().SetActive(true);
}

float Mail::Offset() const { return content->LocalPosition().x; }

float Mail::Covered() const { return CoveredAt(Offset(), engine::ui::AxisSize(*rect, 0)); }

float Mail::CoveredAt(float offset, float width) noexcept { return 1.0f - std::min(1.0f, std::abs(offset / width)); }

void Mail::OnUpdate() {
  if (!content || !rect) return;
  // The body's position is read once: it is worked out from the rectangles above it.
  engine::Vec3 body = content->LocalPosition();
  if (moveToCenter) {
    const float t = std::clamp(GetScene().GetClock().DeltaTimeF() * kEaseRate, 0.0f, 1.0f);
    body.x += (0.0f - body.x) * t;
    content->SetLocalPosition(body);
  }
  const float width = engine::ui::AxisSize(*rect, 0);
  if (width == 0.0f) return;
  CommonExtension::SetSizeY(*rect, h * CoveredAt(body.x, width));
}

void Mail::OnBeginDrag(engine::ui::PointerEventData& /*eventData*/) {
  isDrag = true;
  moveToCenter = false;
}

void Mail::OnDrag(engine::ui::PointerEventData& eventData) {
  if (!isDrag || !content) return;
  CommonExtension::SetLocalPositionX(*content, Offset() + eventData.delta.x * CanvasUnitsPerPixel());
}

void Mail::OnEndDrag(engine::ui::PointerEventData& /*eventData*/) {
  isDrag = false;
  if (!content || !rect) return;
  if (Covered() < kDeleteBelow) {
    Owner().SetActive(false);
    if (auto* inbox = Minigame_Deletespam::instance.Get()) inbox->CheckWin();
    return;
  }
  moveToCenter = true;
}

float Mail::CanvasUnitsPerPixel() const {
  const auto* manager = flow::GameManager::instance.Get();
  const int screenWidth = GetScene().GetService<engine::input::Input>().ScreenWidth();
  if (manager == nullptr || !manager->mainCanvasRt || screenWidth <= 0) return 1.0f;
  return manager->mainCanvasRt->Size().x / static_cast<float>(screenWidth);
}

}  // namespace game::minigames
