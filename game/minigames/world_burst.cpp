/*
 * Turns a canvas widget's place into a world position by way of the game manager and the main
 * camera, then leaves a timed clone of a template there.
 */
#include "game/minigames/world_burst.h"

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/flow/game_manager.h"

namespace game::minigames {

engine::SceneObject* BurstOver(engine::ui::RectTransform& widget, const engine::SceneObject& fxTemplate, float scale,
                               double lifetime) {
  engine::Scene& scene = widget.GetScene();
  const flow::GameManager* manager = flow::GameManager::instance.Get();
  const engine::render::Camera* camera = engine::render::Camera::Main(scene);
  // Checked before anything is cloned, so a nullptr return leaves the scene as it was.
  if (manager == nullptr || camera == nullptr) return nullptr;
  const engine::Vec3 screen = manager->RectTransformPointToScreenPoint(widget);
  const engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  engine::SceneObject& clone = scene.Instantiate(fxTemplate, nullptr);
  engine::Transform& transform = clone.GetTransform();
  transform.SetPosition(world);
  transform.SetRotation(engine::Quat(1, 0, 0, 0));
  transform.SetLocalScale(engine::Vec3(scale));
  scene.Destroy(clone, lifetime);
  // Good for at most `lifetime` seconds; a caller must not keep it longer.
  return &clone;
}

}  // namespace game::minigames
