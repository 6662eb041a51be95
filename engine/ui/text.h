#pragma once
// Text: a label drawn inside its RectTransform. Sizes are in canvas units.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/label_text.h"

namespace engine::ui {

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  Text(const Text&) = default;
  ~Text() override = default;

  LabelText text;  // UTF-8; assigned like a std::string (ui/label_text.h)
  float fontSize = 40.0f;
  FontStyle fontStyle = FontStyle::Normal;
  TextAlign alignment = TextAlign::UpperLeft;
  /// Break lines at the rectangle's width; otherwise a line runs past it.
  bool wrap = true;
  /// A text that does not fit its rectangle (an unwrapped line too wide, or wrapped lines too
  /// tall) is drawn smaller until it does, down to this size: a name in a header, an objective
  /// in any language. 0 keeps fontSize always.
  float minFontSize = 0;
  /// Line height as a multiple of the font's own.
  float lineSpacing = 1.0f;
  /// Read <b>, <i>, <color=#RRGGBB[AA]> and <size=N> tags in `text` (see render/rich_text.h);
  /// off, they are shown as typed.
  bool richText = false;
};

}  // namespace engine::ui
