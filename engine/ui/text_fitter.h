#pragma once
// TextFitter: sizes its object's rectangle to a label's preferred size, in the layout pass
// (layout.h), on the way up.
//
//   width  = min(unbroken text width, maxWidth) + padding.left + padding.right   (fitWidth)
//   height = text height broken at that width + padding.top + padding.bottom     (fitHeight)
//
// each at least minWidth / minHeight. An axis that is not fitted keeps its size; the text is
// then broken at that width less the padding. The label is the Text on the fitter's own object,
// or `target`: typically a bubble background fits itself around a text child, and the fitter
// then also places the child to fill the bubble less the padding, so the label breaks its lines
// exactly where they were measured.
//
// Measurements are kept until the label's text or settings, or the fitter's own, change.
#include <string>

#include "engine/ui/layout.h"
#include "engine/ui/text.h"

namespace engine::ui {

class TextFitter : public LayoutController {
 public:
  TextFitter() = default;
  TextFitter(const TextFitter&) = default;
  ~TextFitter() override = default;

  /// The label to fit; empty means the Text on this object.
  Ref<Text> target;
  /// Widest the text may run before it is broken, canvas units; 0 or less: no limit.
  float maxWidth = 0;
  Padding padding;
  float minWidth = 0;
  float minHeight = 0;
  bool fitWidth = true;
  bool fitHeight = true;

  void AfterChildren(TextMeasurer& measurer) override;

 protected:
  void RemapRefs(const CloneMap& map) override { map.Remap(target); }

 private:
  // What the cached size was measured from.
  struct Key {
    std::string text;
    float fontSize = 0;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 0;
    bool wrap = false;
    bool richText = false;
    float wrapLimit = 0;  // maxWidth, or the fixed width's room when the width is not fitted
    bool fitWidth = false;
  };

  [[nodiscard]] Text* Label() const;
  [[nodiscard]] Vec2 ContentSize(const Text& label, float fixedRoom, TextMeasurer& measurer);
  void PlaceTarget(Text& label) const;

  Key key_;
  Vec2 content_{0, 0};
  bool measured_ = false;
};

}  // namespace engine::ui
