#pragma once
// StringTable: one language's texts for the game's own screens, read from
// Strings/<language member name>.json. The keys are the English texts and the values their
// translation:
//   { "Next level": "Nächstes Level", "{} taps left": "Noch {}-mal tippen" }
// "{}" stands for a number or a name filled in when the text is shown.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/system_language.h"

namespace game::flow {

using StringTable = std::map<std::string, std::string, std::less<>>;

struct StringTableLoad {
  StringTable table;
  /// What is wrong with the file, each naming it and the key ("Strings/German.json: "Done": the
  /// value is empty"). Entries with a problem are left out of `table`; the rest is usable.
  std::vector<std::string> errors;
  [[nodiscard]] bool Ok() const noexcept { return errors.empty(); }
};

/// Reads a table: a JSON object of non-empty strings. `source` names it in the errors.
[[nodiscard]] StringTableLoad ParseStringTable(std::string_view json, std::string_view source);

/// "Strings/" + language member name.
[[nodiscard]] std::string StringTablePath(engine::device::SystemLanguage language);

/// Loads `language`'s table from the asset folder; a missing file is an error like any other.
[[nodiscard]] StringTableLoad LoadStringTable(engine::device::SystemLanguage language);

}  // namespace game::flow
