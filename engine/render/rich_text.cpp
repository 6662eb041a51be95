/*
 * Turns text with inline style tags into bare text plus styled spans, in three steps that must run
 * in this order. Tokenize cuts the source into literal runs and well-formed tags, PairTags marks
 * the tags that have a partner, and ParseRichText walks the tokens with a stack of styles,
 * appending text under the top one. Malformed or unpartnered tags are not errors: they stay in the
 * output as ordinary characters.
 */
#include "engine/render/rich_text.h"

#include <charconv>
#include <cmath>

namespace engine::render {
namespace {

enum class TagKind { Bold, Italic, Color, Size };

// `color` and `size` carry a value only in an opening tag of that kind.
struct Tag {
  TagKind kind = TagKind::Bold;
  bool closing = false;
  Color color;
  float size = 0;
};

/// A piece of the source: plain text, or a well-formed tag.
struct Token {
  // Half-open range in the source; a tag's includes its angle brackets, so an unpaired one shows
  // exactly as typed.
  std::size_t begin = 0;
  std::size_t end = 0;
  std::optional<Tag> tag;  // none: literal text
  bool paired = false;     // tags only: it has its partner, so it acts instead of showing
};

[[nodiscard]] std::optional<int> HexDigit(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

/// "#RRGGBB" or "#RRGGBBAA".
[[nodiscard]] std::optional<Color> ParseColor(std::string_view v) noexcept {
  if (v.size() != 7 && v.size() != 9) return std::nullopt;
  if (v[0] != '#') return std::nullopt;
  int bytes[4] = {0, 0, 0, 255};
  // Runs three times for 7 characters and four for 9; without the last pair alpha stays 255, so
  // "#FF8000" gives 255, 128, 0, 255.
  for (std::size_t i = 0; i * 2 + 1 < v.size(); ++i) {
    const auto hi = HexDigit(v[1 + i * 2]);
    const auto lo = HexDigit(v[2 + i * 2]);
    if (!hi || !lo) return std::nullopt;
    bytes[i] = *hi * 16 + *lo;
  }
  return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

/// A positive size in canvas units, at most kMaxRichTextSize ("32" or "32.5").
[[nodiscard]] std::optional<float> ParseSize(std::string_view v) noexcept {
  if (v.empty() || v.front() == '+' || v.front() == '-') return std::nullopt;
  float size = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
  // The whole string must be used up, so "32px" fails. from_chars also accepts "nan", which would
  // slip through the range check below because comparisons with it are false.
  if (ec != std::errc{} || end != v.data() + v.size() || !std::isfinite(size)) return std::nullopt;
  if (size < 1 || size > kMaxRichTextSize) return std::nullopt;
  return size;
}

/// The tag `body` (between '<' and '>') names, if it is one of ours and well formed.
[[nodiscard]] std::optional<Tag> ParseTag(std::string_view body) noexcept {
  Tag tag;
  if (!body.empty() && body.front() == '/') {
    tag.closing = true;
    body.remove_prefix(1);
    if (body == "b")
      tag.kind = TagKind::Bold;
    else if (body == "i")
      tag.kind = TagKind::Italic;
    else if (body == "color")
      tag.kind = TagKind::Color;
    else if (body == "size")
      tag.kind = TagKind::Size;
    else
      return std::nullopt;
    return tag;
  }
  if (body == "b") return Tag{.kind = TagKind::Bold, .closing = false, .color = {}, .size = 0};
  if (body == "i") return Tag{.kind = TagKind::Italic, .closing = false, .color = {}, .size = 0};
  if (body.starts_with("color=")) {
    const auto color = ParseColor(body.substr(6));
    if (!color) return std::nullopt;
    return Tag{.kind = TagKind::Color, .closing = false, .color = *color, .size = 0};
  }
  if (body.starts_with("size=")) {
    const auto size = ParseSize(body.substr(5));
    if (!size) return std::nullopt;
    return Tag{.kind = TagKind::Size, .closing = false, .color = {}, .size = *size};
  }
  return std::nullopt;
}

[[nodiscard]] std::vector<Token> Tokenize(std::string_view source) {
  std::vector<Token> tokens;
  std::size_t textStart = 0;
  auto flushText = [&](std::size_t upTo) {
    if (upTo > textStart) tokens.push_back({textStart, upTo, std::nullopt});
  };
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (source[i] != '<') continue;
    // Stopping at the next '<' as well leaves a stray one literal: "a < <b>" gives the text "a < "
    // and then the tag. `textStart` moves only past an accepted tag, so rejected ones merge into
    // the surrounding text.
    const std::size_t close = source.find_first_of("<>", i + 1);
    if (close == std::string_view::npos || source[close] != '>') continue;
    const auto tag = ParseTag(source.substr(i + 1, close - i - 1));
    if (!tag) continue;
    flushText(i);
    tokens.push_back({i, close + 1, tag});
    textStart = close + 1;
    i = close;
  }
  flushText(source.size());
  return tokens;
}

/// Marks the tags that close, or are closed by, the innermost open tag of their kind.
void PairTags(std::vector<Token>& tokens) {
  // A closing tag is compared with the top of this stack alone: in "<b><i>x</b></i>" the italic
  // pair acts and the bold tags stay visible. An inner tag left open likewise keeps outer ones
  // from pairing.
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (!tokens[i].tag) continue;
    const Tag& tag = *tokens[i].tag;
    if (!tag.closing) {
      open.push_back(i);
    } else if (!open.empty() && tokens[open.back()].tag->kind == tag.kind) {
      tokens[open.back()].paired = true;
      tokens[i].paired = true;
      open.pop_back();
    }
  }
}

// Keeps the spans in order, without gaps and never empty, together covering `text`; neighbours of
// equal style merge into one.
void Append(RichText& out, std::string_view piece, const SpanStyle& style) {
  if (piece.empty()) return;
  const std::size_t begin = out.text.size();
  out.text += piece;
  if (!out.spans.empty() && out.spans.back().style == style) {
    out.spans.back().end = out.text.size();
  } else {
    out.spans.push_back({begin, out.text.size(), style});
  }
}

}  // namespace

RichText ParseRichText(std::string_view source) {
  std::vector<Token> tokens = Tokenize(source);
  PairTags(tokens);
  RichText out;
  // The default style at the bottom is never popped: each paired closing tag follows its own
  // opening tag, which pushed an entry.
  std::vector<SpanStyle> styles{SpanStyle{}};
  for (const Token& token : tokens) {
    if (!token.tag || !token.paired) {
      Append(out, source.substr(token.begin, token.end - token.begin), styles.back());
      continue;
    }
    const Tag& tag = *token.tag;
    if (tag.closing) {
      styles.pop_back();
      continue;
    }
    // Starting from the enclosing style makes nested tags add up; popping later restores all of it
    // at once.
    SpanStyle style = styles.back();
    switch (tag.kind) {
      case TagKind::Bold:
        style.bold = true;
        break;
      case TagKind::Italic:
        style.italic = true;
        break;
      case TagKind::Color:
        style.color = tag.color;
        break;
      case TagKind::Size:
        style.size = tag.size;
        break;
    }
    styles.push_back(style);
  }
  return out;
}

// Tags are not looked for, so they stay in the text under one default span; an empty source gives
// no spans.
RichText PlainText(std::string_view source) {
  RichText out;
  Append(out, source, SpanStyle{});
  return out;
}

}  // namespace engine::render
