#include "engine/ui/text_fitter.h"

#include <algorithm>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

// Added to a measured one-line width, so that the label, set to exactly that width after a few
// float operations, does not find itself a hair too narrow and break its last word.
constexpr float kWrapSlack = 0.01f;

}  // namespace

Text* TextFitter::Label() const {
  if (Text* t = target.Get()) return t;
  return Owner().GetComponent<Text>();
}

Vec2 TextFitter::ContentSize(const Text& label, float fixedRoom, TextMeasurer& measurer) {
  const float wrapLimit = fitWidth ? maxWidth : fixedRoom;
  // Compared field by field so that an unchanged label costs no copy of its text.
  if (measured_ && key_.text == label.text && key_.fontSize == label.fontSize && key_.fontStyle == label.fontStyle &&
      key_.lineSpacing == label.lineSpacing && key_.wrap == label.wrap && key_.richText == label.richText &&
      key_.wrapLimit == wrapLimit && key_.fitWidth == fitWidth) {
    return content_;
  }
  if (!fitWidth) {
    content_ = {fixedRoom, measurer.Measure(label, std::max(fixedRoom, 0.0f)).y};
  } else {
    const Vec2 unbroken = measurer.Measure(label, 0);
    const float limit = maxWidth > 0 ? maxWidth : std::numeric_limits<float>::infinity();
    if (unbroken.x <= limit) {
      content_ = {unbroken.x + kWrapSlack, unbroken.y};
    } else {
      content_ = {limit, measurer.Measure(label, limit).y};
    }
  }
  key_ = {label.text, label.fontSize, label.fontStyle, label.lineSpacing,
          label.wrap, label.richText, wrapLimit,       fitWidth};
  measured_ = true;
  return content_;
}

void TextFitter::PlaceTarget(Text& label) const {
  if (&label.Owner() == &Owner() || label.Owner().Parent() != &Owner()) return;
  auto* rect = dynamic_cast<RectTransform*>(&label.GetTransform());
  if (rect == nullptr) return;
  const Vec2 room{padding.Horizontal(), padding.Vertical()};
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta(-room);
  // With stretched anchors the pivot sits at the parent's pivot fraction; this puts the child's
  // bottom-left corner at (left, bottom) inside the parent.
  rect->SetAnchoredPosition(Vec2{padding.left, padding.bottom} - rect->Pivot() * room);
}

void TextFitter::AfterChildren(TextMeasurer& measurer) {
  Text* label = Label();
  if (label == nullptr) return;
  RectTransform& rect = OwnRect();
  const float room = fitWidth ? 0.0f : AxisSize(rect, 0) - padding.Horizontal();
  const Vec2 content = ContentSize(*label, room, measurer);
  if (fitWidth) SetAxisSize(rect, 0, std::max(minWidth, content.x + padding.Horizontal()));
  if (fitHeight) SetAxisSize(rect, 1, std::max(minHeight, content.y + padding.Vertical()));
  PlaceTarget(*label);
}

}  // namespace engine::ui
