#include "engine/ui/layout.h"

#include <cassert>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label_text.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

[[nodiscard]] bool HasEnabledCanvas(const SceneObject& object) {
  for (const auto& c : object.Components()) {
    if (c->Enabled() && dynamic_cast<const Canvas*>(c.get()) != nullptr) return true;
  }
  return false;
}

/// One object's controllers around its children. Returns whether it had any, so the way up
/// can skip the search on the (many) objects without. The first component is the transform,
/// never a controller: skipping it saves a failing cast per object.
bool Down(const SceneObject& object, TextMeasurer& measurer) {
  bool any = false;
  const auto& components = object.Components();
  for (std::size_t i = 1; i < components.size(); ++i) {
    auto* controller = dynamic_cast<LayoutController*>(components[i].get());
    if (controller == nullptr) continue;
    any = true;
    if (controller->IsAlive() && controller->Enabled()) controller->BeforeChildren(measurer);
  }
  return any;
}

void Up(const SceneObject& object, TextMeasurer& measurer) {
  const auto& components = object.Components();
  for (std::size_t i = 1; i < components.size(); ++i) {
    auto* controller = dynamic_cast<LayoutController*>(components[i].get());
    if (controller != nullptr && controller->IsAlive() && controller->Enabled()) controller->AfterChildren(measurer);
  }
}

void Walk(SceneObject& object, TextMeasurer& measurer, bool underCanvas) {
  if (!object.ActiveSelf()) return;
  underCanvas = underCanvas || HasEnabledCanvas(object);
  const bool any = underCanvas && Down(object, measurer);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(object.Child(i), measurer, underCanvas);
  if (any) Up(object, measurer);
}

}  // namespace

RectTransform& LayoutController::OwnRect() const {
  auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
  assert(rect != nullptr &&
         "a layout component needs a RectTransform: create its object with CreateObject<RectTransform>");
  return *rect;
}

bool IgnoresLayout(const SceneObject& object) {
  const auto& components = object.Components();
  for (std::size_t i = 1; i < components.size(); ++i) {
    const Component& c = *components[i];
    if (c.IsAlive() && c.Enabled() && dynamic_cast<const LayoutIgnore*>(&c) != nullptr) return true;
  }
  return false;
}

float AxisSize(const RectTransform& rect, int axis) {
  const auto a = static_cast<glm::length_t>(axis);
  if (rect.AnchorMin()[a] == rect.AnchorMax()[a]) return rect.SizeDelta()[a];
  return rect.Size()[a];
}

void SetAxisSize(RectTransform& rect, int axis, float size) {
  const auto a = static_cast<glm::length_t>(axis);
  if (rect.AnchorMin()[a] == rect.AnchorMax()[a]) {
    Vec2 delta = rect.SizeDelta();
    delta[a] = size;
    rect.SetSizeDelta(delta);
    return;
  }
  Vec2 full = rect.Size();
  full[a] = size;
  rect.SetSize(full);
}

void RunLayout(const Scene& scene, TextMeasurer& measurer) {
  const auto* registry = scene.FindService<CanvasRegistry>();
  if (registry == nullptr) {
    // Canvases register as they load. Before the scene loads (a screen built and captured at
    // once) every object is looked at; a loaded scene without a registry has no UI.
    if (!scene.Loaded()) {
      for (std::size_t i = 0; i < scene.RootCount(); ++i) Walk(scene.Root(i), measurer, false);
    }
    return;
  }
  // Nothing to do while nothing it reads has changed since a pass that changed nothing: the
  // scene counts changes to rectangles, the hierarchy and what is shown, and labels count
  // changes of their texts.
  const std::uint64_t before = scene.LayoutVersion();
  const std::uint64_t texts = LabelText::Revision();
  if (before == registry->settledLayout && texts == registry->settledTexts) return;
  // Each outermost active canvas; nested ones are laid out as part of it. The list is copied:
  // a layout component may create or destroy UI.
  const std::vector<Ref<Canvas>> canvases = registry->Canvases();
  for (const Ref<Canvas>& canvas : canvases) {
    if (!canvas || !canvas->IsActiveAndEnabled()) continue;
    const SceneObject* parent = canvas->Owner().Parent();
    if (parent != nullptr && parent->GetComponentInParent<Canvas>() != nullptr) continue;
    Walk(canvas->Owner(), measurer, true);
  }
  // A pass that moved or resized something runs again in the next frame, until one settles.
  registry->settledLayout = scene.LayoutVersion() == before ? before : 0;
  registry->settledTexts = texts;
}

void RunLayout(SceneObject& root, TextMeasurer& measurer) {
  if (!root.ActiveInHierarchy()) return;
  Walk(root, measurer, root.GetComponentInParent<Canvas>() != nullptr);
}

}  // namespace engine::ui
