#include "scene/art/chat_art.h"

#include <future>
#include <string_view>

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

using Pictures = std::array<Bitmap, kCharacterCount>;

/// Every contact's disc without its face. Pure, like DrawPieces, so it runs beside the emoji.
[[nodiscard]] Pictures PaintDiscs() {
  const art::AvatarDisc disc;
  Pictures discs;
  for (std::size_t i = 0; i < kContacts.size(); ++i) discs[i] = disc.Paint(kContacts[i].background);
  return discs;
}

/// Every contact's face from the emoji font (empty where the font is missing). Uses the font.
[[nodiscard]] Pictures RenderFaces() {
  Pictures faces;
  for (std::size_t i = 0; i < kContacts.size(); ++i) {
    faces[i] = engine::render::RenderEmoji(kContacts[i].face, kEmojiStrike).value_or(Bitmap{});
  }
  return faces;
}

void RegisterCharacters(SpriteRegistry& sprites, Pictures discs, const Pictures& faces) {
  for (std::size_t i = 0; i < kContacts.size(); ++i) {
    art::DrawAvatarFace(discs[i], faces[i]);
    sprites.Register(kCharacterSpriteNames[i], std::move(discs[i]));
  }
}

void RegisterFlags(SpriteRegistry& sprites) {
  for (const Flag& flag : kFlags) {
    const std::string name = FlagSprite(flag.language);
    if (sprites.RegisterEmoji(name, flag.emoji, kEmojiStrike) == nullptr) {
      // Without the emoji font a flag is a neutral rounded card, so screens still lay out.
      sprites.Register(name,
                       engine::render::RoundedRectSpec{.width = 136, .height = kFlagFallbackHeight, .radius = 20});
    }
  }
}

struct NamedPiece {
  const char* name;
  art::Piece piece;
};

[[nodiscard]] NamedPiece Shape(const char* name, const engine::render::SpriteSpec& shape) {
  return {name, {engine::render::MakeSprite(shape), engine::render::SliceBorderFor(shape)}};
}

/// Everything drawn without a font. Pure: it touches nothing shared, so it can run on a second
/// thread while this one renders emoji.
[[nodiscard]] std::vector<NamedPiece> DrawPieces() {
  using namespace engine::render;
  std::vector<NamedPiece> pieces;
  pieces.reserve(kChatArtPictures.size() + kChatArtPieces.size());
  pieces.push_back({kIconCurrentLevel, {art::MakeCurrentLevelBadge()}});
  pieces.push_back({kChatWallpaper, {art::MakeChatWallpaper()}});
  pieces.push_back({kLevelsBackground, {art::MakeLevelsBackground()}});
  pieces.push_back(
      Shape(kBubbleOther,
            BubbleSpec{
                .width = 160, .height = 120, .radius = 44, .tail = TailSide::Left, .tailWidth = 18, .tailHeight = 40}));
  pieces.push_back(Shape(
      kBubbleMe,
      BubbleSpec{
          .width = 160, .height = 120, .radius = 44, .tail = TailSide::Right, .tailWidth = 18, .tailHeight = 40}));
  pieces.push_back({kButtonRound, art::MakeButtonRound()});
  pieces.push_back(Shape(kPill, RoundedRectSpec{.width = 98, .height = 98, .radius = 48}));
  pieces.push_back(Shape(kCircle, CircleSpec{.diameter = 128}));
  pieces.push_back({kShadowSoft, art::MakeShadowSoft()});
  pieces.push_back(Shape(kTypingDot, CircleSpec{.diameter = 40}));
  pieces.push_back({kIconBack, {art::MakeBackIcon()}});
  pieces.push_back({kLevelDisc, {art::MakeLevelDisc()}});
  pieces.push_back({kIconDone, {art::MakeDoneIcon()}});
  pieces.push_back({kSparkle, {art::MakeSparkle()}});
  pieces.push_back({kConfetti, {MakeRoundedRect({.width = 24, .height = 36, .radius = 6})}});
  pieces.push_back({kBannerBar, art::MakeBannerBar()});
  pieces.push_back({kIconSettings, {art::MakeSettingsIcon()}});
  return pieces;
}

}  // namespace

void RegisterChatArt(SpriteRegistry& sprites) {
  // The 34 emoji (faces and flags) cost about half a millisecond each the first time, while the
  // font's picture of each is decoded; that is most of the start-up cost, and fonts are used on
  // this thread only. Everything drawn without a font goes to other threads meanwhile: the
  // pieces on one, the contacts' discs on another, so this thread only decodes emoji, the clock
  // and puts the faces on their discs. Where no thread can be started, the work is done here
  // when it is asked for. The pieces and discs are the same in every scene: they are painted
  // once for the process, and a scene built again (a replay, a test) copies them.
  constexpr auto kPolicy = std::launch::async | std::launch::deferred;
  static const std::shared_future<std::vector<NamedPiece>> pieces = std::async(kPolicy, DrawPieces).share();
  static const std::shared_future<Pictures> discs = std::async(kPolicy, PaintDiscs).share();
  const Pictures faces = RenderFaces();
  RegisterFlags(sprites);
  const art::Piece statusBar = art::MakeStatusBar();
  sprites.Register(kStatusBar, statusBar.bitmap, statusBar.border);
  RegisterCharacters(sprites, discs.get(), faces);
  for (const NamedPiece& drawn : pieces.get()) sprites.Register(drawn.name, drawn.piece.bitmap, drawn.piece.border);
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
