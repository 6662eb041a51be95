// The chat art: every sprite the screens name is drawn, the contact pictures are told apart,
// the emoji come out in colour, and the stretchable pieces stay tintable and round-cornered.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/render/emoji_sprite.h"
#include "engine/render/sprite_registry.h"
#include "game/conversation/tags.h"
#include "scene/art/chat_art.h"

namespace {

using engine::device::SystemLanguage;
using engine::render::Bitmap;
using engine::render::Rgba8;
using engine::render::Sprite;
using engine::render::SpriteRegistry;

class ChatArt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    registry_ = new SpriteRegistry();
    scene::RegisterChatArt(*registry_);
  }
  static void TearDownTestSuite() {
    delete registry_;
    registry_ = nullptr;
  }

  [[nodiscard]] static const Bitmap& PixelsOf(const std::string& name) {
    const Sprite* sprite = registry_->Find(name);
    EXPECT_NE(sprite, nullptr) << name;
    static const Bitmap kNone;
    return sprite != nullptr ? sprite->Pixels() : kNone;
  }

  [[nodiscard]] static bool HasEmojiFont() { return std::filesystem::exists(engine::render::kEmojiFontPath); }

  static SpriteRegistry* registry_;
};

SpriteRegistry* ChatArt::registry_ = nullptr;

/// The square of side `side` at the bitmap's centre, where an avatar's face is.
[[nodiscard]] Bitmap CentreOf(const Bitmap& bitmap, int side) {
  Bitmap crop(side, side);
  const int x0 = (bitmap.Width() - side) / 2;
  const int y0 = (bitmap.Height() - side) / 2;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) crop.At(x, y) = bitmap.At(x0 + x, y0 + y);
  }
  return crop;
}

/// Share of visible pixels whose channels spread apart, i.e. that are not grey.
[[nodiscard]] double ColourfulShare(const Bitmap& bitmap) {
  int visible = 0;
  int colourful = 0;
  for (const Rgba8 p : bitmap.Pixels()) {
    if (p.a < 128) continue;
    ++visible;
    const int spread = std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
    if (spread >= 48) ++colourful;
  }
  return visible > 0 ? static_cast<double>(colourful) / visible : 0.0;
}

TEST_F(ChatArt, RegistersEveryListedNameAndNothingElse) {
  const std::vector<std::string> names = scene::ChatArtSprites();
  const std::set<std::string> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size()) << "a name is listed twice";
  for (const std::string& name : names) {
    const Sprite* sprite = registry_->Find(name);
    ASSERT_NE(sprite, nullptr) << name << " is listed but not registered";
    EXPECT_FALSE(sprite->Pixels().Empty()) << name;
  }
  EXPECT_EQ(registry_->Count(), names.size()) << "a sprite is registered that the list does not name";

  const std::vector<std::string> characters = scene::CharacterSprites();
  ASSERT_EQ(characters.size(), static_cast<std::size_t>(scene::kCharacterCount));
  for (int i = 0; i < scene::kCharacterCount; ++i) EXPECT_EQ(characters[i], "character_" + std::to_string(i));
}

TEST_F(ChatArt, EveryConversationLanguageHasItsFlag) {
  for (const SystemLanguage language : game::conversation::kConversationLanguages) {
    const std::string name = scene::FlagSprite(language);
    EXPECT_EQ(name, "flag_" + std::string(engine::device::LanguageName(language)));
    EXPECT_TRUE(registry_->Contains(name)) << name;
  }
  const struct {
    SystemLanguage language;
    const char* flag;
  } kOthers[] = {
      {SystemLanguage::ChineseSimplified, "flag_Chinese"},
      {SystemLanguage::ChineseTraditional, "flag_Chinese"},
      {SystemLanguage::Italian, ""},
      {SystemLanguage::Unknown, ""},
      {static_cast<SystemLanguage>(99), ""},
  };
  for (const auto& other : kOthers) EXPECT_EQ(scene::FlagSprite(other.language), other.flag);
}

TEST_F(ChatArt, FlagsAreSingleColourGlyphs) {
  if (!HasEmojiFont()) GTEST_SKIP() << "no emoji font here; flags fall back to plain cards";
  for (const SystemLanguage language : game::conversation::kConversationLanguages) {
    const Bitmap& flag = PixelsOf(scene::FlagSprite(language));
    // Two regional-indicator letters side by side would be about twice as wide as high. Mostly
    // white flags (Japan, Korea) are still over a tenth in colour; a grey render is none.
    EXPECT_LT(flag.Width(), flag.Height() * 3 / 2) << scene::FlagSprite(language) << " is not one flag glyph";
    EXPECT_GT(ColourfulShare(flag), 0.08) << scene::FlagSprite(language) << " lost its colour";
  }
}

TEST_F(ChatArt, CharactersArePairwiseDistinctAndTheirFacesToo) {
  const std::vector<std::string> names = scene::CharacterSprites();
  for (std::size_t a = 0; a < names.size(); ++a) {
    const Bitmap& first = PixelsOf(names[a]);
    EXPECT_EQ(first.Width(), first.Height()) << names[a];
    for (std::size_t b = a + 1; b < names.size(); ++b) {
      const Bitmap& second = PixelsOf(names[b]);
      EXPECT_NE(first, second) << names[a] << " and " << names[b];
      // The same face on two colours would pass the line above; the centres must differ too.
      EXPECT_NE(CentreOf(first, 64), CentreOf(second, 64)) << names[a] << " and " << names[b] << " share a face";
    }
  }
}

TEST_F(ChatArt, CharacterFacesAreInColourOnRoundPictures) {
  for (const std::string& name : scene::CharacterSprites()) {
    const Bitmap& picture = PixelsOf(name);
    // A face rendered without the colour bitmaps would be a grey silhouette here.
    if (HasEmojiFont()) {
      EXPECT_GT(ColourfulShare(CentreOf(picture, 48)), 0.3) << name;
    }
    const int last = picture.Width() - 1;
    const std::pair<int, int> corners[] = {{0, 0}, {last, 0}, {0, last}, {last, last}};
    for (const auto& [x, y] : corners) {
      EXPECT_EQ(picture.At(x, y).a, 0) << name << " is not round at " << x << "," << y;
    }
    EXPECT_EQ(picture.At(last / 2, 2).a, 255) << name << " disc does not reach its top edge";
  }
}

TEST_F(ChatArt, RoundedPiecesHaveTransparentCornersAndBubblesATail) {
  enum class Tail { None, Left, Right };
  const struct {
    const char* name;
    Tail tail;
  } kCases[] = {
      {scene::kBubbleOther, Tail::Left},
      {scene::kBubbleMe, Tail::Right},
      {scene::kButtonRound, Tail::None},
      {scene::kPill, Tail::None},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Sprite* sprite = registry_->Find(c.name);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->Border().Any()) << "stretched pieces are sliced to keep their corners";
    const Bitmap& b = sprite->Pixels();
    const int right = b.Width() - 1;
    const int bottom = b.Height() - 1;
    EXPECT_EQ(b.At(0, 0).a, 0);
    EXPECT_EQ(b.At(right, 0).a, 0);
    if (c.tail != Tail::Left) {
      EXPECT_EQ(b.At(0, bottom).a, 0);
    }
    if (c.tail != Tail::Right) {
      EXPECT_EQ(b.At(right, bottom).a, 0);
    }
    if (c.tail == Tail::None) continue;
    // The tail's tip sits in the bottom row, within a few pixels of its side.
    const int from = c.tail == Tail::Left ? 0 : right - 6;
    int tip = 0;
    for (int x = from; x <= from + 6; ++x) tip = std::max(tip, static_cast<int>(b.At(x, bottom).a));
    EXPECT_GT(tip, 128) << "no tail at the bottom corner";
  }
}

TEST_F(ChatArt, TintablePiecesAreWhiteAndGreyOnly) {
  for (const char* name : scene::kChatArtPieces) {
    const Bitmap& b = PixelsOf(name);
    int brightest = 0;
    bool grey = true;
    for (const Rgba8 p : b.Pixels()) {
      if (p.a == 0) continue;
      grey = grey && p.r == p.g && p.g == p.b;
      brightest = std::max(brightest, static_cast<int>(p.r));
    }
    EXPECT_TRUE(grey) << name << " has colour of its own, so a tint would not show true";
    EXPECT_EQ(brightest, 255) << name << " has no white part to take the tint's own colour";
  }
}

TEST_F(ChatArt, DrawsTheSameOnEveryRun) {
  SpriteRegistry again;
  scene::RegisterChatArt(again);
  for (const std::string& name : scene::ChatArtSprites()) {
    const Sprite* sprite = again.Find(name);
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_EQ(sprite->Pixels(), PixelsOf(name)) << name;
    EXPECT_EQ(sprite->Border(), registry_->Find(name)->Border()) << name;
  }
}

}  // namespace
