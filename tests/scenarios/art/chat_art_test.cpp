// The chat art: every sprite the screens name is drawn, the contact pictures are told apart by
// face and by colour, the emoji come out in colour, and the stretchable pieces stay tintable
// and round-cornered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/emoji_sprite.h"
#include "engine/render/sprite_registry.h"
#include "game/conversation/tags.h"
#include "scene/art/art_parts.h"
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

/// Where every avatar shows its bare disc: left of the face, clear of the shadow beneath it, so
/// all avatars are shaded alike there and only their background colours differ.
[[nodiscard]] Rgba8 DiscColourOf(const Bitmap& avatar) { return avatar.At(12, avatar.Height() / 2); }

/// Share of the avatar's central 96 px square (where the face is) that is clearly darker than
/// its disc in some channel. A face that lost its colour bitmaps is drawn as a light silhouette,
/// which can only lighten the disc beneath, however colourful the disc makes it look; a face in
/// colour has eyes, mouths and outlines darker than any disc.
[[nodiscard]] double FeatureShare(const Bitmap& avatar) {
  const Rgba8 disc = DiscColourOf(avatar);
  const Bitmap centre = CentreOf(avatar, 96);
  int darker = 0;
  for (const Rgba8 p : centre.Pixels()) {
    if (p.r + 64 < disc.r || p.g + 64 < disc.g || p.b + 64 < disc.b) ++darker;
  }
  return static_cast<double>(darker) / static_cast<double>(centre.Pixels().size());
}
// A light face on a dark disc keeps only its darkest features (the robot's pupils on navy: near
// 0.03); the contacts' own faces are all above 0.07. A silhouette is 0.
constexpr double kFeatureShareOfAFace = 0.015;

/// CIE L*a*b* of an sRGB pixel (D65), for how different two colours look.
[[nodiscard]] glm::vec3 LabOf(Rgba8 p) {
  const auto linear = [](std::uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double r = linear(p.r);
  const double g = linear(p.g);
  const double b = linear(p.b);
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  const double fx = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
  const double fy = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
  const double fz = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

TEST(AvatarFeatures, ASilhouetteOfAFaceHasNoneOfThem) {
  if (!std::filesystem::exists(engine::render::kEmojiFontPath)) GTEST_SKIP() << "no emoji font here";
  const scene::art::AvatarDisc disc;
  for (const char* emoji : {"\U0001F642", "\U0001F916", "\U0001F47B"}) {  // 🙂 🤖 👻
    const std::optional<Bitmap> face = engine::render::RenderEmoji(emoji, 0);
    ASSERT_TRUE(face.has_value()) << emoji;
    // What a render without the colour bitmaps gives: white, with the glyph turned grey as alpha.
    Bitmap silhouette = *face;
    for (int y = 0; y < silhouette.Height(); ++y) {
      for (int x = 0; x < silhouette.Width(); ++x) {
        const Rgba8 p = silhouette.At(x, y);
        silhouette.At(x, y) = {255, 255, 255, static_cast<std::uint8_t>((p.r * 3 + p.g * 6 + p.b) / 10 * p.a / 255)};
      }
    }
    const engine::Color sunflower = engine::Color::FromBytes(255, 210, 60);
    const engine::Color navy = engine::Color::FromBytes(44, 62, 120);
    for (const engine::Color background : {sunflower, navy}) {
      Bitmap real = disc.Paint(background);
      scene::art::DrawAvatarFace(real, *face);
      Bitmap grey = disc.Paint(background);
      scene::art::DrawAvatarFace(grey, silhouette);
      EXPECT_GT(FeatureShare(real), kFeatureShareOfAFace) << emoji;
      EXPECT_EQ(FeatureShare(grey), 0.0) << emoji;
    }
  }
}

TEST(ChatArtStartUp, RegisteringPaintsNothingUntilAScreenAsks) {
  // Start-up must not decode every contact's emoji: each picture waits for its first use.
  SpriteRegistry registry;
  scene::RegisterChatArt(registry);
  for (const std::string& name : scene::ChatArtSprites()) {
    const Sprite* sprite = registry.Find(name);
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_FALSE(sprite->Painted()) << name;
  }
  const Sprite& sam = *registry.Find(scene::CharacterSprites()[1]);
  EXPECT_EQ(sam.Width(), 208);
  EXPECT_TRUE(sam.Painted());
  EXPECT_FALSE(registry.Find(scene::CharacterSprites()[2])->Painted()) << "one face asked for paints one";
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

TEST_F(ChatArt, CharactersStandOnClearlyDifferentColours) {
  // CIE76 distance: side by side in the level list, two discs closer than this read as one
  // colour. The closest pair, the player's blue and the chef's indigo, is about 15 apart.
  constexpr float kLeastDifference = 14;
  const std::vector<std::string> names = scene::CharacterSprites();
  for (std::size_t a = 0; a < names.size(); ++a) {
    const glm::vec3 first = LabOf(DiscColourOf(PixelsOf(names[a])));
    for (std::size_t b = a + 1; b < names.size(); ++b) {
      const float difference = glm::distance(first, LabOf(DiscColourOf(PixelsOf(names[b]))));
      EXPECT_GE(difference, kLeastDifference) << names[a] << " and " << names[b] << " look alike";
    }
  }
}

TEST_F(ChatArt, CharacterFacesHaveTheirFeaturesOnRoundPictures) {
  for (const std::string& name : scene::CharacterSprites()) {
    const Bitmap& picture = PixelsOf(name);
    if (HasEmojiFont()) {
      EXPECT_GT(FeatureShare(picture), kFeatureShareOfAFace) << name << " face is a silhouette";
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
