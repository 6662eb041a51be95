#include "engine/assets/json_input.h"

namespace engine::assets {
namespace {

// How much of a string an error message repeats.
constexpr std::size_t kShownCharacters = 40;

/// The deepest nesting of `[` and `{` outside strings; stops counting past `limit`.
[[nodiscard]] int NestingDepth(std::string_view text, int limit) noexcept {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

/// A scalar as JSON writes it; bytes that are not UTF-8 are replaced rather than thrown over.
[[nodiscard]] std::string Written(const nlohmann::json& scalar) {
  return scalar.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

JsonInput ParseJsonInput(std::string_view text) {
  if (NestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
    return {nlohmann::json(nlohmann::json::value_t::discarded),
            "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
  }
  nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) return {std::move(value), "is not valid JSON"};
  return {std::move(value), {}};
}

std::string DescribeJsonValue(const nlohmann::json& value) {
  if (value.is_array()) return "a list of " + std::to_string(value.size());
  if (value.is_object()) return "an object of " + std::to_string(value.size());
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    if (s.size() <= kShownCharacters) return Written(value);
    // Cut at a character's start, so the message stays valid UTF-8.
    std::size_t cut = kShownCharacters;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return Written(nlohmann::json(s.substr(0, cut))) + "… (" + std::to_string(s.size()) + " bytes)";
  }
  return Written(value);
}

}  // namespace engine::assets
