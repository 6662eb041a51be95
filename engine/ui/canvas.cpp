#include "engine/ui/canvas.h"

#include <algorithm>
#include <memory>

#include "engine/core/scene.h"

namespace engine::ui {

void Canvas::OnLoad() {
  Scene& scene = GetScene();
  auto* registry = scene.FindService<CanvasRegistry>();
  if (registry == nullptr) registry = &scene.AddService(std::make_unique<CanvasRegistry>());
  registry->canvases_.emplace_back(this);
}

void Canvas::OnDestroy() {
  if (auto* registry = GetScene().FindService<CanvasRegistry>()) {
    std::erase_if(registry->canvases_, [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
  }
}

}  // namespace engine::ui
