#include "game/minigames/minigame_report.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "game/conversation/skip_button.h"
#include "game/flow/game_manager.h"
#include "game/minigames/minigame_run.h"

namespace game::minigames {

nlohmann::json RectJson(const engine::ui::RectTransform& rect) {
  const auto corners = rect.WorldCorners();
  float minX = corners[0].x, minY = corners[0].y, maxX = corners[0].x, maxY = corners[0].y;
  for (const auto& c : corners) {
    minX = std::min(minX, c.x);
    minY = std::min(minY, c.y);
    maxX = std::max(maxX, c.x);
    maxY = std::max(maxY, c.y);
  }
  return {{"x", minX}, {"y", minY}, {"width", maxX - minX}, {"height", maxY - minY}};
}

nlohmann::json Touchable(const std::string& kind, const std::string& name, const engine::ui::RectTransform& rect) {
  return {{"kind", kind}, {"name", name}, {"rect", RectJson(rect)}};
}

nlohmann::json DescribeRunningMinigame() {
  const auto* run = MinigameRun::instance.Get();
  auto* manager = flow::GameManager::instance.Get();
  engine::Component* current = run != nullptr ? run->Current() : nullptr;
  if (manager == nullptr || current == nullptr || !current->Owner().ActiveInHierarchy()) return nullptr;
  nlohmann::json report = nlohmann::json::object();
  for (flow::MinigameSlot* slot : manager->Minigames()) {
    if (slot->minigame != current) continue;
    report["name"] = slot->name;
    if (slot->describe) slot->describe(report);
  }
  report["practice"] = run->Practice();
  if (!report.contains("touch")) report["touch"] = nlohmann::json::array();
  for (auto* skip : current->Owner().GetComponentsInChildren<conversation::SkipButton>()) {
    if (const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&skip->GetTransform())) {
      report["touch"].push_back(Touchable("skip", skip->Owner().name, *rect));
    }
  }
  // The restart control of the minigames that have one, a direct child of the screen's root.
  if (const engine::SceneObject* restart = current->Owner().Find("RestartButton");
      restart != nullptr && restart->ActiveInHierarchy()) {
    if (const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&restart->GetTransform())) {
      report["touch"].push_back(Touchable("restart", restart->name, *rect));
    }
  }
  return report;
}

}  // namespace game::minigames
