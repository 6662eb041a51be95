#include "engine/render/text_layout.h"

#include "engine/render/detail/utf8.h"

namespace engine::render {
namespace {

/// Breaks one paragraph (no '\n' inside) into `out`.
void BreakParagraph(std::string_view paragraph, float maxWidth, const MeasureFn& measure, std::vector<TextLine>& out) {
  if (maxWidth <= 0) {
    out.push_back({std::string(paragraph), measure(paragraph)});
    return;
  }
  std::string line;
  float lineWidth = 0;
  auto flush = [&] {
    out.push_back({line, lineWidth});
    line.clear();
    lineWidth = 0;
  };

  std::size_t pos = 0;
  while (pos <= paragraph.size()) {
    const std::size_t space = paragraph.find(' ', pos);
    std::string_view word = paragraph.substr(pos, space == std::string_view::npos ? std::string_view::npos : space - pos);
    pos = space == std::string_view::npos ? paragraph.size() + 1 : space + 1;

    // Runs of spaces inside a line are kept; a line never starts with the space of a break.
    std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (const float w = measure(candidate); w <= maxWidth || candidate.empty()) {
      line = std::move(candidate);
      lineWidth = w;
      continue;
    }
    if (!line.empty()) flush();
    if (word.empty()) continue;
    if (const float w = measure(word); w <= maxWidth) {
      line = std::string(word);
      lineWidth = w;
      continue;
    }
    // A word longer than the line: as many whole characters as fit on each line, at least one.
    while (!word.empty()) {
      std::vector<std::size_t> ends;
      for (std::size_t i = 0; i < word.size();) {
        (void)detail::NextCodePoint(word, i);
        ends.push_back(i);
      }
      std::size_t lo = 1;
      std::size_t hi = ends.size();
      while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (measure(word.substr(0, ends[mid - 1])) <= maxWidth) lo = mid; else hi = mid - 1;
      }
      const std::string_view piece = word.substr(0, ends[lo - 1]);
      word.remove_prefix(piece.size());
      line = std::string(piece);
      lineWidth = measure(piece);
      if (!word.empty()) flush();
    }
  }
  flush();
}

}  // namespace

std::vector<TextLine> BreakLines(std::string_view text, float maxWidth, const MeasureFn& measure) {
  std::vector<TextLine> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    BreakParagraph(paragraph, maxWidth, measure, lines);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace engine::render
