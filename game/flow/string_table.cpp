/*
 * Loads one language's JSON and sorts its entries into a usable table and a list of errors.
 * LoadStringTable builds the path, reads the text and leaves the checking to ParseStringTable.
 * Nothing is logged here: the caller decides what to do with the errors.
 */
#include "game/flow/string_table.h"

#include <nlohmann/json.hpp>

#include "engine/assets/json_input.h"
#include "engine/assets/resources.h"

namespace game::flow {

StringTableLoad ParseStringTable(std::string_view json, std::string_view source) {
  StringTableLoad load;
  const std::string where(source);
  const engine::assets::JsonInput input = engine::assets::ParseJsonInput(json);
  const nlohmann::json& root = input.value;
  // Tested before is_object(), which is also false for a discarded value, so that the parser's own
  // message is reported.
  if (root.is_discarded()) {
    load.errors.push_back(where + ": " + input.error);
    return load;
  }
  if (!root.is_object()) {
    load.errors.push_back(where + ": must be an object of English text to translation, not " +
                          std::string(root.type_name()));
    return load;
  }
  // A bad entry costs only itself, as the loop goes on to the next key.
  for (const auto& [key, value] : root.items()) {
    const std::string at = where + ": \"" + key + "\": ";
    if (key.empty()) {
      load.errors.push_back(at + "the key is empty");
    } else if (!value.is_string()) {
      load.errors.push_back(at + "must be a string, not " + std::string(value.type_name()));
    } else if (value.get_ref<const std::string&>().find_first_not_of(" \t\r\n") == std::string::npos) {
      load.errors.push_back(at + "the value is empty");
    } else {
      load.table.emplace(key, value.get<std::string>());
    }
  }
  return load;
}

std::string StringTablePath(engine::device::SystemLanguage language) {
  return "Strings/" + std::string(engine::device::LanguageName(language));
}

StringTableLoad LoadStringTable(engine::device::SystemLanguage language) {
  const engine::assets::TextResource text = engine::assets::LoadText(StringTablePath(language), ".json");
  if (!text.error.empty()) return {.table = {}, .errors = {text.source + ": " + text.error}};
  return ParseStringTable(text.text, text.source);
}

}  // namespace game::flow
