#pragma once
// The marker and tag vocabulary of conversation texts. "(Win)" and "(Lost)" mark end nodes and
// are the same in every language; the truth and lie tags of a reply are written in the asset's
// language. A language without tags of its own uses the English ones.
#include <array>
#include <string_view>

#include "engine/device/system_language.h"

namespace game::conversation {

inline constexpr std::string_view kWinMarker = "(Win)";
inline constexpr std::string_view kLostMarker = "(Lost)";
inline constexpr std::string_view kTruthTag = "(Truth)";
inline constexpr std::string_view kLieTag = "(Lie)";

struct LanguageTags {
  engine::device::SystemLanguage language;
  std::string_view truth;
  std::string_view lie;
};

/// The languages with tags of their own, besides English. The Chinese tags use the full-width
/// parentheses U+FF08 and U+FF09.
inline constexpr std::array<LanguageTags, 9> kTranslatedTags{{
    {engine::device::SystemLanguage::Russian, "(Правда)", "(Ложь)"},
    {engine::device::SystemLanguage::Spanish, "(Verdad)", "(Mentira)"},
    {engine::device::SystemLanguage::Portuguese, "(Verdade)", "(Mentira)"},
    {engine::device::SystemLanguage::Korean, "(진실)", "(거짓말)"},
    {engine::device::SystemLanguage::Japanese, "(真実)", "(うそ)"},
    {engine::device::SystemLanguage::German, "(Wahrheit)", "(Lüge)"},
    {engine::device::SystemLanguage::French, "(Vérité)", "(Mensonge)"},
    {engine::device::SystemLanguage::Arabic, "(الحقيقة)", "(كذبة)"},
    {engine::device::SystemLanguage::Chinese, "（实话）", "（撒谎）"},
}};

/// The ten languages conversations are written in: English and those of kTranslatedTags.
inline constexpr std::array<engine::device::SystemLanguage, 10> kConversationLanguages{
    engine::device::SystemLanguage::English, engine::device::SystemLanguage::Russian,
    engine::device::SystemLanguage::Spanish, engine::device::SystemLanguage::Portuguese,
    engine::device::SystemLanguage::Korean,  engine::device::SystemLanguage::Japanese,
    engine::device::SystemLanguage::German,  engine::device::SystemLanguage::French,
    engine::device::SystemLanguage::Arabic,  engine::device::SystemLanguage::Chinese,
};

/// The truth tag of `language` ("(Truth)" for a language without its own).
[[nodiscard]] constexpr std::string_view TruthTagOf(engine::device::SystemLanguage language) noexcept {
  for (const auto& tags : kTranslatedTags) {
    if (tags.language == language) return tags.truth;
  }
  return kTruthTag;
}
[[nodiscard]] constexpr std::string_view LieTagOf(engine::device::SystemLanguage language) noexcept {
  for (const auto& tags : kTranslatedTags) {
    if (tags.language == language) return tags.lie;
  }
  return kLieTag;
}

/// Whether an end node with this message loses the conversation (exact text, case included).
[[nodiscard]] constexpr bool IsLosingEnd(std::string_view message) noexcept {
  return message.find(kLostMarker) != std::string_view::npos;
}

}  // namespace game::conversation
