#pragma once
// Building UI in code: one call per object, each taking a definition struct with defaults, as
//
//   ui::CreateImage(scene, {.name = "Card", .parent = &canvas, .size = {900, 600}, .sprite = "card"});
//   ui::CreateText(scene, {.name = "Title", .parent = &card, .anchor = ui::Anchor::Top, .text = "Hi"});
//
// Positions and sizes are canvas units. `position` is the anchored position: the offset of the
// pivot from the anchor, so a Top-anchored object at {0, -40} hangs 40 units below the top edge.
#include <string>

#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "engine/ui/text.h"

namespace engine::ui {

class RectTransform;

/// Where an object hangs in its parent. The pivot follows the anchor (a Top object's pivot is
/// its top centre); the Stretch kinds fill the parent along one or both axes, `size` then being
/// how much larger (positive) or smaller than the parent the object is.
enum class Anchor {
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
  Stretch,
  StretchTop,
  StretchBottom,
  StretchHorizontal,
  StretchVertical,
};

struct RectDef {
  std::string name = "Rect";
  SceneObject* parent = nullptr;
  Anchor anchor = Anchor::Center;
  Vec2 position{0, 0};
  Vec2 size{100, 100};
  bool active = true;
};

struct ImageDef {
  std::string name = "Image";
  SceneObject* parent = nullptr;
  Anchor anchor = Anchor::Center;
  Vec2 position{0, 0};
  Vec2 size{100, 100};
  bool active = true;
  /// A sprite registry name; empty fills the rectangle with `color`.
  std::string sprite{};
  Color color = Color::White();
  bool raycastTarget = true;
  bool preserveAspect = false;
  bool fillCenter = true;
};

struct TextDef {
  std::string name = "Text";
  SceneObject* parent = nullptr;
  Anchor anchor = Anchor::Center;
  Vec2 position{0, 0};
  Vec2 size{600, 100};
  bool active = true;
  std::string text{};
  float fontSize = 40;
  Color color = Color::Black();
  TextAlign alignment = TextAlign::MiddleCenter;
  FontStyle fontStyle = FontStyle::Normal;
  bool wrap = true;
  float lineSpacing = 1;
};

/// Sets anchors and pivot for `anchor`, then the anchored position and size delta.
void Place(RectTransform& rect, Anchor anchor, Vec2 position, Vec2 size) noexcept;

/// The main canvas: a root object with a Canvas of 1080 × 1920 units, origin at its centre.
SceneObject& CreateCanvas(Scene& scene, std::string name = "Canvas", int sortingOrder = 0);
/// An object with a RectTransform only (a group to lay others out in).
SceneObject& CreateRect(Scene& scene, const RectDef& def);
SceneObject& CreateImage(Scene& scene, const ImageDef& def);
SceneObject& CreateText(Scene& scene, const TextDef& def);

/// The RectTransform of a UI object (asserts that it has one).
[[nodiscard]] RectTransform& RectOf(SceneObject& object);

}  // namespace engine::ui
