#pragma once

#include <optional>
#include <string_view>

namespace engine::device {

/// The device languages the engine reports. The numbers are persisted (the progress store keeps
/// the chosen language as one of them) and a member name is the name of a language's asset
/// folder, so neither may change.
enum class SystemLanguage : int {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
};

inline constexpr int kSystemLanguageCount = 43;

/// The exact member name ("English", "ChineseSimplified"); "Unknown" for a value outside the enumeration.
[[nodiscard]] std::string_view LanguageName(SystemLanguage language) noexcept;

/// Inverse of LanguageName: exact, case-sensitive member name.
[[nodiscard]] std::optional<SystemLanguage> LanguageFromName(std::string_view name) noexcept;

/// Accepts only the enumeration's numbers 0..42 (a stored value may be anything).
[[nodiscard]] std::optional<SystemLanguage> LanguageFromValue(int value) noexcept;

/// Maps a POSIX ("fr_FR.UTF-8", "sr_RS@latin") or BCP-47 ("pt-BR", "zh-Hans") locale by its
/// ISO 639 language code; Chinese is split by script or region where they say which.
/// "C", "POSIX", empty and unrecognised codes give Unknown.
[[nodiscard]] SystemLanguage LanguageFromLocale(std::string_view locale) noexcept;

/// The override if one is set, else the first of SDL's preferred locales that maps to a known
/// language, else LC_ALL, LC_MESSAGES or LANG (the first one set), else Unknown.
/// Needs no SDL_Init.
[[nodiscard]] SystemLanguage DetectSystemLanguage();

/// Forces what DetectSystemLanguage reports (the `--lang NAME` switch); nullopt detects again.
void SetSystemLanguageOverride(std::optional<SystemLanguage> language) noexcept;

}  // namespace engine::device
