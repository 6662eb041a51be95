#include "engine/render/text_layout.h"

#include "engine/render/text_runs.h"

namespace engine::render {
namespace {

/// A piece of a paragraph no line breaks inside: a word, or one CJK character.
struct Unit {
  std::size_t begin = 0;
  std::size_t end = 0;
};

/// Hangul syllables and jamo. Korean is written in words with spaces between them, and lines
/// break at those spaces, not inside a word.
[[nodiscard]] bool IsHangul(char32_t c) noexcept {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF);
}

/// Whether a line may break between adjacent code points `a` and `b` with no space there.
[[nodiscard]] bool CjkBreak(char32_t a, char32_t b) noexcept {
  return (IsCjk(a) || IsCjk(b)) && !IsHangul(a) && !IsHangul(b) && !NoBreakBefore(b) && !NoBreakAfter(a);
}

/// The units of `paragraph`; a unit after a dropped space starts after it, so two spaces in a
/// row leave an empty unit between them (runs of spaces inside a line are kept).
[[nodiscard]] std::vector<Unit> UnitsOf(std::string_view paragraph, const DecodedText& decoded) {
  std::vector<Unit> units;
  Unit current{0, 0};
  const std::u32string& cps = decoded.codePoints;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const std::size_t at = decoded.offsets[i];
    if (cps[i] == U' ') {
      current.end = at;
      units.push_back(current);
      current = {at + 1, at + 1};
      continue;
    }
    if (i > 0 && at > current.begin && cps[i - 1] != U' ' && CjkBreak(cps[i - 1], cps[i])) {
      current.end = at;
      units.push_back(current);
      current = {at, at};
    }
  }
  current.end = paragraph.size();
  units.push_back(current);
  return units;
}

/// Byte offsets inside [begin, end) where a word too long for a line may be cut, and `end`.
[[nodiscard]] std::vector<std::size_t> CutPoints(const DecodedText& decoded, std::size_t begin, std::size_t end) {
  std::vector<std::size_t> cuts;
  for (std::size_t i = 0; i + 1 < decoded.offsets.size(); ++i) {
    const std::size_t next = decoded.offsets[i + 1];
    if (next <= begin || next > end) continue;
    if (next < end && ExtendsCluster(decoded.codePoints[i + 1])) continue;
    if (next < end && decoded.codePoints[i] == 0x200D) continue;  // inside a ZWJ sequence
    cuts.push_back(next);
  }
  if (cuts.empty() || cuts.back() != end) cuts.push_back(end);
  return cuts;
}

class Breaker {
 public:
  Breaker(std::string_view paragraph, float maxWidth, const RangeMeasureFn& measure)
      : decoded_(Decode(paragraph)), maxWidth_(maxWidth), measure_(measure), paragraph_(paragraph) {}

  std::vector<TextLine> Run() {
    for (const Unit& unit : UnitsOf(paragraph_, decoded_)) Add(unit);
    Flush();
    return std::move(lines_);
  }

 private:
  void Add(const Unit& unit) {
    const std::size_t begin = open_ ? lineBegin_ : unit.begin;
    if (const float w = measure_(begin, unit.end); w <= maxWidth_ || unit.end == begin) {
      Extend(begin, unit.end, w);
      return;
    }
    if (open_) Flush();
    if (unit.end == unit.begin) return;
    if (const float w = measure_(unit.begin, unit.end); w <= maxWidth_) {
      Extend(unit.begin, unit.end, w);
      return;
    }
    // A word longer than the line: as many whole clusters as fit on each line, at least one.
    std::size_t start = unit.begin;
    while (start < unit.end) {
      const std::vector<std::size_t> cuts = CutPoints(decoded_, start, unit.end);
      std::size_t lo = 1;
      std::size_t hi = cuts.size();
      while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (measure_(start, cuts[mid - 1]) <= maxWidth_)
          lo = mid;
        else
          hi = mid - 1;
      }
      Extend(start, cuts[lo - 1], measure_(start, cuts[lo - 1]));
      start = cuts[lo - 1];
      if (start < unit.end) Flush();
    }
  }

  void Extend(std::size_t begin, std::size_t end, float width) {
    // An empty line just after a break swallows the spaces there: it only opens on content.
    if (!open_ && end == begin) return;
    open_ = true;
    lineBegin_ = begin;
    lineEnd_ = end;
    lineWidth_ = width;
  }

  void Flush() {
    // A line that never opened is empty; it sits where the last one ended.
    lines_.push_back({{}, open_ ? lineWidth_ : 0, open_ ? lineBegin_ : lineEnd_, lineEnd_});
    open_ = false;
    lineWidth_ = 0;
  }

  DecodedText decoded_;
  float maxWidth_;
  const RangeMeasureFn& measure_;
  std::string_view paragraph_;
  std::vector<TextLine> lines_;
  bool open_ = false;
  std::size_t lineBegin_ = 0;
  std::size_t lineEnd_ = 0;
  float lineWidth_ = 0;
};

}  // namespace

std::vector<TextLine> BreakParagraph(std::string_view paragraph, float maxWidth, const RangeMeasureFn& measure) {
  if (maxWidth <= 0) return {{{}, measure(0, paragraph.size()), 0, paragraph.size()}};
  return Breaker(paragraph, maxWidth, measure).Run();
}

std::vector<TextLine> BreakLines(std::string_view text, float maxWidth, const MeasureFn& measure) {
  std::vector<TextLine> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    std::string_view paragraph =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    for (TextLine& line : BreakParagraph(
             paragraph, maxWidth, [&](std::size_t b, std::size_t e) { return measure(paragraph.substr(b, e - b)); })) {
      line.text = std::string(paragraph.substr(line.begin, line.end - line.begin));
      line.begin += start;
      line.end += start;
      lines.push_back(std::move(line));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace engine::render
