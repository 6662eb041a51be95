/*
 * Switches the language in use and answers lookups from its table. Use loads a table on first
 * need, points current at it and raises the revision that labels compare against; Tr then goes
 * through Get, falling back to the English text.
 */
#include "game/flow/strings.h"

#include "engine/core/scene.h"
#include "engine/device/log.h"

namespace game::flow {

using engine::device::SystemLanguage;

void Strings::Use(SystemLanguage next) {
  // The null test lets the first Use(English) through: language already starts as English, but no
  // table is selected yet.
  if (current != nullptr && next == language) return;
  auto found = tables.find(next);
  if (found == tables.end()) {
    StringTableLoad load = LoadStringTable(next);
    for (const std::string& error : load.errors) {
      engine::device::LogWarning(error + "; those texts show in English");
    }
    // Stored even when loading failed, so the file is not read again. Map elements keep their
    // address as others are added, which keeps current valid.
    found = tables.emplace(next, std::move(load.table)).first;
  }
  language = next;
  current = &found->second;
  ++revision;
  if (auto* text = GetScene().FindService<engine::render::TextRenderer>()) text->SetCjkFace(CjkFaceFor(next));
}

std::string Strings::Get(std::string_view english) const {
  if (current != nullptr) {
    const auto it = current->find(english);
    if (it != current->end()) return it->second;
  }
  return std::string(english);
}

std::string Tr(std::string_view english, std::string_view argument) {
  const Strings* strings = Strings::instance.Get();
  std::string text = strings != nullptr ? strings->Get(english) : std::string(english);
  // Only the first "{}" is filled: "{} taps left" with "3" gives "3 taps left".
  if (const auto at = text.find("{}"); at != std::string::npos) text.replace(at, 2, argument);
  return text;
}

engine::render::CjkFace CjkFaceFor(SystemLanguage language) noexcept {
  switch (language) {
    case SystemLanguage::Japanese:
      return engine::render::CjkFace::Japanese;
    case SystemLanguage::Korean:
      return engine::render::CjkFace::Korean;
    case SystemLanguage::ChineseTraditional:
      return engine::render::CjkFace::TraditionalChinese;
    default:
      return engine::render::CjkFace::SimplifiedChinese;
  }
}

}  // namespace game::flow
