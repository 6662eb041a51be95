#pragma once
// Layout: the pass that sizes and places UI objects from their content, once per frame after the
// end-of-frame destroys and before drawing (drawn frame or not), so that game code and tests see
// settled rectangles.
//
// The pass walks every active hierarchy that is or lies under a Canvas, depth first in sibling
// order, and calls each active, enabled LayoutController twice:
//
//   on the way down   BeforeChildren   what a parent decides for its children (their widths)
//   on the way up     AfterChildren    sizes that follow from the content, children first, so a
//                                      bubble's size reaches the list that stacks it and the
//                                      list's height reaches the scroll view that clamps it
//
// in one frame. Nothing is measured twice while a label and its settings stay the same.
//
// At rest the pass costs nothing: it walks only after something it reads has changed since the
// last pass that changed nothing (Scene::LayoutVersion counts changes of rectangles, of the
// hierarchy and of what is shown; LabelText::Revision those of labels' texts), and once more
// after a pass that moved or resized something. The settings of layout components (a fitter's
// maxWidth, a list's spacing) and of labels other than their text (font size, style, wrap) are
// plain fields set while the screen is built: one changed later takes effect with the next
// counted change, or at once after Scene::MarkLayoutChanged.
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::ui {

class Text;
class RectTransform;

/// How large a label's text is, in canvas units; the renderer's text service provides it.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  /// The size of `text` broken at `wrapWidth` canvas units (0: only at line breaks).
  [[nodiscard]] virtual Vec2 Measure(const Text& text, float wrapWidth) = 0;
};

/// Space kept free inside a rectangle, in canvas units.
struct Padding {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
  [[nodiscard]] constexpr float Horizontal() const noexcept { return left + right; }
  [[nodiscard]] constexpr float Vertical() const noexcept { return top + bottom; }
  friend constexpr bool operator==(const Padding&, const Padding&) = default;
};

/// A component the layout pass drives (TextFitter, VerticalLayout, ScrollRect...).
class LayoutController : public Component {
 public:
  LayoutController() = default;
  LayoutController(const LayoutController&) = default;
  ~LayoutController() override = default;

  /// Called before the object's children are laid out.
  virtual void BeforeChildren(TextMeasurer& /*measurer*/) {}
  /// Called after the object's children are laid out.
  virtual void AfterChildren(TextMeasurer& /*measurer*/) {}

 protected:
  /// The object's RectTransform (asserts that it has one).
  [[nodiscard]] RectTransform& OwnRect() const;
};

/// Marks an object that layout groups (VerticalLayout) leave where it is.
class LayoutIgnore : public Component {};

/// Whether `object` carries an enabled LayoutIgnore.
[[nodiscard]] bool IgnoresLayout(const SceneObject& object);

/// A rectangle's size along one axis (0: x, 1: y). Where its anchors on that axis coincide the
/// size is its size delta, read without walking up the parents, which keeps a pass cheap.
[[nodiscard]] float AxisSize(const RectTransform& rect, int axis);
/// Sets a rectangle's size along one axis, keeping the other.
void SetAxisSize(RectTransform& rect, int axis, float size);

/// Lays out every active canvas hierarchy of `scene`.
void RunLayout(const Scene& scene, TextMeasurer& measurer);
/// Lays out the subtree of `root` alone (it must be active in the hierarchy), as RunLayout does.
void RunLayout(SceneObject& root, TextMeasurer& measurer);

}  // namespace engine::ui
