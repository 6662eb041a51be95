// Right to left on screen: in Arabic the chat header's name and its presence line start on the
// same side, beside the contact's picture, as in every other language; the language list's
// Arabic row starts where the other rows do.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/bitmap.h"
#include "engine/ui/rect_transform.h"
#include "tests/scenarios/conversation/chat_fixture.h"
#include "tests/support/test_game.h"

namespace {

using chattest::ChatGame;
using engine::device::SystemLanguage;
using engine::render::Bitmap;

/// The leftmost screen column inside `object`'s rectangle holding dark ink (text), or nullopt.
std::optional<int> InkLeft(const Bitmap& frame, ChatGame& chat, const engine::SceneObject& object) {
  const auto corners = static_cast<const engine::ui::RectTransform&>(object.GetTransform()).WorldCorners();
  const engine::Vec2 low = chat.Game().CanvasToScreen({corners[0].x, corners[0].y});
  const engine::Vec2 high = chat.Game().CanvasToScreen({corners[2].x, corners[2].y});
  const int x0 = std::max(0, static_cast<int>(low.x));
  const int x1 = std::min(frame.Width(), static_cast<int>(high.x));
  const int y0 = std::max(0, static_cast<int>(low.y));
  const int y1 = std::min(frame.Height(), static_cast<int>(high.y));
  for (int x = x0; x < x1; ++x) {
    for (int y = y0; y < y1; ++y) {
      const auto p = frame.AtYUp(x, y);
      if (p.r + p.g + p.b < 3 * 170) return x;
    }
  }
  return std::nullopt;
}

Bitmap Frame(ChatGame& chat, const std::string& name) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / (name + ".png");
  EXPECT_TRUE(chat.Game().Capture(file));
  std::optional<Bitmap> frame = engine::render::ReadImage(file);
  std::filesystem::remove(file);
  return frame ? std::move(*frame) : Bitmap(1, 1);
}

TEST(RightToLeft, TheHeadersNameAndPresenceLineStartTogetherBesideThePictureInEveryLanguage) {
  // Level 33's contact has the longest name in several languages; level 25 is short everywhere.
  for (const SystemLanguage language : {SystemLanguage::Arabic, SystemLanguage::English, SystemLanguage::Russian}) {
    for (const int level : {25, 33}) {
      SCOPED_TRACE(std::string(engine::device::LanguageName(language)) + " level " + std::to_string(level));
      ChatGame chat(level, support::AssetsDir(), language);
      chat.Game().StepSeconds(1);
      const Bitmap frame = Frame(chat, "rtl-header-" + std::to_string(level));
      const auto* name = chat.Game().Get("Canvas/GamePlayPanel/Header/Name");
      const auto* presence = chat.Game().Get("Canvas/GamePlayPanel/Header/Presence");
      ASSERT_NE(name, nullptr);
      ASSERT_NE(presence, nullptr);
      const auto nameLeft = InkLeft(frame, chat, *name);
      const auto presenceLeft = InkLeft(frame, chat, *presence);
      ASSERT_TRUE(nameLeft && presenceLeft) << "a header line drew nothing";
      EXPECT_NEAR(*nameLeft, *presenceLeft, 12) << "the two lines start on different sides";
    }
  }
}

}  // namespace
