#pragma once
// The world-space bursts a minigame leaves over its widgets (game/minigames/world_burst.h), as
// the main camera draws them: the active burst effects of the scene. Templates are never loaded
// (they sit under an inactive root), so every one found is a live clone.
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/burst_effect.h"
#include "engine/render/camera.h"

namespace minigametest {

[[nodiscard]] inline std::vector<engine::render::BurstEffect*> LiveBursts(const engine::Scene& scene) {
  std::vector<engine::render::BurstEffect*> bursts;
  const auto* registry = scene.FindService<engine::render::WorldRegistry>();
  if (registry == nullptr) return bursts;
  for (const auto& drawable : registry->Drawables()) {
    auto* burst = dynamic_cast<engine::render::BurstEffect*>(drawable.Get());
    if (burst != nullptr && burst->IsActiveAndEnabled()) bursts.push_back(burst);
  }
  return bursts;
}

/// Where a burst shows on screen, in screen pixels.
[[nodiscard]] inline engine::Vec2 OnScreen(const engine::render::BurstEffect& burst) {
  const auto* camera = engine::render::Camera::Main(burst.GetScene());
  const engine::Vec3 p = camera->WorldToScreenPoint(burst.GetTransform().Position());
  return {p.x, p.y};
}

}  // namespace minigametest
