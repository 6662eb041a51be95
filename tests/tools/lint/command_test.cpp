// fibchat_lint as a command: a temporary asset folder, the real binary, its output and exit code.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tests/support/run_command.h"
#include "tools/lint_conversations/scan.h"

namespace {

namespace fs = std::filesystem;

using support::RunResult;

// The arguments reach the shell unquoted, so a caller has to quote a path itself. Output and error
// text come back merged.
RunResult RunLint(const std::string& arguments) { return support::RunCommand(FIBCHAT_LINT, arguments); }

// A sound level: the truth wins, the lie loses.
constexpr std::string_view kSoundEnglish = R"json({"otherName": "Sam", "objective": "Be honest", "yourPhoto": 0,
  "otherPhoto": 3, "dialogues": [
    {"message": "Was it you?", "options": [{"message": "Yes (Truth)", "targetIndex": 1},
                                           {"message": "No (Lie)", "targetIndex": 2}]},
    {"message": "Thanks (Win)", "options": []},
    {"message": "Liar (Lost)", "options": []}]})json";

// Same targets and pictures as kSoundEnglish, so comparing the two yields no finding. The reply
// tags are Spanish, while the end markers stay as they are in English.
constexpr std::string_view kSoundSpanish = R"json({"otherName": "Sam", "objective": "Sé sincero", "yourPhoto": 0,
  "otherPhoto": 3, "dialogues": [
    {"message": "¿Fuiste tú?", "options": [{"message": "Sí (Verdad)", "targetIndex": 1},
                                           {"message": "No (Mentira)", "targetIndex": 2}]},
    {"message": "Gracias (Win)", "options": []},
    {"message": "Mentiroso (Lost)", "options": []}]})json";

// Gives each test its own asset folder: the test writes files below DialogueData, runs the linter
// on the root and checks output and exit code.
class LintCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test name keep folders apart when tests run side by side in several
    // processes.
    root_ = fs::temp_directory_path() / ("fibchat_lint_" + std::to_string(getpid()) + "_" + test->name());
    // Process ids are reused, and a folder left by an aborted run would add its assets to the
    // counts the tests check.
    fs::remove_all(root_);
    fs::create_directories(root_ / "DialogueData");
  }
  void TearDown() override { fs::remove_all(root_); }

  void Write(const std::string& relative, std::string_view text) const {
    const fs::path file = root_ / "DialogueData" / relative;
    fs::create_directories(file.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is on disk before a
    // test starts the linter.
    std::ofstream(file, std::ios::binary) << text;
  }

  [[nodiscard]] RunResult Run(const std::string& options = "") const {
    // The options stay unquoted so that "--characters 4" splits into two arguments; the quotes
    // keep the path as one.
    return RunLint(options + " '" + root_.string() + "'");
  }

  fs::path root_;
};

TEST_F(LintCommand, SoundContentExitsZeroWithALinePerLevel) {
  Write("English/Level1.json", kSoundEnglish);
  Write("Spanish/Level1.json", kSoundSpanish);
  const RunResult run = Run();
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // The whole output is compared, so any extra line fails the test. Each level has one winning and
  // one losing reply, hence 2 paths, 1 winning and 0.50.
  EXPECT_EQ(run.output,
            "English/Level1: 3 nodes, 2 paths to an end (1 winning), random win 0.50\n"
            "Spanish/Level1: 3 nodes, 2 paths to an end (1 winning), random win 0.50\n"
            "2 assets, 0 errors, 0 warnings\n");
}

TEST_F(LintCommand, AnErrorExitsOneAndSaysFileNodeAndField) {
  Write("English/Level1.json", kSoundEnglish);
  std::string broken(kSoundEnglish);
  // 16 is the length of the text replaced. It belongs to the second reply, hence options[1] in the
  // expected line, and 9 lies outside the three nodes 0 to 2.
  broken.replace(broken.find("\"targetIndex\": 2"), 16, "\"targetIndex\": 9");
  Write("English/Level2.json", broken);
  Write("English/Level3.json", "{not json");
  const RunResult run = Run();
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("error: DialogueData/English/Level2.json: dialogues[0].options[1].targetIndex: 9 is not "
                            "a node (0..2)\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("error: DialogueData/English/Level3.json: (file): is not valid JSON\n"), std::string::npos)
      << run.output;
  // The colon directly after the level name matches a summary line only, since error lines read
  // "Level2.json:".
  EXPECT_EQ(run.output.find("English/Level2:"), std::string::npos) << "no summary of a level that was not read";
  // Assets that could not be read still count towards the total of 3.
  EXPECT_NE(run.output.find("3 assets, 2 errors, 0 warnings\n"), std::string::npos) << run.output;
}

TEST_F(LintCommand, GraphErrorsExitOne) {
  std::string allLost(kSoundEnglish);
  // Replaces the 12 characters of the only winning end, so both paths now lose.
  allLost.replace(allLost.find("Thanks (Win)"), 12, "Bye (Lost)");
  Write("English/Level1.json", allLost);
  const RunResult run = Run();
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("error: DialogueData/English/Level1.json: dialogues: no winning end can be reached"),
            std::string::npos)
      << run.output;
  // Unlike a level that could not be read, one with a graph error still gets its summary line.
  EXPECT_NE(run.output.find("English/Level1: 3 nodes, 2 paths to an end (0 winning), random win 0.00\n"),
            std::string::npos);
}

TEST_F(LintCommand, WarningsKeepExitZero) {
  Write("English/Level1.json", kSoundEnglish);
  std::string swapped(kSoundSpanish);
  swapped.replace(swapped.find("Sí (Verdad)"), 11, "Sí (Truth)");
  Write("Spanish/Level1.json", swapped);
  Write("Spanish/Level2.json", kSoundSpanish);
  const RunResult run = Run();
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("warning: DialogueData/Spanish/Level1.json: dialogues[0].options[0].message: carries 0"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("warning: DialogueData/Spanish/Level1.json: dialogues[0].options[0].message: is untagged "
                            "where English is tagged as the truth"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("warning: DialogueData/Spanish/Level2.json: (file): has no English counterpart"),
            std::string::npos)
      << run.output;
  // The three warnings are the reply without a Spanish tag, the same reply differing from English,
  // and Spanish/Level2, for which no English level was written.
  EXPECT_NE(run.output.find("3 assets, 0 errors, 3 warnings\n"), std::string::npos) << run.output;
}

TEST_F(LintCommand, AFolderThatIsNoLanguageIsAnError) {
  Write("English/Level1.json", kSoundEnglish);
  Write("Klingon/Level1.json", kSoundEnglish);
  Write("Unknown/Level1.json", kSoundEnglish);
  const RunResult run = Run();
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("error: DialogueData/Klingon: (folder): is not a language"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("error: DialogueData/Unknown: (folder): is not a language"), std::string::npos)
      << run.output;
  // The files inside the two rejected folders are not counted as assets: one asset remains, and
  // each folder adds one error.
  EXPECT_NE(run.output.find("1 asset, 2 errors, 0 warnings\n"), std::string::npos) << run.output;
}

TEST_F(LintCommand, CharactersBoundThePhotoIndices) {
  Write("English/Level1.json", kSoundEnglish);  // otherPhoto 3
  // The highest picture used is 3, so 4 characters (0..3) just suffice and 3 characters (0..2) do
  // not.
  EXPECT_EQ(Run("--characters 4").exitCode, 0);
  const RunResult run = Run("--characters 3");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("error: DialogueData/English/Level1.json: otherPhoto: 3 is not a picture (0..2)"),
            std::string::npos)
      << run.output;
}

TEST_F(LintCommand, LevelsAreListedInNumberOrderEnglishFirst) {
  // Written in an order that is neither the expected one nor plain text order, which would put
  // Level10 before Level2.
  for (const char* name : {"Level10", "Level2", "Level1"})
    Write(std::string("English/") + name + ".json", kSoundEnglish);
  // Both replies are warned about twice, once for lacking an Arabic tag and once for differing
  // from English, which makes the 4 warnings.
  Write("Arabic/Level1.json", kSoundEnglish);  // English tags in an Arabic asset: warnings only
  Write("English/notes.txt", "not an asset");
  const RunResult run = Run();
  const auto at = [&](std::string_view line) { return run.output.find(line); };
  // find() returns npos, the largest value, for a missing line, so without this check an absent
  // Level10 would still pass as coming after Level2.
  ASSERT_NE(at("English/Level10:"), std::string::npos) << run.output;
  EXPECT_LT(at("English/Level1:"), at("English/Level2:"));
  EXPECT_LT(at("English/Level2:"), at("English/Level10:"));
  EXPECT_LT(at("English/Level10:"), at("Arabic/Level1:"));
  EXPECT_NE(at("4 assets, 0 errors, 4 warnings\n"), std::string::npos) << run.output;
}

// The string tables are checked against English before the conversations, whose summary
// stays the last line; a text a table lacks is counted, not an error (it shows in English).
TEST_F(LintCommand, StringTablesAreHeldAgainstEnglish) {
  struct Case {
    const char* label;
    const char* file;
    const char* json;
    int exitCode;
    const char* line;
  };
  // The English table holds "Done" and "Skip". A German table with just "Done" leaves 1
  // untranslated and exits 0, while an extra key such as "Dune", an empty value, broken JSON or an
  // unknown language name exits 1.
  const Case cases[] = {
      {"sound", "German.json", R"({"Done": "Fertig", "Skip": "Überspringen"})", 0,
       "Strings/German.json: 2 texts, 0 untranslated\n"},
      {"one text left", "German.json", R"({"Done": "Fertig"})", 0, "Strings/German.json: 1 texts, 1 untranslated\n"},
      {"a text English lacks", "German.json", R"({"Done": "Fertig", "Skip": "Weiter", "Dune": "Düne"})", 1,
       "error: Strings/German.json: \"Dune\": no such text in English\n"},
      {"an empty text", "German.json", R"({"Done": "", "Skip": "Weiter"})", 1,
       "error: Strings/German.json: \"Done\": the value is empty\n"},
      {"not JSON", "German.json", R"({"Done": "Fertig")", 1, "error: Strings/German.json: is not valid JSON\n"},
      {"no language", "Klingon.json", R"({"Done": "Qapla'"})", 1,
       "error: Strings/Klingon.json: the file name is not a language"},
  };
  // The one conversation is sound, so the exit code of each row depends on its string table alone.
  Write("English/Level1.json", kSoundEnglish);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Starts each row afresh; otherwise the German.json of an earlier row would still be there
    // when Klingon.json is checked.
    fs::remove_all(root_ / "Strings");
    fs::create_directories(root_ / "Strings");
    std::ofstream(root_ / "Strings" / "English.json") << R"({"Done": "Done", "Skip": "Skip"})";
    std::ofstream(root_ / "Strings" / c.file) << c.json;
    const RunResult run = Run();
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.line), std::string::npos) << run.output;
    // The closing summary counts conversations only: it reports 0 errors even in rows where a
    // string table makes the command exit 1.
    EXPECT_TRUE(run.output.ends_with("1 asset, 0 errors, 0 warnings\n")) << run.output;
  }
}

TEST_F(LintCommand, MissingConversationFolderIsAnError) {
  // SetUp creates this folder for every test, so it has to be removed here.
  fs::remove_all(root_ / "DialogueData");
  const RunResult run = Run();
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("DialogueData: (folder): missing"), std::string::npos) << run.output;
}

// Exit code 2 sets a wrong command line apart from code 1, which reports errors in the content. No
// fixture is needed, as the arguments themselves are refused.
TEST(LintCommandLine, UnusableArgumentsExitTwoWithTheUsage) {
  for (const char* arguments :
       {"", "--characters", "--characters abc /tmp", "--characters 0 /tmp", "--bogus /tmp", "/tmp /var"}) {
    const RunResult run = RunLint(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments << "\n" << run.output;
    EXPECT_NE(run.output.find("usage: fibchat_lint"), std::string::npos) << arguments;
  }
  EXPECT_EQ(RunLint("--help").exitCode, 0);
}

TEST(NaturalLess, NumbersCompareByValue) {
  using tools::lint_conversations::NaturalLess;
  struct Case {
    std::string_view a, b;
    bool less;
  };
  // Equal numbers with different zeros still get an order, "Level01" before "Level1", so distinct
  // names do not tie; a name is not less than itself, as sorting requires. The numbers in the last
  // row are too large for 64 bits, so digits cannot simply be parsed into an integer.
  const Case cases[] = {
      {"Level2", "Level10", true},
      {"Level10", "Level2", false},
      {"Level1", "Level1", false},
      {"Level", "Level1", true},
      {"Level9b", "Level10a", true},
      {"Intro", "Level1", true},
      {"Level1", "Level01", false},
      {"Level01", "Level1", true},
      {"Level99999999999999999999", "Level100000000000000000000", true},
  };
  for (const auto& c : cases) EXPECT_EQ(NaturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

}  // namespace
