#pragma once
// Reading JSON that comes from files: conversations, settings, the level list, string tables.
// Such a file may be anything, so two things are bounded: how deep it nests (a value nested
// tens of thousands deep parses, but printing it back, as an error message would, recurses once
// per level and overflows the stack) and how much of a bad value an error message repeats.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::assets {

/// The deepest nesting of lists and objects a data file may have. The game's own files nest
/// four deep at most.
inline constexpr int kMaxJsonDepth = 64;

struct JsonInput {
  nlohmann::json value;  // discarded (is_discarded()) when the text was refused
  std::string error;     // why: "is not valid JSON", "nests deeper than 64 levels"; empty when parsed
};

/// Parses `text`, refusing it before parsing when it nests deeper than kMaxJsonDepth.
[[nodiscard]] JsonInput ParseJsonInput(std::string_view text);

/// A value as an error message may show it: a number, true, false or null as written, a string
/// quoted and cut to a few dozen characters, a list or an object by its kind and size only.
[[nodiscard]] std::string DescribeJsonValue(const nlohmann::json& value);

}  // namespace engine::assets
