/*
 * Builds the JSON picture of the minigame on screen, with touch boxes in main-canvas units.
 * DescribeRunningMinigame takes the current component from MinigameRun, lets the matching slot
 * fill the report, then adds the practice flag and the shared controls. Widgets get their box from
 * RectJson, while world pieces go through WorldToCanvasPoint, from world to screen to canvas.
 */
#include "game/minigames/minigame_report.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "game/conversation/skip_button.h"
#include "game/flow/game_manager.h"
#include "game/minigames/minigame_run.h"

namespace game::minigames {

nlohmann::json RectJson(const engine::ui::RectTransform& rect) {
  const auto corners = rect.WorldCorners();
  // Starting from a real corner, not from zero, keeps the bounds right for a rectangle that lies
  // wholly on one side of the origin. A turned rectangle yields the upright box around it.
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

engine::Vec2 WorldToCanvasPoint(engine::Vec3 world) {
  const auto* manager = flow::GameManager::instance.Get();
  const engine::Scene* scene = engine::Scene::Active();
  const engine::render::Camera* camera = scene != nullptr ? engine::render::Camera::Main(*scene) : nullptr;
  // Without a manager or camera both points of WorldTouchable come out as (0, 0), so its box
  // shrinks to zero size at the origin.
  if (manager == nullptr || camera == nullptr) return {0, 0};
  const engine::Vec3 screen = camera->WorldToScreenPoint(world);
  return engine::Vec2(manager->ScreenPointToRectransform({screen.x, screen.y}));
}

nlohmann::json WorldTouchable(const std::string& kind, const std::string& name, const engine::Transform& piece,
                              engine::Vec2 size) {
  const engine::Vec3 world = piece.Position();
  const engine::Vec2 centre = WorldToCanvasPoint(world);
  // Projecting a corner as well as the centre turns scene units into canvas units. With the centre
  // at (100, 50) and the corner at (150, 100), half is (50, 50) and the box starts at (50, 0), 100
  // wide and high.
  const engine::Vec2 corner = WorldToCanvasPoint(world + engine::Vec3(size * 0.5f, 0));
  const engine::Vec2 half = glm::abs(corner - centre);
  return {
      {"kind", kind},
      {"name", name},
      {"world", {{"x", world.x}, {"y", world.y}}},
      {"canvas", {{"x", centre.x}, {"y", centre.y}}},
      {"rect", {{"x", centre.x - half.x}, {"y", centre.y - half.y}, {"width", 2 * half.x}, {"height", 2 * half.y}}}};
}

nlohmann::json DescribeRunningMinigame() {
  const auto* run = MinigameRun::instance.Get();
  auto* manager = flow::GameManager::instance.Get();
  engine::Component* current = run != nullptr ? run->Current() : nullptr;
  // The run keeps its minigame as current after the outcome, but Report has hidden the owner by
  // then, so the activity test is what yields null while a result is shown.
  if (manager == nullptr || current == nullptr || !current->Owner().ActiveInHierarchy()) return nullptr;
  nlohmann::json report = nlohmann::json::object();
  for (flow::MinigameSlot* slot : manager->Minigames()) {
    if (slot->minigame != current) continue;
    report["name"] = slot->name;
    if (slot->describe) slot->describe(report);
  }
  report["practice"] = run->Practice();
  // A slot may have no describe function or add no touch entries; the array must exist before the
  // controls are appended.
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
