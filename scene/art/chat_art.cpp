#include "scene/art/chat_art.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/log.h"
#include "engine/render/emoji_sprite.h"
#include "game/conversation/tags.h"
#include "scene/art/art_parts.h"

namespace scene {
namespace {

using engine::Color;
using engine::device::SystemLanguage;
using engine::render::Bitmap;
using engine::render::SpriteRegistry;

/// Emoji are taken at the font's own strike (128 px high): scaling them here would cost more
/// than the rest of the art together, and the renderer scales them smoothly when drawn.
constexpr int kEmojiStrike = 0;
constexpr int kFlagFallbackHeight = 128;

struct Contact {
  std::string_view face;  // an emoji, possibly a joined sequence
  Color background;
};

// One contact per picture index: 0 is the player; 1..8 are the first levels' Sam, Mom, the
// boss, Mr. Higgins, Ms. Carter, Maya, Zoe and Coach Dana; the rest are faces for the other
// conversations. Each background is its own colour, well apart from every other one, so two
// contacts never look alike in the level list; light faces (the ghost) sit on dark discs.
constexpr std::array<Contact, kCharacterCount> kContacts{{
    {"\U0001F642", Color::FromBytes(79, 140, 255)},                   // 🙂 the player
    {"\U0001F60E", Color::FromBytes(255, 159, 67)},                   // 😎 Sam
    {"\U0001F469", Color::FromBytes(255, 118, 150)},                  // 👩 Mom
    {"\U0001F468\u200D\U0001F4BC", Color::FromBytes(84, 110, 122)},   // 👨‍💼 the boss
    {"\U0001F474", Color::FromBytes(46, 196, 120)},                   // 👴 Mr. Higgins
    {"\U0001F469\u200D\U0001F3EB", Color::FromBytes(155, 99, 220)},   // 👩‍🏫 Ms. Carter
    {"\U0001F467", Color::FromBytes(0, 190, 214)},                    // 👧 Maya
    {"\U0001F469\u200D\U0001F3A4", Color::FromBytes(139, 195, 74)},   // 👩‍🎤 Zoe
    {"\U0001F9D1\u200D\U0001F9B0", Color::FromBytes(235, 87, 70)},    // 🧑‍🦰 Coach Dana
    {"\U0001F913", Color::FromBytes(26, 179, 148)},                   // 🤓
    {"\U0001F475", Color::FromBytes(232, 90, 160)},                   // 👵
    {"\U0001F468\u200D\U0001F373", Color::FromBytes(100, 110, 235)},  // 👨‍🍳
    {"\U0001F46E", Color::FromBytes(110, 190, 240)},                  // 👮 a police officer, on sky
    {"\U0001F47B", Color::FromBytes(44, 62, 120)},                    // 👻 a ghost, on navy
    {"\U0001F916", Color::FromBytes(120, 220, 200)},                  // 🤖 a robot, on mint
    {"\U0001F47D", Color::FromBytes(150, 60, 130)},                   // 👽 an alien, on plum
    {"\U0001F575\uFE0F", Color::FromBytes(130, 140, 60)},             // 🕵️ a detective, on olive
    {"\U0001F9D9", Color::FromBytes(255, 210, 60)},                   // 🧙 a wizard, on sunflower
    {"\U0001F935", Color::FromBytes(250, 140, 120)},                  // 🤵 a butler, on salmon
    {"\U0001F9D1\u200D\U0001F393", Color::FromBytes(180, 160, 235)},  // 🧑‍🎓 a student, on lavender
    {"\U0001F468", Color::FromBytes(40, 120, 95)},                    // 👨 a man, on forest green
    {"\U0001F466", Color::FromBytes(210, 170, 120)},                  // 👦 a boy, on sand
    {"\U0001F608", Color::FromBytes(140, 90, 60)},                    // 😈 a trickster, on chocolate
    {"\U0001F9DD", Color::FromBytes(120, 40, 70)},                    // 🧝 a mysterious figure, on wine
}};

struct Flag {
  SystemLanguage language;
  std::string_view emoji;  // a pair of regional indicators, which the emoji font joins into a flag
};

constexpr std::array<Flag, 10> kFlags{{
    {SystemLanguage::English, "\U0001F1EC\U0001F1E7"},     // GB
    {SystemLanguage::Russian, "\U0001F1F7\U0001F1FA"},     // RU
    {SystemLanguage::Spanish, "\U0001F1EA\U0001F1F8"},     // ES
    {SystemLanguage::Portuguese, "\U0001F1F5\U0001F1F9"},  // PT
    {SystemLanguage::Korean, "\U0001F1F0\U0001F1F7"},      // KR
    {SystemLanguage::Japanese, "\U0001F1EF\U0001F1F5"},    // JP
    {SystemLanguage::German, "\U0001F1E9\U0001F1EA"},      // DE
    {SystemLanguage::French, "\U0001F1EB\U0001F1F7"},      // FR
    {SystemLanguage::Arabic, "\U0001F1F8\U0001F1E6"},      // SA
    {SystemLanguage::Chinese, "\U0001F1E8\U0001F1F3"},     // CN
}};

using game::conversation::kConversationLanguages;

// The flag table follows the game's conversation languages entry by entry.
[[nodiscard]] constexpr bool FlagsFollowLanguages() noexcept {
  for (std::size_t i = 0; i < kFlags.size(); ++i) {
    if (kFlags[i].language != kConversationLanguages[i]) return false;
  }
  return kFlags.size() == kConversationLanguages.size();
}
static_assert(FlagsFollowLanguages(), "kFlags must list kConversationLanguages in the same order");

/// A picture and how it is sliced, painted when a scene first shows it.
using Paint = art::Piece (*)();

/// Every picture is the same in every scene: each is painted the first time any scene shows
/// it and kept for the process, so a scene built again (a replay, a test) copies it instead.
[[nodiscard]] art::Piece PaintedOnce(std::string_view name, const std::function<art::Piece()>& paint) {
  static std::mutex mutex;
  static std::map<std::string, art::Piece, std::less<>> painted;
  const std::lock_guard lock(mutex);
  auto it = painted.find(name);
  if (it == painted.end()) it = painted.emplace(std::string(name), paint()).first;
  return it->second;
}

void RegisterOnce(SpriteRegistry& sprites, std::string name, std::function<art::Piece()> paint) {
  sprites.RegisterLazySliced(name, [name, paint = std::move(paint)] {
    art::Piece piece = PaintedOnce(name, paint);
    return engine::render::Sprite::Sliced{std::move(piece.bitmap), piece.border};
  });
}

/// A contact's disc with its face from the emoji font (a plain drawn face where the font is
/// missing).
[[nodiscard]] art::Piece PaintCharacter(const Contact& contact) {
  Bitmap picture = art::AvatarDisc().Paint(contact.background);
  art::DrawAvatarFace(picture, engine::render::RenderEmoji(contact.face, kEmojiStrike).value_or(Bitmap{}));
  return {std::move(picture)};
}

/// A language's flag; without the emoji font a neutral rounded card, so screens still lay out.
[[nodiscard]] art::Piece PaintFlag(const Flag& flag) {
  if (std::optional<Bitmap> glyph = engine::render::RenderEmoji(flag.emoji, kEmojiStrike)) return {std::move(*glyph)};
  engine::device::LogWarning("sprites: the flag of " + std::string(engine::device::LanguageName(flag.language)) +
                             " is not available");
  const engine::render::RoundedRectSpec card{.width = 136, .height = kFlagFallbackHeight, .radius = 20};
  return {engine::render::MakeSprite(card), engine::render::SliceBorderFor(card)};
}

template <const engine::render::SpriteSpec& kShape>
[[nodiscard]] art::Piece PaintShape() {
  return {engine::render::MakeSprite(kShape), engine::render::SliceBorderFor(kShape)};
}

template <Bitmap (*kPaint)()>
[[nodiscard]] art::Piece Unsliced() {
  return {kPaint()};
}

using engine::render::BubbleSpec;
using engine::render::CircleSpec;
using engine::render::RoundedRectSpec;
using engine::render::TailSide;
constexpr BubbleSpec kBubbleOtherShape{
    .width = 160, .height = 120, .radius = 44, .tail = TailSide::Left, .tailWidth = 18, .tailHeight = 40};
constexpr BubbleSpec kBubbleMeShape{
    .width = 160, .height = 120, .radius = 44, .tail = TailSide::Right, .tailWidth = 18, .tailHeight = 40};
const engine::render::SpriteSpec kBubbleOtherSpec{kBubbleOtherShape};
const engine::render::SpriteSpec kBubbleMeSpec{kBubbleMeShape};
const engine::render::SpriteSpec kPillSpec{RoundedRectSpec{.width = 98, .height = 98, .radius = 48}};
const engine::render::SpriteSpec kCircleSpec{CircleSpec{.diameter = 128}};
const engine::render::SpriteSpec kTypingDotSpec{CircleSpec{.diameter = 40}};

[[nodiscard]] Bitmap MakeConfetti() {
  return engine::render::MakeRoundedRect({.width = 24, .height = 36, .radius = 6});
}

struct NamedPaint {
  const char* name;
  Paint paint;
};

/// Everything drawn without a font.
const std::array<NamedPaint, 18> kPieces{{
    {kIconCurrentLevel, Unsliced<art::MakeCurrentLevelBadge>},
    {kChatWallpaper, Unsliced<art::MakeChatWallpaper>},
    {kLevelsBackground, Unsliced<art::MakeLevelsBackground>},
    {kBubbleOther, PaintShape<kBubbleOtherSpec>},
    {kBubbleMe, PaintShape<kBubbleMeSpec>},
    {kButtonRound, art::MakeButtonRound},
    {kPill, PaintShape<kPillSpec>},
    {kCircle, PaintShape<kCircleSpec>},
    {kShadowSoft, art::MakeShadowSoft},
    {kTypingDot, PaintShape<kTypingDotSpec>},
    {kStatusBar, art::MakeStatusBar},
    {kIconBack, Unsliced<art::MakeBackIcon>},
    {kLevelDisc, Unsliced<art::MakeLevelDisc>},
    {kIconDone, Unsliced<art::MakeDoneIcon>},
    {kSparkle, Unsliced<art::MakeSparkle>},
    {kConfetti, Unsliced<MakeConfetti>},
    {kBannerBar, art::MakeBannerBar},
    {kIconSettings, Unsliced<art::MakeSettingsIcon>},
}};

}  // namespace

void RegisterChatArt(SpriteRegistry& sprites) {
  // Every picture is registered lazily: a screen paints what it shows when it first draws it,
  // so start-up paints nothing, and the emoji (about half a millisecond each to decode from
  // the font) are decoded only for the contacts and flags a player actually sees.
  for (std::size_t i = 0; i < kContacts.size(); ++i) {
    RegisterOnce(sprites, kCharacterSpriteNames[i], [&contact = kContacts[i]] { return PaintCharacter(contact); });
  }
  for (const Flag& flag : kFlags) RegisterOnce(sprites, FlagSprite(flag.language), [&flag] { return PaintFlag(flag); });
  for (const NamedPaint& piece : kPieces) RegisterOnce(sprites, piece.name, piece.paint);
}

std::vector<std::string> CharacterSprites() { return {kCharacterSpriteNames.begin(), kCharacterSpriteNames.end()}; }

std::string FlagSprite(SystemLanguage language) {
  if (language == SystemLanguage::ChineseSimplified || language == SystemLanguage::ChineseTraditional) {
    language = SystemLanguage::Chinese;
  }
  for (const SystemLanguage known : kConversationLanguages) {
    if (known == language) return "flag_" + std::string(engine::device::LanguageName(language));
  }
  return {};
}

std::vector<std::string> ChatArtSprites() {
  std::vector<std::string> names = CharacterSprites();
  names.insert(names.end(), kChatArtPictures.begin(), kChatArtPictures.end());
  names.insert(names.end(), kChatArtPieces.begin(), kChatArtPieces.end());
  for (const SystemLanguage language : kConversationLanguages) names.push_back(FlagSprite(language));
  return names;
}

}  // namespace scene
