// Conversation assets: parsing, the invariants every level must meet, and where a failure is
// reported (file, node, field).
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/resources.h"
#include "game/conversation/level.h"
#include "tests/support/test_game.h"

namespace {

using game::conversation::LevelResourcePath;
using game::conversation::ParseLevel;

// Feeds JSON text to ParseLevel and checks either the level that comes back or the wording of its
// error. The constant goes into every parse and load call as the number of pictures, so photo
// indexes run from 0 to 11. The parse tests keep their JSON inline and need no asset folder, while
// the last test sets the asset root and goes through LoadLevel to read real files. Where a test
// reads the level, it asserts Ok() first.
constexpr int kCharacters = 12;

TEST(LevelAsset, ParsesEveryField) {
  // The values sit on the edge of what is allowed: otherPhoto 11 is the last index for 12
  // characters, both options lead to the same node, and the closing node has an empty options
  // list.
  const auto load = ParseLevel(R"json({"otherName": "Sam", "objective": "Say sorry", "yourPhoto": 0, "otherPhoto": 11,
      "dialogues": [{"message": "Hi", "options": [{"message": "Hey (Truth)", "targetIndex": 1},
                                                 {"message": "Who? (Lie)", "targetIndex": 1}]},
                    {"message": "Bye (Win)", "options": []}]})json",
                               "Level1", "t.json", kCharacters);
  ASSERT_TRUE(load.Ok()) << load.error;
  const auto& level = *load.level;
  // The name comes from the second argument, as the JSON has no such field.
  EXPECT_EQ(level.name, "Level1");
  EXPECT_EQ(level.otherName, "Sam");
  EXPECT_EQ(level.objective, "Say sorry");
  EXPECT_EQ(level.otherPhoto, 11);
  // The size checks are ASSERTs because the lines after them index into the lists.
  ASSERT_EQ(level.dialogues.size(), 2u);
  ASSERT_EQ(level.dialogues[0].options.size(), 2u);
  EXPECT_EQ(level.dialogues[0].options[1].message, "Who? (Lie)");
  EXPECT_EQ(level.dialogues[0].options[1].targetIndex, 1);
  EXPECT_TRUE(level.dialogues[1].options.empty());
}

TEST(LevelAsset, BrokenAssetsSayWhereAndWhy) {
  // The four header fields, all valid and without braces, so that a case built on them can fail
  // only through what it adds. Closed as they are, they give the "dialogues: missing" case.
  const std::string ok = R"("otherName": "A", "objective": "B", "yourPhoto": 0, "otherPhoto": 1)";
  struct Case {
    std::string json;
    std::string expected;  // a part of the message
  };
  // Most cases hold a single node, so 0 is the only valid target: targetIndex 1 is refused with
  // the range (0..0). 9999999999 does not fit in 32 bits and is reported as not a whole number,
  // not as a missing node. The photo cases write their header out in full because they change one
  // of its fields.
  const Case cases[] = {
      {"{not json", "t.json: (file): is not valid JSON"},
      {"[1, 2]", "(file): must hold a JSON object"},
      {"{" + ok + "}", "dialogues: missing"},
      {"{" + ok + R"(, "dialogues": []})", "dialogues: holds no node"},
      {"{" + ok + R"(, "dialogues": {}})", "dialogues: must be a list"},
      {"{" + ok + R"(, "dialogues": [{"options": []}]})", "dialogues[0].message: missing"},
      {"{" + ok + R"(, "dialogues": [{"message": 5, "options": []}]})", "dialogues[0].message: must be a string"},
      {"{" + ok + R"(, "dialogues": [{"message": "", "options": [{"message": "x", "targetIndex": 1}]}]})",
       "dialogues[0].options[0].targetIndex: 1 is not a node (0..0)"},
      {"{" + ok + R"(, "dialogues": [{"message": "", "options": [{"message": "x", "targetIndex": -1}]}]})",
       "targetIndex: -1 is not a node"},
      {"{" + ok + R"(, "dialogues": [{"message": "", "options": [{"message": "x", "targetIndex": 0.5}]}]})",
       "dialogues[0].options[0].targetIndex: must be a whole number"},
      {"{" + ok + R"(, "dialogues": [{"message": "", "options": [{"message": "x", "targetIndex": 9999999999}]}]})",
       "targetIndex: must be a whole number"},
      {"{" + ok + R"(, "dialogues": [{"message": "", "options": [{"targetIndex": 0}]}]})",
       "dialogues[0].options[0].message: missing"},
      {R"({"otherName": "A", "objective": "B", "yourPhoto": 0, "otherPhoto": 12, "dialogues": [{"message": "", "options": []}]})",
       "otherPhoto: 12 is not a picture (0..11)"},
      {R"({"otherName": "A", "objective": "B", "yourPhoto": -1, "otherPhoto": 1, "dialogues": [{"message": "", "options": []}]})",
       "yourPhoto: -1 is not a picture"},
      {R"({"objective": "B", "yourPhoto": 0, "otherPhoto": 1, "dialogues": [{"message": "", "options": []}]})",
       "otherName: missing"},
      // A value nested tens of thousands deep once overflowed the stack while its error was written.
      {"{" + ok + R"(, "dialogues": [{"message": "", "options": [{"message": "x", "targetIndex": )" +
           std::string(60000, '[') + std::string(60000, ']') + "}]}]}",
       "t.json: (file): nests deeper than 64 levels"},
      {"{" + ok + R"(, "dialogues": [{"message": "", "options": [{"message": "x", "targetIndex": [[0], {}]}]}]})",
       "targetIndex: must be a whole number, not a list of 2"},
  };
  for (const Case& c : cases) {
    const auto load = ParseLevel(c.json, "L", "t.json", kCharacters);
    EXPECT_FALSE(load.Ok()) << c.json;
    // Only a part of the message has to match, so a case may leave out the file name or the end of
    // the text. Both the real error and the JSON are printed, since the loop gives no other hint
    // of which case failed.
    EXPECT_NE(load.error.find(c.expected), std::string::npos) << "got: " << load.error << "\nfor: " << c.json;
  }
}

TEST(LevelAsset, ResourcePathIsTheLanguageFolderAndTheAssetName) {
  EXPECT_EQ(LevelResourcePath(engine::device::SystemLanguage::German, "Level1"), "DialogueData/German/Level1");
  EXPECT_EQ(LevelResourcePath(engine::device::SystemLanguage::ChineseSimplified, "X"),
            "DialogueData/ChineseSimplified/X");
}

TEST(LevelAsset, LoadsTheShippedEnglishLevelOneByResourcePath) {
  // The root has to be set before LoadLevel, which is given only a resource path below it.
  engine::assets::SetAssetRoot(support::AssetsDir());
  const auto load = game::conversation::LoadLevel("DialogueData/English/LastPizzaSlice", kCharacters);
  ASSERT_TRUE(load.Ok()) << load.error;
  EXPECT_EQ(load.level->name, "LastPizzaSlice");
  // A lower bound, so adding nodes to the shipped level does not break the test.
  EXPECT_GE(load.level->dialogues.size(), 6u);

  // The path is passed without an extension, yet the error must name the .json file that was
  // looked for.
  const auto missing = game::conversation::LoadLevel("DialogueData/English/NoSuchLevel", kCharacters);
  EXPECT_FALSE(missing.Ok());
  EXPECT_NE(missing.error.find("DialogueData/English/NoSuchLevel.json"), std::string::npos) << missing.error;
}

}  // namespace
