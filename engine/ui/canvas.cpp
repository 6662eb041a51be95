/*
 * Keeps a scene's canvas list current: loading appends a canvas, destruction erases it, and the
 * registry is created on first use.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <memory>

#include "engine/core/scene.h"

namespace engine::ui {

CanvasRegistry& CanvasRegistry::Of(Scene& scene) {
  auto* registry = scene.FindService<CanvasRegistry>();
  return registry != nullptr ? *registry : scene.AddService(std::make_unique<CanvasRegistry>());
}

void Canvas::OnLoad() { CanvasRegistry::Of(GetScene()).canvases_.emplace_back(this); }

void Canvas::OnDestroy() {
  // Looked up without Of(), so that destroying a canvas never adds a registry.
  if (auto* registry = GetScene().FindService<CanvasRegistry>()) {
    std::erase_if(registry->canvases_, [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
  }
}

}  // namespace engine::ui
