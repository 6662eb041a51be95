// Resource paths come from data, so one that could leave the asset folder must be refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/resources.h"

namespace {

namespace fs = std::filesystem;
using engine::assets::IsSafeResourcePath;

// Some names are accepted and others refused by form alone: no file is created, and the paths are
// judged as text. Non-ASCII names such as the Cyrillic one are plain names too.
TEST(ResourcePath, OnlyPlainRelativeNamesAreSafe) {
  for (const char* safe : {"DialogueData/English/Level1", "a", "a/b.c/d", "Data/Русский/Уровень"}) {
    EXPECT_TRUE(IsSafeResourcePath(safe)) << safe;
  }
  // Each entry breaks one rule, such as an empty path, a leading or trailing slash, an empty, "."
  // or ".." part, a drive letter, a backslash or a control character.
  for (const char* unsafe :
       {"", "/etc/passwd", "../secret", "a/../../b", "a//b", "a/./b", "a/", "C:/x", "a\\b", "a/\x01"}) {
    EXPECT_FALSE(IsSafeResourcePath(unsafe)) << unsafe;
  }
  // The explicit length of 3 matters: a plain C string would end at the NUL and be judged as "a",
  // which is accepted above.
  EXPECT_FALSE(IsSafeResourcePath(std::string_view("a\0b", 3)));
}

TEST(ResourcePath, LoadTextReadsInsideTheRootAndReportsWhatIsMissing) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const fs::path root = fs::temp_directory_path() / ("fibchat_assets_" + std::to_string(::getpid()));
  fs::create_directories(root / "Dir");
  std::ofstream(root / "Dir" / "Thing.json") << R"({"x": 1})";
  // The asset root outlives this test, so the old one is kept here and put back at the end.
  const fs::path previous = engine::assets::AssetRoot();
  engine::assets::SetAssetRoot(root);

  const auto found = engine::assets::LoadText("Dir/Thing", ".json");
  EXPECT_EQ(found.error, "");
  EXPECT_EQ(found.text, R"({"x": 1})");
  EXPECT_EQ(found.source, "Dir/Thing.json");

  const auto missing = engine::assets::LoadText("Dir/Other", ".json");
  EXPECT_NE(missing.error, "");
  EXPECT_TRUE(missing.text.empty());

  const auto escaping = engine::assets::LoadText("../Thing", ".json");
  EXPECT_NE(escaping.error, "");

  engine::assets::SetAssetRoot(previous);
  fs::remove_all(root);
}

}  // namespace
