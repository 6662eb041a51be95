/*
 * Tests the conversions between language names, numbers and locale strings, and the detection of
 * the system language. The first tests compare the library with a table written out by hand, then
 * feed it names and numbers it must reject. A larger table maps locale strings to languages. The
 * detection tests change environment variables and a process-wide override, so their fixture
 * clears both influences before or after each test and restores the variables.
 */
#include "engine/device/system_language.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::device {
namespace {

using enum SystemLanguage;

// One row of the expected enumeration: the exact name and its number.
struct NamedValue {
  const char* name;
  int value;
};

// Written out from the design, not from the code: these numbers are what saved games hold.
constexpr NamedValue kEnumeration[] = {
    {"Afrikaans", 0},
    {"Arabic", 1},
    {"Basque", 2},
    {"Belarusian", 3},
    {"Bulgarian", 4},
    {"Catalan", 5},
    {"Chinese", 6},
    {"Czech", 7},
    {"Danish", 8},
    {"Dutch", 9},
    {"English", 10},
    {"Estonian", 11},
    {"Faroese", 12},
    {"Finnish", 13},
    {"French", 14},
    {"German", 15},
    {"Greek", 16},
    {"Hebrew", 17},
    {"Hungarian", 18},
    {"Icelandic", 19},
    {"Indonesian", 20},
    {"Italian", 21},
    {"Japanese", 22},
    {"Korean", 23},
    {"Latvian", 24},
    {"Lithuanian", 25},
    {"Norwegian", 26},
    {"Polish", 27},
    {"Portuguese", 28},
    {"Romanian", 29},
    {"Russian", 30},
    {"SerboCroatian", 31},
    {"Slovak", 32},
    {"Slovenian", 33},
    {"Spanish", 34},
    {"Swedish", 35},
    {"Thai", 36},
    {"Turkish", 37},
    {"Ukrainian", 38},
    {"Vietnamese", 39},
    {"ChineseSimplified", 40},
    {"ChineseTraditional", 41},
    {"Unknown", 42},
};
// Adding a language without a row here stops the build, so the round trip below can't silently
// skip a member.
static_assert(std::size(kEnumeration) == kSystemLanguageCount);

// Goes from name to value and from value to name separately, so an error in one direction can't
// hide behind the other. The ASSERT lines end the test before an empty optional is dereferenced.
TEST(SystemLanguage, NamesAndValuesRoundTripForEveryMember) {
  for (const NamedValue& entry : kEnumeration) {
    SCOPED_TRACE(entry.name);
    const std::optional<SystemLanguage> byName = LanguageFromName(entry.name);
    ASSERT_TRUE(byName.has_value());
    EXPECT_EQ(static_cast<int>(*byName), entry.value);
    const std::optional<SystemLanguage> byValue = LanguageFromValue(entry.value);
    ASSERT_TRUE(byValue.has_value());
    EXPECT_EQ(LanguageName(*byValue), entry.name);
  }
}

// No trimming, case folding or removal of separators takes place: one space or hyphen too many
// gives an empty result.
TEST(SystemLanguage, FromNameIsExactAndCaseSensitive) {
  for (const char* name : {"english", "ENGLISH", "English ", " English", "", "Serbo-Croatian", "Chinese_Simplified"}) {
    EXPECT_FALSE(LanguageFromName(name).has_value()) << '"' << name << '"';
  }
}

// The last member is 42, so -1 and 43 are the nearest numbers on either side; the INT limits catch
// a careless conversion or offset.
TEST(SystemLanguage, FromValueRejectsNumbersOutsideTheEnumeration) {
  for (int value : {-1, 43, 100, INT_MIN, INT_MAX}) {
    EXPECT_FALSE(LanguageFromValue(value).has_value()) << value;
  }
}

// Even a number forced into the type by a cast must yield a name, here the same one as the real
// member Unknown.
TEST(SystemLanguage, NameOfAnOutOfRangeValueIsUnknown) {
  EXPECT_EQ(LanguageName(static_cast<SystemLanguage>(99)), "Unknown");
}

TEST(SystemLanguage, LocalesMapByLanguageCode) {
  struct Case {
    const char* locale;
    SystemLanguage expected;
  };
  // Both '_' and '-' separate the parts, case is ignored, and an encoding after '.' or a modifier
  // after '@' has no effect. The whole language code counts: "fil_PH" must not turn into Finnish
  // because it begins with "fi". "iw" and "in" are the older codes for Hebrew and Indonesian. For
  // Chinese, "zh-Hans-HK" is simplified although "zh_HK" alone is traditional.
  const Case cases[] = {
      {"fr_FR.UTF-8", French},
      {"en_US", English},
      {"en", English},
      {"EN-gb", English},
      {"de_DE@euro", German},
      {"pt-BR", Portuguese},
      {"pt_PT.ISO-8859-1", Portuguese},
      {"es-419", Spanish},
      {"ja_JP.eucJP", Japanese},
      {"ko-KR", Korean},
      {"ar_EG", Arabic},
      {"ru_RU.KOI8-R", Russian},
      {"uk_UA", Ukrainian},
      {"he_IL", Hebrew},
      {"iw_IL", Hebrew},
      {"id_ID", Indonesian},
      {"in_ID", Indonesian},
      {"el_GR", Greek},
      {"fo_FO", Faroese},
      {"eu_ES", Basque},
      {"vi_VN", Vietnamese},
      // Chinese: the script decides first, then the region, else plain Chinese.
      {"zh", Chinese},
      {"zh_CN", ChineseSimplified},
      {"zh_CN.GB2312", ChineseSimplified},
      {"zh-SG", ChineseSimplified},
      {"zh-Hans", ChineseSimplified},
      {"zh-Hans-HK", ChineseSimplified},
      {"zh_TW", ChineseTraditional},
      {"zh_HK.UTF-8", ChineseTraditional},
      {"zh-MO", ChineseTraditional},
      {"zh-Hant", ChineseTraditional},
      {"zh-hant-cn", ChineseTraditional},
      {"zh-US", Chinese},
      // The varieties that share one entry.
      {"nb_NO", Norwegian},
      {"nn_NO.UTF-8", Norwegian},
      {"no", Norwegian},
      {"sr_RS", SerboCroatian},
      {"sr_RS@latin", SerboCroatian},
      {"sr-Latn-RS", SerboCroatian},
      {"hr_HR", SerboCroatian},
      {"bs_BA", SerboCroatian},
      {"sh", SerboCroatian},
      // Nothing to go on, or a language the enumeration lacks.
      {"C", Unknown},
      {"C.UTF-8", Unknown},
      {"POSIX", Unknown},
      {"", Unknown},
      {"ga_IE", Unknown},
      {"fil_PH", Unknown},
      {"x-klingon", Unknown},
      {"e", Unknown},
      {"_FR", Unknown},
      {"12_FR", Unknown},
  };
  // Comparing names instead of enum values makes a failure print readable languages.
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageName(LanguageFromLocale(c.locale)), LanguageName(c.expected)) << '"' << c.locale << '"';
  }
}

// Detection reads the process environment; each test states all of it and puts it back afterwards.
class DetectSystemLanguageTest : public ::testing::Test {
 protected:
  // The position of a name here is also the index of its old value in saved, so the two must keep
  // the same order.
  static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};

  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      // Copies the text before unsetenv, since the pointer from getenv may not survive a change to
      // the environment. An empty optional means the variable was not set, which differs from set
      // to an empty string.
      saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  void TearDown() override {
    // The override is global and would otherwise decide the result of later detections.
    SetSystemLanguageOverride(std::nullopt);
    for (std::size_t i = 0; i < std::size(kVariables); ++i) {
      if (saved[i]) {
        setenv(kVariables[i], saved[i]->c_str(), 1);
      } else {
        unsetenv(kVariables[i]);
      }
    }
  }

  std::vector<std::optional<std::string>> saved;
};

TEST_F(DetectSystemLanguageTest, FollowsTheEnvironment) {
  // A null pointer leaves the variable unset, while "" sets it to an empty value.
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* language;
    SystemLanguage expected;
  };
  // With "ga:de", Irish has no member, so German from the second place is taken. LC_ALL beats
  // LC_MESSAGES in the German row after it; in the next row LC_ALL is empty and therefore passed
  // over, which gives Italian.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, nullptr, Unknown},
      {nullptr, nullptr, "fr_FR.UTF-8", nullptr, French},
      {nullptr, nullptr, "zh_TW.UTF-8", nullptr, ChineseTraditional},
      // SDL's list comes first: an unmapped first choice gives way to the next preferred language.
      {nullptr, nullptr, "ga_IE.UTF-8", "ga:de", German},
      // With SDL saying nothing, the POSIX variables decide in their order of precedence.
      {"de_DE.UTF-8", "it_IT", "C", nullptr, German},
      {"", "it_IT.UTF-8", "C", nullptr, Italian},
      {nullptr, nullptr, "C", nullptr, Unknown},
      {nullptr, nullptr, "POSIX", nullptr, Unknown},
  };
  for (const Case& c : cases) {
    // Each row assigns or unsets all four variables, so nothing is left over from the row before.
    const std::pair<const char*, const char*> assignments[] = {
        {"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}, {"LANGUAGE", c.language}};
    std::string trace;
    for (const auto& [name, value] : assignments) {
      if (value != nullptr) {
        setenv(name, value, 1);
        // Builds text such as "LANG=C " that shows the failing environment.
        trace.append(name).append("=").append(value).append(" ");
      } else {
        unsetenv(name);
      }
    }
    EXPECT_EQ(LanguageName(DetectSystemLanguage()), LanguageName(c.expected)) << trace;
  }
}

TEST_F(DetectSystemLanguageTest, OverrideWinsUntilCleared) {
  setenv("LANG", "fr_FR.UTF-8", 1);
  SetSystemLanguageOverride(Korean);
  EXPECT_EQ(DetectSystemLanguage(), Korean);
  // Unknown is a real override, not a way to clear it: French from LANG stays hidden until nullopt
  // is set.
  SetSystemLanguageOverride(Unknown);
  EXPECT_EQ(DetectSystemLanguage(), Unknown);
  SetSystemLanguageOverride(std::nullopt);
  EXPECT_EQ(DetectSystemLanguage(), French);
}

}  // namespace
}  // namespace engine::device
