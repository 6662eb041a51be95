/*
 * Supplies the level number the list is drawn for and lays the line joining its entries.
 * Initialize gathers the children's anchored positions in order, smooths them and replaces the
 * line's points.
 */
#include "game/conversation/win_panel.h"

#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/polyline.h"
#include "engine/ui/rect_transform.h"
#include "game/conversation/utils.h"
#include "game/flow/prefs.h"

namespace game::conversation {

namespace {
constexpr int kSmooth = 20;
}

int WinPanel::ListLevel() const { return flow::Prefs::Level() + (browsing ? 1 : 0); }

void WinPanel::Initialize() {
  if (!rootLvl) return;
  std::vector<engine::Vec3> points;
  points.reserve(rootLvl->ChildCount());
  for (std::size_t i = 0; i < rootLvl->ChildCount(); ++i) {
    // A child without a RectTransform still counts, as a point at the origin.
    const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&rootLvl->Child(i).GetTransform());
    const engine::Vec2 p = rect != nullptr ? rect->AnchoredPosition() : engine::Vec2{0, 0};
    points.emplace_back(p.x, p.y, 0.0f);
  }
  auto* line = rootLvl->GetComponent<engine::ui::Polyline>();
  if (line == nullptr) return;
  // Clearing first lets the path be laid again without adding to the old one.
  line->points.clear();
  for (const engine::Vec3& p : Utils::GetSmoothPoints(points, kSmooth)) line->points.emplace_back(p.x, p.y);
}

}  // namespace game::conversation
