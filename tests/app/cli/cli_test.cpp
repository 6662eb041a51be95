// The fibchat command line: parsing in-process, and the real binary run headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "app/script.h"
#include "tests/support/run_command.h"

namespace {

namespace fs = std::filesystem;

// The arguments go in as the list a shell would have split, each value being the element after its
// flag. They must come back typed: French as an enum value, and 270x480 as width 270 and height
// 480, in that order.
TEST(CommandLine, GoodArgumentsFillTheOptions) {
  const auto parsed = app::ParseCommandLine({"--headless", "--seconds", "1.5", "--screenshot", "out.png", "--data-dir",
                                             "/tmp/fib", "--lang", "French", "--seed", "42", "--size", "270x480"});
  // Stops the test here, since the options mean nothing after a failed parse.
  ASSERT_EQ(parsed.error, "");
  const app::Options& o = parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_DOUBLE_EQ(o.seconds, 1.5);
  EXPECT_EQ(o.screenshot, fs::path("out.png"));
  EXPECT_EQ(o.dataDir, fs::path("/tmp/fib"));
  EXPECT_EQ(o.lang, engine::device::SystemLanguage::French);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.width, 270);
  EXPECT_EQ(o.height, 480);
}

// An empty list is valid input. The screenshot is an optional, so "not asked for" stays distinct
// from a path that was given.
TEST(CommandLine, NoArgumentsMeanTheWindow) {
  const auto parsed = app::ParseCommandLine({});
  EXPECT_EQ(parsed.error, "");
  EXPECT_FALSE(parsed.options.headless);
  EXPECT_FALSE(parsed.options.screenshot.has_value());
}

TEST(CommandLine, BadArgumentsAreRejectedWithAReason) {
  // Each inner list is one whole command line, parsed on its own. Where a bad number is the point,
  // --headless comes along, because --seconds is refused without it whatever its value. "nan" has
  // its own case because each ordered comparison with it is false, so a check such as "below 0 or
  // above the limit" would let it through.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--seconds"},
      {"--headless", "--seconds", "abc"},
      {"--headless", "--seconds", "-1"},
      {"--headless", "--seconds", "nan"},
      {"--headless", "--seconds", "1e9"},
      {"--seconds", "2"},  // only headless runs for a set time
      {"--screenshot"},
      {"--data-dir", ""},
      {"--lang", "Klingon"},
      {"--lang"},
      {"--seed", "-3"},
      {"--size", "100"},
      {"--size", "5x5"},
      {"--size", "20000x100"},
  };
  for (const auto& args : cases) {
    const auto parsed = app::ParseCommandLine(args);
    // The message shows at most two arguments. The size test is needed because a case such as
    // --bogus has no second element to read.
    EXPECT_NE(parsed.error, "") << args.front() << (args.size() > 1 ? " " + args[1] : "");
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << "the error is one line";
  }
}

using support::RunResult;

// The arguments reach a shell as one string, and tests rely on that: one adds a redirection,
// another a background job with kill and wait. Paths are inserted without quotes, so they must
// hold no spaces or shell characters.
RunResult RunFibchat(const std::string& arguments) { return support::RunCommand(FIBCHAT_BINARY, arguments); }

// Gives each test a folder of its own for stores, dumps, scripts and screenshots, so that no run
// can read what another test's run left behind.
class FibchatBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time apart, and the test name does
    // so within one process. The name can be asked for here because googletest has a current test
    // during SetUp.
    dir = fs::temp_directory_path() / ("fibchat_cli_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so a folder from a run killed before its TearDown may still be
    // there with an old store in it.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  // googletest calls this after a failed ASSERT too, so the files are gone by the time somebody
  // looks. What explains a failure has to go into the assertion's message.
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(FibchatBinary, HeadlessRunWritesAPngScreenshotAndKeepsItsStoreInTheDataDir) {
  const fs::path shot = dir / "out.png";
  const RunResult run =
      RunFibchat("--headless --seconds 1 --screenshot " + shot.string() + " --data-dir " + (dir / "data").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream png(shot, std::ios::binary);
  // Zeroed at the start, so a missing or short file leaves bytes that do not match the signature.
  std::array<char, 8> signature{};
  png.read(signature.data(), signature.size());
  // The length of 8 is given because the array has no terminating zero. The signature contains
  // line-ending characters, which is why the file is opened in binary mode.
  EXPECT_EQ(std::string(signature.data(), 8), "\x89PNG\r\n\x1a\n");
  EXPECT_GT(fs::file_size(shot), 1000u) << "a real picture, not an empty one";
  // SetUp makes only the outer folder, so both "data" and the store inside it must come from the
  // run.
  EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite"));
}

// Exit code 2 stands for a command line that cannot be used. A run that starts and then fails
// gives 1, as the unwritable screenshot below does.
TEST_F(FibchatBinary, BadArgumentGetsOneLineAndExitCode2) {
  const RunResult run = RunFibchat("--frobnicate");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("--frobnicate"), std::string::npos) << run.output;
  // The first newline must also be the last character: "abc\n" has size 4 and its newline at 3.
  // With empty output both sides would be the largest size_t and match, so the search for the flag
  // above is what rules out silence.
  EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "exactly one line: " << run.output;
}

// Help that was asked for is a success with code 0, unlike a usage error. Only the option names
// are searched for, so the wording and order of the text may change freely.
TEST_F(FibchatBinary, HelpListsTheOptions) {
  const RunResult run = RunFibchat("--help");
  EXPECT_EQ(run.exitCode, 0);
  for (const char* option : {"--headless", "--seconds", "--screenshot", "--data-dir", "--lang", "--help"}) {
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
  }
}

TEST_F(FibchatBinary, ScreenshotToAnUnwritablePlaceFailsWithExitCode1) {
  // Two levels of the path do not exist, so the file cannot simply be opened for writing. The run
  // has to report that through its exit code.
  const RunResult run = RunFibchat("--headless --screenshot " + (dir / "missing" / "deeper" / "x.png").string() +
                                   " --data-dir " + dir.string());
  EXPECT_EQ(run.exitCode, 1) << run.output;
}

// The shipped proof that level 2's minigame can be won from the command line alone: the script
// wipes the display row by row and answers the rating prompt with "Not now" (its last command, a
// tap, so the run must last until the tap's release is seen).
TEST_F(FibchatBinary, ShippedScriptWinsLevelTwosCleanTheDisplay) {
  // The scripts are found from the asset folder, whose parent also holds docs. The macro must not
  // end in a slash, or parent_path() would return the asset folder itself.
  const fs::path script = fs::path(FIBCHAT_TEST_ASSETS).parent_path() / "docs" / "scripts" / "level2-clean-display.txt";
  ASSERT_TRUE(fs::exists(script)) << script;
  const fs::path dump = dir / "out.json";
  // No --seconds is given, so the length of the run follows from the script.
  const RunResult run = RunFibchat("--headless --level 2 --ad-delay 0 --script " + script.string() + " --dump " +
                                   dump.string() + " --data-dir " + (dir / "data").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::ifstream in(dump);
  const nlohmann::json state = nlohmann::json::parse(in);
  // The state is const, and the const operator[] of nlohmann::json must not be given a missing
  // key. value() reads an absent flag as 0, so a lost game fails the comparison and prints the
  // prefs.
  EXPECT_EQ(state["prefs"].value("minigame2", 0), 1) << state["prefs"];
  const auto& canvas = state["canvas"];
  // Both halves are needed: the win panel has to be up and the minigame's own screen has to be
  // gone.
  EXPECT_NE(std::find(canvas.begin(), canvas.end(), "WinPanel2"), canvas.end()) << canvas;
  EXPECT_EQ(std::find(canvas.begin(), canvas.end(), "CleanDisplay"), canvas.end()) << canvas;
  EXPECT_FALSE(state["prefs"].contains("rate")) << "\"Not now\" stores nothing";
}

// The other shipped scripts win their physics minigames the same way: their input, run on the
// real binary, stores the level's minigame flag and leaves the win screen up. Their screenshots
// and dumps are written into the test's own folder.
TEST_F(FibchatBinary, ShippedScriptsWinThePhysicsMinigamesTheyAreWrittenFor) {
  // The screen name is looked for in the dumped canvas list and also names the case's dump file
  // and data folder, so it must differ from case to case.
  struct Case {
    const char* script;
    int level;
    const char* screen;
  };
  const Case cases[] = {{"level6-charge-the-phone.txt", 6, "ChargeThePhone"},
                        {"level11-delete-virus.txt", 11, "Deletevirus"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::ifstream shipped(fs::path(FIBCHAT_TEST_ASSETS).parent_path() / "docs" / "scripts" / c.script);
    ASSERT_TRUE(shipped.good());
    const fs::path script = dir / c.script;
    std::ofstream input(script);
    // Copies the script line by line and changes only the lines that name an output file, so the
    // input that gets played is the shipped one.
    for (std::string line; std::getline(shipped, line);) {
      // The spaces on both sides match the command word alone and not a file name that happens to
      // contain it.
      if (line.find(" screenshot ") != std::string::npos || line.find(" dump ") != std::string::npos) {
        // The file name is taken to be all that follows the last space, so it cannot contain one.
        // In "at 2 dump out.json" the last space is at 9 and the name starts at 10: the first ten
        // characters stay and the path in the test's folder follows them.
        const std::size_t name = line.rfind(' ') + 1;
        line = line.substr(0, name) + (dir / line.substr(name)).string();
      }
      input << line << "\n";
    }
    // Closed before the binary starts, as lines still in the stream's buffer would be missing from
    // the script it reads.
    input.close();
    const fs::path dump = dir / (std::string(c.screen) + ".json");
    // The data folder belongs to this case alone, so the flag read back below can only have been
    // stored by this run.
    const RunResult run =
        RunFibchat("--headless --size 1080x1920 --level " + std::to_string(c.level) + " --ad-delay 0 --script " +
                   script.string() + " --dump " + dump.string() + " --data-dir " + (dir / c.screen).string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(dump);
    const nlohmann::json state = nlohmann::json::parse(in);
    EXPECT_EQ(state["prefs"].value("minigame" + std::to_string(c.level), 0), 1) << state["prefs"];
    const auto& canvas = state["canvas"];
    EXPECT_NE(std::find(canvas.begin(), canvas.end(), "WinPanel2"), canvas.end()) << canvas;
    EXPECT_EQ(std::find(canvas.begin(), canvas.end(), c.screen), canvas.end()) << canvas;
  }
}

TEST_F(FibchatBinary, WindowWithoutADisplaySaysSoInOneLine) {
  // Without --headless the binary goes for its window. The redirection gives it an input that ends
  // at once, so it cannot sit waiting on a terminal.
  const RunResult run = RunFibchat("--data-dir " + dir.string() + " </dev/null");
  // CTest runs with the dummy video driver, which has no windows to open.
  EXPECT_EQ(run.exitCode, 1) << run.output;
  // The message has to name the flag that lets a run do without a display.
  EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

}  // namespace

namespace {

TEST(Script, ParsesTimedCommandsInTimeOrder) {
  // The times stand out of order in the text. Sorted, they give tap 0.5, press 1, move 1, release
  // 1.2, dump 2, drag 2.5 and screenshot 3, which are the indexes used below.
  const app::Script script = app::ParseScript(
      "# a comment\n\nat 2 dump out.json\nat 0.5 tap 0 -600\nat 1 press 1.5 -2\nat 1 move 3 4\n"
      "at 1.2 release 3 4\nat 3 screenshot a.png\nat 2.5 drag -10 20 30.5 -40 1.25\n",
      "s.txt");
  ASSERT_EQ(script.error, "");
  // Nine lines make seven commands, since the comment and the blank line count for nothing. The
  // assertion also keeps the indexes below in range.
  ASSERT_EQ(script.commands.size(), 7u);
  using Kind = app::ScriptCommand::Kind;
  EXPECT_EQ(script.commands[0].kind, Kind::Tap);
  EXPECT_EQ(script.commands[0].point, engine::Vec2(0, -600));
  EXPECT_EQ(script.commands[1].kind, Kind::Press) << "equal times keep the file's order";
  EXPECT_EQ(script.commands[2].kind, Kind::Move);
  EXPECT_EQ(script.commands[4].kind, Kind::Dump);
  EXPECT_EQ(script.commands[4].file, fs::path("out.json"));
  const app::ScriptCommand& drag = script.commands[5];
  EXPECT_EQ(drag.kind, Kind::Drag);
  EXPECT_EQ(drag.point, engine::Vec2(-10, 20));
  // Exact comparison works here because 30.5 has an exact binary form.
  EXPECT_EQ(drag.to, engine::Vec2(30.5f, -40));
  EXPECT_DOUBLE_EQ(drag.seconds, 1.25);
  // The drag starts at 2.5 and takes 1.25, so it ends at 3.75, after the screenshot at 3. The end
  // is thus the latest finish and not the start of the last command.
  EXPECT_DOUBLE_EQ(script.EndTime(), 3.75) << "the run lasts until the drag is over";
}

TEST(Script, BadLinesAreReportedWithTheirLineNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"tap 0 0", "s.txt:1:"},
      {"at x tap 0 0", "s.txt:1:"},
      {"at -1 tap 0 0", "s.txt:1:"},
      {"\nat 1 tap 0", "s.txt:2: tap needs two coordinates"},
      {"at 1 tap 0 zero", "s.txt:1: tap needs two coordinates"},
      {"at 1 jump 0 0", "s.txt:1: unknown command 'jump'"},
      {"at 1 screenshot", "s.txt:1: screenshot needs one file name"},
      {"at inf dump x", "s.txt:1:"},
      // A time beyond a day made a run that never ends.
      {"at 1e300 dump x", "s.txt:1: times run from 0 to 86400 seconds"},
      {"at 1 drag 0 0 10 10 1e300", "s.txt:1: drag needs two points and a positive duration"},
      {"at 1 drag 0 0 10 10", "s.txt:1: drag needs two points and a positive duration"},
      {"at 1 drag 0 0 10 10 0", "s.txt:1: drag needs two points and a positive duration"},
  };
  for (const auto& [text, expected] : cases) {
    const app::Script script = app::ParseScript(text, "s.txt");
    EXPECT_TRUE(script.commands.empty()) << text;
    // rfind with position 0 can match only at the very start, which makes this a "starts with"
    // test: the error may go on after the expected text.
    EXPECT_EQ(script.error.rfind(expected, 0), 0u) << "for '" << text << "' got: " << script.error;
  }
}

// The dump at 0.2 seconds records the options on offer, the tap at 0.5 picks the first, and the
// dump at the end must show that reply and the answer to it.
TEST_F(FibchatBinary, ScriptedRunAnswersTheFirstMessageAndDumpsTheChat) {
  // The first option control of the chat screen: its centre in main-canvas units.
  const fs::path script = dir / "play.txt";
  // The stream is a temporary, so the script is flushed and closed at the end of this statement,
  // before the binary opens it.
  std::ofstream(script) << "at 0.2 dump " << (dir / "before.json").string() << "\nat 0.5 tap 0 -504\n";
  const RunResult run = RunFibchat("--headless --seconds 3 --level 1 --lang English --script " + script.string() +
                                   " --dump " + (dir / "after.json").string() + " --data-dir " + dir.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const auto before = nlohmann::json::parse(std::ifstream(dir / "before.json"));
  ASSERT_EQ(before["options"].size(), 2u);
  // One edge plus half the height gives the option's centre, which must lie within 1 unit of the
  // tapped -504. This tells a layout that has moved from a chat that does not answer.
  const auto& rect = before["options"][0]["rect"];
  EXPECT_NEAR(rect["y"].get<double>() + rect["height"].get<double>() / 2, -504, 1) << "the tap below hits it";
  EXPECT_TRUE(before["objective"].get<bool>());

  const auto after = nlohmann::json::parse(std::ifstream(dir / "after.json"));
  EXPECT_EQ(after["canvas"], nlohmann::json::array({"GamePlayPanel"}));
  // The player's reply is entry 1 and the answer to it entry 2. The indexes below need all three
  // entries to exist.
  ASSERT_EQ(after["chat"].size(), 3u) << after.dump(2);
  EXPECT_EQ(after["chat"][1]["sender"], "me");
  // The reply's text without its tag and the space before it.
  const std::string option = before["options"][0]["text"].get<std::string>();
  // Cuts at the last " (", so an earlier bracket survives: "Fine (really) (x)" would give "Fine
  // (really)".
  EXPECT_EQ(after["chat"][1]["text"], option.substr(0, option.rfind(" (")));
  EXPECT_EQ(after["chat"][2]["sender"], "other");
  EXPECT_FALSE(after["objective"].get<bool>());
  EXPECT_EQ(after["prefs"]["Level"], 1);
  // The tolerance leaves room for the run to end one frame of 1/60 s, about 0.017, away from three
  // seconds.
  EXPECT_NEAR(after["time"].get<double>(), 3.0, 0.02);
}

// The dump says which language's asset plays: a language without the level's asset plays the
// English one.
TEST_F(FibchatBinary, AnAssetFolderWithoutAPlayableLevelStopsWithOneClearError) {
  // An empty folder, and one whose only level is broken.
  const fs::path empty = dir / "empty";
  // The folder has to exist: a path that is no folder at all is refused as a bad argument with
  // exit code 2, while a folder without a playable level gives 1.
  fs::create_directories(empty);
  const fs::path broken = dir / "broken";
  fs::create_directories(broken / "DialogueData" / "English");
  // The file stands where an English level belongs, so it is the content that stops the run and
  // not a missing file.
  std::ofstream(broken / "DialogueData" / "English" / "Level1.json") << "{ not json";
  for (const fs::path& assets : {empty, broken}) {
    SCOPED_TRACE(assets.filename().string());
    const RunResult run =
        RunFibchat("--headless --seconds 0.2 --assets " + assets.string() + " --data-dir " + (dir / "data").string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("holds no playable level"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[fibchat]"), std::string::npos) << "one message, no log lines: " << run.output;
  }
}

// SIGTERM and SIGINT end a headless run at its next frame, with the progress kept and the exit
// code a shell expects; a run once went on to its last second whatever it was sent.
TEST_F(FibchatBinary, SignalsEndARunAtItsNextFrameWithTheProgressKept) {
  // By shell convention the code is 128 plus the signal's number: 15 for TERM gives 143 and 2 for
  // INT gives 130.
  for (const auto& [signal, code] : {std::pair{"TERM", 143}, std::pair{"INT", 130}}) {
    SCOPED_TRACE(signal);
    const fs::path data = dir / signal;
    // The run is made long enough to be still going when the signal comes. wait is the shell's
    // last command, so its status becomes the exit code checked below. A shell without job control
    // starts background jobs with SIGINT ignored, so the INT case needs the program to set a
    // handler of its own.
    const RunResult run = RunFibchat("--headless --seconds 86400 --level 7 --data-dir " + data.string() +
                                     " & game=$!; sleep 2; kill -" + signal + " $game; wait $game");
    EXPECT_EQ(run.exitCode, code) << run.output;
    const fs::path dump = dir / (std::string(signal) + ".json");
    // A second run of no length reads the kept store back. It passes no --level, so the 7 can only
    // come from what the stopped run saved.
    ASSERT_EQ(RunFibchat("--headless --seconds 0 --dump " + dump.string() + " --data-dir " + data.string()).exitCode,
              0);
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(dump))["prefs"]["Level"], 7);
  }
}

// A level list whose first name is nested tens of thousands deep once overflowed the stack while
// its warning was written: now the list is refused like a broken one.
TEST_F(FibchatBinary, ALevelListNestedTooDeepIsRefusedNotACrash) {
  const fs::path assets = dir / "deep";
  fs::create_directories(assets);
  // Opening and closing brackets balance, so this is well-formed JSON: it is the depth that must
  // be refused and not the syntax.
  std::ofstream(assets / "levels.json") << R"({"levels": )" << std::string(60000, '[') << std::string(60000, ']')
                                        << "}";
  const RunResult run =
      RunFibchat("--headless --seconds 0.2 --assets " + assets.string() + " --data-dir " + (dir / "data").string());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("holds no playable level"), std::string::npos) << run.output;
}

TEST_F(FibchatBinary, DumpSaysWhichLanguagesConversationPlays) {
  // The shipped assets, and a copy that holds English conversations only.
  const fs::path shipped = FIBCHAT_TEST_ASSETS;
  const fs::path englishOnly = dir / "english-only";
  fs::create_directories(englishOnly / "DialogueData");
  // recursive is there for Strings, which is a folder. Strings is copied whole, so only the
  // conversations are cut down to English.
  for (const char* entry : {"levels.json", "settings.json", "Strings"}) {
    fs::copy(shipped / entry, englishOnly / entry, fs::copy_options::recursive);
  }
  // Without options fs::copy takes the files directly inside the folder and creates the target,
  // but not the target's parent. That is why DialogueData is made beforehand.
  fs::copy(shipped / "DialogueData" / "English", englishOnly / "DialogueData" / "English");
  struct Case {
    const char* language;
    fs::path assets;
    const char* playing;
    bool fallback;
  };
  // The two German cases differ only in their assets. English that was asked for is no fallback,
  // while English played in place of German is.
  for (const Case& c : {Case{"English", shipped, "English", false}, Case{"German", shipped, "German", false},
                        Case{"German", englishOnly, "English", true}}) {
    SCOPED_TRACE(std::string(c.language) + " from " + c.assets.string());
    // German occurs twice, so the asset folder's name is needed to keep the dumps apart.
    const fs::path dump = dir / (std::string(c.language) + c.assets.filename().string() + ".json");
    const RunResult run =
        RunFibchat("--headless --seconds 0.5 --level 1 --lang " + std::string(c.language) + " --assets " +
                   c.assets.string() + " --dump " + dump.string() + " --data-dir " + (dir / c.language).string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto state = nlohmann::json::parse(std::ifstream(dump));
    EXPECT_EQ(state["conversation"]["language"], c.playing) << state.dump(2);
    EXPECT_EQ(state["conversation"]["fallback"], c.fallback);
    EXPECT_FALSE(state["conversation"]["asset"].get<std::string>().empty());
  }
}

TEST_F(FibchatBinary, MinigameOptionPlaysOneInPracticeOrListsTheKnownOnes) {
  const RunResult unknown = RunFibchat("--headless --minigame Juggling --data-dir " + dir.string());
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.output.find("no minigame called 'Juggling' (known: "), std::string::npos) << unknown.output;
  EXPECT_NE(unknown.output.find("SortApp"), std::string::npos) << unknown.output;

  // The name is given in odd capitals and must still find SortApp, so names are matched without
  // regard to case.
  const RunResult run = RunFibchat("--headless --seconds 0.5 --minigame sortAPP --dump " + (dir / "d.json").string() +
                                   " --data-dir " + dir.string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto dump = nlohmann::json::parse(std::ifstream(dir / "d.json"));
  EXPECT_EQ(dump["minigame"]["class"], "Minigame_SortApp") << dump.dump(2);
  EXPECT_TRUE(dump["minigame"]["practice"].get<bool>());
  EXPECT_EQ(dump["minigame"]["touch"].size(), 12u) << "three shelves of four slots";
  EXPECT_FALSE(dump["prefs"].contains("minigame1")) << "practice writes nothing";
}

TEST_F(FibchatBinary, BadScriptOrAssetFolderGetOneLineAndExitCode2) {
  const fs::path script = dir / "bad.txt";
  std::ofstream(script) << "at 1 fly 0 0\n";
  const RunResult badScript = RunFibchat("--headless --script " + script.string() + " --data-dir " + dir.string());
  EXPECT_EQ(badScript.exitCode, 2);
  // Only the end of the path is searched for, so the check holds whether the error prints the full
  // path or the bare file name.
  EXPECT_NE(badScript.output.find("bad.txt:1: unknown command 'fly'"), std::string::npos) << badScript.output;

  const RunResult badAssets =
      RunFibchat("--headless --assets " + (dir / "nowhere").string() + " --data-dir " + dir.string());
  EXPECT_EQ(badAssets.exitCode, 2);
  EXPECT_NE(badAssets.output.find("is not a folder"), std::string::npos) << badAssets.output;
}

}  // namespace
