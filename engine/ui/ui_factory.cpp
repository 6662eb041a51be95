/*
 * Builds UI objects from definition structs. The Create functions for rects, images and texts go
 * through NewRect, which creates the object with a RectTransform and lays it out with Place;
 * images and texts then add their component and copy the settings across. Place turns a named
 * anchor into anchor and pivot fractions. CreateCanvas skips Place and keeps the RectTransform's
 * default centred anchors.
 */
#include "engine/ui/ui_factory.h"

#include <cassert>
#include <utility>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

struct AnchorFrame {
  Vec2 min;
  Vec2 max;
  Vec2 pivot;
};

// The fractions run from (0, 0) at the bottom left to (1, 1) at the top right. In each case the
// pivot lies on the same edge, corner or centre as the anchors, so a position is an offset from
// that spot to the matching spot of the object.
[[nodiscard]] constexpr AnchorFrame FrameOf(Anchor anchor) noexcept {
  switch (anchor) {
    case Anchor::Center:
      return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    case Anchor::Top:
      return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
    case Anchor::Bottom:
      return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
    case Anchor::Left:
      return {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
    case Anchor::Right:
      return {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
    case Anchor::TopLeft:
      return {{0, 1}, {0, 1}, {0, 1}};
    case Anchor::TopRight:
      return {{1, 1}, {1, 1}, {1, 1}};
    case Anchor::BottomLeft:
      return {{0, 0}, {0, 0}, {0, 0}};
    case Anchor::BottomRight:
      return {{1, 0}, {1, 0}, {1, 0}};
    case Anchor::Stretch:
      return {{0, 0}, {1, 1}, {0.5f, 0.5f}};
    case Anchor::StretchTop:
      // Anchors span the parent's full width but meet at its top, so size {0, 80} makes a strip as
      // wide as the parent and 80 high.
      return {{0, 1}, {1, 1}, {0.5f, 1}};
    case Anchor::StretchBottom:
      return {{0, 0}, {1, 0}, {0.5f, 0}};
    case Anchor::StretchHorizontal:
      return {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}};
    case Anchor::StretchVertical:
      return {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}};
  }
  // Reached only by a value that no case above handles; it is placed as Center.
  return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
}

SceneObject& NewRect(Scene& scene, std::string name, SceneObject* parent, bool active, Anchor anchor, Vec2 position,
                     Vec2 size) {
  SceneObject& object =
      scene.CreateObject<RectTransform>({.name = std::move(name), .parent = parent, .active = active});
  Place(RectOf(object), anchor, position, size);
  return object;
}

}  // namespace

void Place(RectTransform& rect, Anchor anchor, Vec2 position, Vec2 size) noexcept {
  const AnchorFrame frame = FrameOf(anchor);
  rect.SetAnchors(frame.min, frame.max);
  rect.SetPivot(frame.pivot);
  // With TopRight, position {-20, -10} puts the object's top right corner 20 left of and 10 below
  // the parent's.
  rect.SetAnchoredPosition(position);
  // On a stretched axis this is added to the parent's size: Stretch with {-40, -20} at position 0
  // leaves margins of 20 at the sides and 10 above and below.
  rect.SetSizeDelta(size);
}

SceneObject& CreateCanvas(Scene& scene, std::string name, int sortingOrder) {
  SceneObject& object = scene.CreateObject<RectTransform>({.name = std::move(name)});
  RectOf(object).SetSizeDelta(Canvas::kReferenceSize);
  object.AddComponent<Canvas>().sortingOrder = sortingOrder;
  return object;
}

SceneObject& CreateRect(Scene& scene, const RectDef& def) {
  return NewRect(scene, def.name, def.parent, def.active, def.anchor, def.position, def.size);
}

SceneObject& CreateImage(Scene& scene, const ImageDef& def) {
  SceneObject& object = NewRect(scene, def.name, def.parent, def.active, def.anchor, def.position, def.size);
  auto& image = object.AddComponent<Image>();
  image.sprite = def.sprite;
  image.color = def.color;
  image.raycastTarget = def.raycastTarget;
  image.preserveAspect = def.preserveAspect;
  image.fillCenter = def.fillCenter;
  return object;
}

SceneObject& CreateText(Scene& scene, const TextDef& def) {
  SceneObject& object = NewRect(scene, def.name, def.parent, def.active, def.anchor, def.position, def.size);
  auto& text = object.AddComponent<Text>();
  text.text = def.text;
  text.fontSize = def.fontSize;
  text.color = def.color;
  text.alignment = def.alignment;
  text.fontStyle = def.fontStyle;
  text.wrap = def.wrap;
  text.lineSpacing = def.lineSpacing;
  return object;
}

RectTransform& RectOf(SceneObject& object) {
  auto* rect = dynamic_cast<RectTransform*>(&object.GetTransform());
  // The cast fails for an object made with a plain Transform. The assert checks this only in
  // builds without NDEBUG, so callers must keep to objects that have a RectTransform.
  assert(rect != nullptr &&
         "RectOf on an object without a RectTransform: create UI objects with CreateRect/Image/Text");
  return *rect;
}

}  // namespace engine::ui
