// Data files are read with their nesting bounded and their bad values described briefly.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/json_input.h"

namespace {

using engine::assets::DescribeJsonValue;
using engine::assets::kMaxJsonDepth;
using engine::assets::ParseJsonInput;

std::string Nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonInput, NestingIsBoundedOutsideStringsOnly) {
  EXPECT_TRUE(ParseJsonInput(Nested(kMaxJsonDepth)).error.empty());
  const auto deep = ParseJsonInput(Nested(kMaxJsonDepth + 1));
  EXPECT_TRUE(deep.value.is_discarded());
  EXPECT_EQ(deep.error, "nests deeper than 64 levels");
  // Brackets inside strings, escaped quotes included, are text.
  const std::string brackets = "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]";
  EXPECT_TRUE(ParseJsonInput(brackets).error.empty()) << ParseJsonInput(brackets).error;
  EXPECT_EQ(ParseJsonInput("{not json").error, "is not valid JSON");
}

TEST(JsonInput, BadValuesAreDescribedBrieflyWhateverTheirSize) {
  const auto deep = ParseJsonInput("[" + Nested(kMaxJsonDepth - 1) + ", 2]");
  ASSERT_TRUE(deep.error.empty());
  EXPECT_EQ(DescribeJsonValue(deep.value), "a list of 2");
  EXPECT_EQ(DescribeJsonValue(nlohmann::json::parse(R"({"a": 1})")), "an object of 1");
  EXPECT_EQ(DescribeJsonValue(nlohmann::json(3.5)), "3.5");
  EXPECT_EQ(DescribeJsonValue(nlohmann::json("short")), "\"short\"");
  // A long string is cut at a character's start: "é" is two bytes.
  std::string longText(39, 'a');
  for (int i = 0; i < 100; ++i) longText += "\xC3\xA9";
  EXPECT_EQ(DescribeJsonValue(nlohmann::json(longText)), "\"" + std::string(39, 'a') + "\"… (239 bytes)");
}

}  // namespace
