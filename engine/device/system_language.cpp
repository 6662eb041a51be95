/*
 * Turns locale strings into SystemLanguage values and works out which language the device prefers.
 * Detection tries the override, then SDL's list, then the environment, and passes each candidate
 * through LanguageFromLocale, which splits it into subtags, looks the language up in kCodes and
 * refines Chinese by script or region. The name and number conversions rest on kNames being in
 * enumeration order. The only mutable state is the atomic override, so it may be set from one
 * thread while another detects.
 */
#include "engine/device/system_language.h"

#include <SDL.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <string>

namespace engine::device {
namespace {

using enum SystemLanguage;

// Indexed by the enumeration's value.
constexpr std::array<std::string_view, kSystemLanguageCount> kNames = {
    "Afrikaans",  "Arabic",   "Basque",  "Belarusian",    "Bulgarian",  "Catalan",           "Chinese",
    "Czech",      "Danish",   "Dutch",   "English",       "Estonian",   "Faroese",           "Finnish",
    "French",     "German",   "Greek",   "Hebrew",        "Hungarian",  "Icelandic",         "Indonesian",
    "Italian",    "Japanese", "Korean",  "Latvian",       "Lithuanian", "Norwegian",         "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak",     "Slovenian",         "Spanish",
    "Swedish",    "Thai",     "Turkish", "Ukrainian",     "Vietnamese", "ChineseSimplified", "ChineseTraditional",
    "Unknown",
};
// Stops the build when a language is added without raising kSystemLanguageCount. The order of
// kNames is not checked, so a new name has to go at the position of its number, with "Unknown"
// kept last.
static_assert(static_cast<int>(Unknown) == kSystemLanguageCount - 1);

struct LanguageCode {
  std::string_view code;  // ISO 639-1, lower case
  SystemLanguage language;
};

// "iw" and "in" are the withdrawn codes for Hebrew and Indonesian that older systems (and Java) still report.
constexpr std::array kCodes = std::to_array<LanguageCode>({
    {"af", Afrikaans},     {"ar", Arabic},        {"eu", Basque},        {"be", Belarusian},    {"bg", Bulgarian},
    {"ca", Catalan},       {"zh", Chinese},       {"cs", Czech},         {"da", Danish},        {"nl", Dutch},
    {"en", English},       {"et", Estonian},      {"fo", Faroese},       {"fi", Finnish},       {"fr", French},
    {"de", German},        {"el", Greek},         {"he", Hebrew},        {"iw", Hebrew},        {"hu", Hungarian},
    {"is", Icelandic},     {"id", Indonesian},    {"in", Indonesian},    {"it", Italian},       {"ja", Japanese},
    {"ko", Korean},        {"lv", Latvian},       {"lt", Lithuanian},    {"nb", Norwegian},     {"nn", Norwegian},
    {"no", Norwegian},     {"pl", Polish},        {"pt", Portuguese},    {"ro", Romanian},      {"ru", Russian},
    {"sr", SerboCroatian}, {"hr", SerboCroatian}, {"bs", SerboCroatian}, {"sh", SerboCroatian}, {"sk", Slovak},
    {"sl", Slovenian},     {"es", Spanish},       {"sv", Swedish},       {"th", Thai},          {"tr", Turkish},
    {"uk", Ukrainian},     {"vi", Vietnamese},
});

// Lies outside the enumeration's 0..42, so any member, Unknown included, can be forced.
constexpr int kNoOverride = -1;
std::atomic<int> gOverride{kNoOverride};

// Plain ASCII ranges rather than <cctype>, whose answers depend on the C locale and which must not
// be given a negative char.
[[nodiscard]] constexpr bool IsAlpha(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

[[nodiscard]] constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

[[nodiscard]] constexpr char Lower(char c) noexcept {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// True for empty text, so callers test the size as well.
[[nodiscard]] constexpr bool AllOf(std::string_view text, bool (*predicate)(char) noexcept) noexcept {
  for (char c : text) {
    if (!predicate(c)) {
      return false;
    }
  }
  return true;
}

[[nodiscard]] constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) {
      return false;
    }
  }
  return true;
}

// The pieces of a locale the mapping looks at; script and region are empty when absent.
struct LocaleParts {
  std::string_view language;
  std::string_view script;
  std::string_view region;
};

// Takes the first subtag as the language and recognises the rest by shape: four letters are a
// script, two letters or three digits a region, and the first of each kind wins.
// "zh_Hant-HK.UTF-8" is cut to "zh_Hant-HK" and gives zh, Hant and HK; in "zh-yue-HK" the middle
// part fits no shape and is skipped. The parts are views into the caller's text and must not
// outlive it.
[[nodiscard]] LocaleParts SplitLocale(std::string_view locale) noexcept {
  // POSIX puts the codeset after '.' and a modifier after '@'; neither names the language.
  locale = locale.substr(0, locale.find_first_of(".@"));
  LocaleParts parts;
  bool first = true;
  while (!locale.empty()) {
    const std::size_t end = locale.find_first_of("_-");
    const std::string_view subtag = locale.substr(0, end);
    // The last subtag has no separator after it; emptying the view then ends the loop.
    locale = end == std::string_view::npos ? std::string_view{} : locale.substr(end + 1);
    if (first) {
      parts.language = subtag;
      first = false;
    } else if (subtag.size() == 1) {
      break;  // a BCP-47 extension or private-use section follows; it never changes the language
    } else if (subtag.size() == 4 && AllOf(subtag, IsAlpha) && parts.script.empty()) {
      parts.script = subtag;
    } else if (((subtag.size() == 2 && AllOf(subtag, IsAlpha)) || (subtag.size() == 3 && AllOf(subtag, IsDigit))) &&
               parts.region.empty()) {
      parts.region = subtag;
    }
  }
  return parts;
}

// "zh-Hant-CN" is Traditional because the script wins over the region. With neither a known script
// nor a listed region, as in plain "zh", the general Chinese is kept.
[[nodiscard]] SystemLanguage ChineseVariant(const LocaleParts& parts) noexcept {
  // The script says which characters are meant outright; the region is only a hint, so it comes second.
  if (EqualsIgnoreCase(parts.script, "Hans")) {
    return ChineseSimplified;
  }
  if (EqualsIgnoreCase(parts.script, "Hant")) {
    return ChineseTraditional;
  }
  for (std::string_view region : {"CN", "SG"}) {
    if (EqualsIgnoreCase(parts.region, region)) {
      return ChineseSimplified;
    }
  }
  for (std::string_view region : {"TW", "HK", "MO"}) {
    if (EqualsIgnoreCase(parts.region, region)) {
      return ChineseTraditional;
    }
  }
  return Chinese;
}

}  // namespace

std::string_view LanguageName(SystemLanguage language) noexcept {
  const auto index = static_cast<int>(language);
  // A number cast to the enumeration can lie on either side of the range, so both ends are tested
  // before it is used as an index.
  if (index < 0 || index >= kSystemLanguageCount) {
    return kNames.back();
  }
  return kNames[static_cast<std::size_t>(index)];
}

std::optional<SystemLanguage> LanguageFromName(std::string_view name) noexcept {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) {
      // The position is the language's number, because kNames is indexed by it.
      return static_cast<SystemLanguage>(i);
    }
  }
  return std::nullopt;
}

std::optional<SystemLanguage> LanguageFromValue(int value) noexcept {
  if (value < 0 || value >= kSystemLanguageCount) {
    return std::nullopt;
  }
  return static_cast<SystemLanguage>(value);
}

// The language must be exactly two ASCII letters, in either case: "PT-br" gives Portuguese, while
// a three-letter code such as "fil" gives Unknown. Apart from Chinese, the script and region have
// no influence.
SystemLanguage LanguageFromLocale(std::string_view locale) noexcept {
  const LocaleParts parts = SplitLocale(locale);
  // "C" and "POSIX" fall out here too: neither is a two-letter language code.
  if (parts.language.size() != 2 || !AllOf(parts.language, IsAlpha)) {
    return Unknown;
  }
  for (const LanguageCode& entry : kCodes) {
    if (EqualsIgnoreCase(parts.language, entry.code)) {
      return entry.language == Chinese ? ChineseVariant(parts) : entry.language;
    }
  }
  return Unknown;
}

SystemLanguage DetectSystemLanguage() {
  // A forced Unknown is returned as it is and does not fall through to detection.
  if (const int forced = gOverride.load(std::memory_order_relaxed); forced != kNoOverride) {
    return static_cast<SystemLanguage>(forced);
  }
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    SystemLanguage found = Unknown;
    // SDL ends the array with an entry whose language is null. Entries come in order of
    // preference, so with "eo" before "de_AT" the first maps to Unknown and the second decides:
    // German.
    for (const SDL_Locale* entry = locales; entry->language != nullptr; ++entry) {
      std::string tag = entry->language;
      if (entry->country != nullptr) {
        tag.append("_").append(entry->country);
      }
      found = LanguageFromLocale(tag);
      if (found != Unknown) {
        // Leaves the loop instead of returning, so that the list is freed on this path too.
        break;
      }
    }
    SDL_free(locales);
    if (found != Unknown) {
      return found;
    }
  }
  // SDL on Linux reads only LANG and LANGUAGE; the POSIX variables are consulted in their
  // own order of precedence, and the first one set decides even if it says "C".
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as unset, and the next one is tried.
    if (value != nullptr && *value != '\0') {
      return LanguageFromLocale(value);
    }
  }
  return Unknown;
}

void SetSystemLanguageOverride(std::optional<SystemLanguage> language) noexcept {
  // Relaxed order is enough, since the number stands alone and publishes no other data.
  gOverride.store(language ? static_cast<int>(*language) : kNoOverride, std::memory_order_relaxed);
}

}  // namespace engine::device
