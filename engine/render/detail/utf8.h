#pragma once
// Engine-internal: minimal UTF-8 walking for line breaking and font lookups.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine::render::detail {

/// Length in bytes of the UTF-8 sequence starting with `lead` (1 for a stray byte, so that
/// malformed text still advances).
[[nodiscard]] constexpr std::size_t Utf8Length(unsigned char lead) noexcept {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

/// The code point at byte `i` of `s`, and moves `i` past it; U+FFFD for malformed input.
[[nodiscard]] constexpr char32_t NextCodePoint(std::string_view s, std::size_t& i) noexcept {
  const auto lead = static_cast<unsigned char>(s[i]);
  const std::size_t n = Utf8Length(lead);
  if (i + n > s.size()) {
    i = s.size();
    return U'\uFFFD';
  }
  char32_t cp = n == 1 ? lead : n == 2 ? (lead & 0x1Fu) : n == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0u) != 0x80u) {
      i += k;
      return U'\uFFFD';
    }
    cp = (cp << 6) | (c & 0x3Fu);
  }
  i += n;
  return cp;
}

}  // namespace engine::render::detail
