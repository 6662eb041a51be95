/*
 * Tests which addresses OpenUrl passes on and what it logs when it refuses one. The fixture
 * installs a fake opener that records addresses, and a log sink that keeps warnings, so no browser
 * is started. Each call can then be judged by three things: its return value, the recorded
 * addresses and the warnings. Opener and sink are global, so both are removed after each test.
 */
#include "engine/device/url_opener.h"

#include "engine/device/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::device {
namespace {

class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUrlOpener([this](std::string_view url) {
      opened.emplace_back(url);
      // Read at the time of the call, so a test can change the answer after SetUp.
      return openerAnswer;
    });
    SetLogSink([this](Level level, std::string_view message) {
      if (level == Level::Warning) {
        warnings.emplace_back(message);
      }
    });
  }
  void TearDown() override {
    SetUrlOpener({});
    SetLogSink({});
  }

  bool openerAnswer = true;
  std::vector<std::string> opened;
  std::vector<std::string> warnings;
};

TEST_F(UrlOpenerTest, OnlyAbsoluteWebAddressesReachTheOpener) {
  using namespace std::string_literals;
  struct Case {
    // A std::string, not a C string, because one row contains a zero byte that would otherwise end
    // the text early.
    std::string url;
    bool accepted;
  };
  const Case cases[] = {
      {"https://example.com/app?id=42&ref=game", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/", true},
      {"https://example.com/a%20b", true},
      {"https://example.com:8443/#top", true},
      {"", false},
      {"example.com", false},
      {"//example.com", false},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"https:example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"http://?q", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n", false},
      {"https://example.com/\tx", false},
      {"https://example.com/\x7f", false},
      {"https://example.com/"s + '\0' + "x", false},
      {"https://example.com/$(reboot)`id`;x|y", true},  // harmless: no shell ever sees it
      {"https://example.com/\xC2\x85", false},          // a C1 control character in UTF-8
      {"https://ex\xC3\xA4mple.com", false},
  };
  for (const Case& c : cases) {
    opened.clear();
    warnings.clear();
    const bool result = OpenUrl(c.url);
    EXPECT_EQ(result, c.accepted) << '"' << c.url << '"';
    EXPECT_EQ(opened.size(), c.accepted ? 1U : 0U) << '"' << c.url << '"';
    EXPECT_EQ(warnings.size(), c.accepted ? 0U : 1U) << '"' << c.url << '"';
    if (c.accepted && !opened.empty()) {
      EXPECT_EQ(opened.front(), c.url);
    }
  }
}

TEST_F(UrlOpenerTest, RefusalLogNamesTheAddressWithControlBytesEscaped) {
  EXPECT_FALSE(OpenUrl("https://example.com/\nforged line"));
  ASSERT_EQ(warnings.size(), 1U);
  EXPECT_EQ(warnings.front().find('\n'), std::string::npos);
  // The doubled backslash makes this search for the four visible characters \x0A, which replace
  // the line break so that the message stays on one line.
  EXPECT_NE(warnings.front().find("https://example.com/\\x0Aforged line"), std::string::npos) << warnings.front();
  EXPECT_NE(warnings.front().find("control character"), std::string::npos) << warnings.front();
}

// The one recorded address shows that false came from the opener itself and not from a refusal
// beforehand.
TEST_F(UrlOpenerTest, OpenerFailureIsReported) {
  openerAnswer = false;
  EXPECT_FALSE(OpenUrl("https://example.com"));
  EXPECT_EQ(opened.size(), 1U);
}

}  // namespace
}  // namespace engine::device
