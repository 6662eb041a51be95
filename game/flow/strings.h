#pragma once
// Strings: the game's own texts (buttons, titles, minigame instructions) in the player's
// language, reached through `instance` and looked up by their English text: Tr("Next level").
// A language's table is read from its asset the first time the language is used; a text the
// table lacks, or a language without a table, shows in English. Labels that show a fixed text
// hold a TranslatedText, which follows every change of language within the frame.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/device/system_language.h"
#include "engine/render/text_renderer.h"
#include "game/flow/string_table.h"

namespace game::flow {

class Strings : public engine::Component {
 public:
  static inline engine::Ref<Strings> instance;

  /// Shows the game's texts in `language` from now on; also sets the face Han characters are
  /// drawn in. Using the language already in use changes nothing.
  void Use(engine::device::SystemLanguage language);
  [[nodiscard]] engine::device::SystemLanguage Language() const noexcept { return language; }
  /// `english` in the current language, or `english` itself when the table has no entry.
  [[nodiscard]] std::string Get(std::string_view english) const;
  /// Goes up by one at every change of language, so labels know to translate again.
  [[nodiscard]] int Revision() const noexcept { return revision; }

 protected:
  void OnLoad() override { instance = this; }

 private:
  engine::device::SystemLanguage language = engine::device::SystemLanguage::English;
  int revision = 0;
  /// The tables read so far, by language; a language whose file failed holds what was usable.
  std::map<engine::device::SystemLanguage, StringTable> tables;
  const StringTable* current = nullptr;
};

/// The game's own text `english` in the current language; "{}" in it is replaced by `argument`.
[[nodiscard]] std::string Tr(std::string_view english, std::string_view argument = {});

/// The CJK face that draws Han characters the way readers of `language` expect.
[[nodiscard]] engine::render::CjkFace CjkFaceFor(engine::device::SystemLanguage language) noexcept;

}  // namespace game::flow
