#pragma once
// The chat art: every picture the game's screens use, drawn by the game when a screen first
// shows it and kept in the sprite registry by name. The names below are the one list of them; screens refer to
// sprites only through these constants.
//
// Tinting: the UI pieces are white (with grey shading where they have depth) so an Image's
// colour paints them; the pictures (contacts, the current-level badge, flags, the two
// backgrounds) are in colour and are drawn with a white Image colour.
#include <array>
#include <string>
#include <vector>

#include "engine/device/system_language.h"
#include "engine/render/sprite_registry.h"
#include "scene/characters.h"

namespace scene {

// Contact pictures (in colour): round avatars 208 px across, index 0 is the player.
inline constexpr std::array<const char*, kCharacterCount> kCharacterSpriteNames{
    "character_0",  "character_1",  "character_2",  "character_3",  "character_4",  "character_5",
    "character_6",  "character_7",  "character_8",  "character_9",  "character_10", "character_11",
    "character_12", "character_13", "character_14", "character_15", "character_16", "character_17",
    "character_18", "character_19", "character_20", "character_21", "character_22", "character_23"};

// Pictures in colour.
inline constexpr const char* kIconCurrentLevel = "icon_current_level";  // 160 px star badge
inline constexpr const char* kChatWallpaper = "chat_wallpaper";         // opaque, stretch over the chat
inline constexpr const char* kLevelsBackground = "levels_background";   // opaque, stretch over the level list

// Tintable pieces, white on transparent. "Sliced" ones keep their corners when stretched.
inline constexpr const char* kBubbleOther = "bubble_other";    // sliced, tail bottom-left
inline constexpr const char* kBubbleMe = "bubble_me";          // sliced, tail bottom-right
inline constexpr const char* kButtonRound = "button_round";    // sliced, radius 40, a darker 8 px lip below
inline constexpr const char* kPill = "pill";                   // sliced, fully round ends up to 96 high
inline constexpr const char* kCircle = "circle";               // 128 px disc
inline constexpr const char* kShadowSoft = "shadow_soft";      // sliced; tint black, reaches 40 beyond the card
inline constexpr const char* kTypingDot = "typing_dot";        // 40 px dot
inline constexpr const char* kStatusBar = "status_bar";        // 1080 × 84, sliced: clock left, icons right
inline constexpr const char* kIconBack = "icon_back";          // 72 px chevron
inline constexpr const char* kLevelDisc = "level_disc";        // 160 px disc with a darker rim below
inline constexpr const char* kIconDone = "icon_done";          // 96 px check mark
inline constexpr const char* kSparkle = "sparkle";             // 96 px four-point twinkle with a glow
inline constexpr const char* kConfetti = "confetti";           // 24 × 36 rounded piece
inline constexpr const char* kBannerBar = "banner_bar";        // sliced ribbon with folded, notched ends
inline constexpr const char* kIconSettings = "icon_settings";  // 96 px gear

/// Shadow reach of kShadowSoft beyond the card it lies under, canvas units.
inline constexpr float kShadowSoftReach = 40;

/// The pictures in colour besides the contacts and flags, drawn with a white Image colour.
inline constexpr std::array<const char*, 3> kChatArtPictures{kIconCurrentLevel, kChatWallpaper, kLevelsBackground};

/// The tintable pieces: white, with grey shading only.
inline constexpr std::array<const char*, 15> kChatArtPieces{
    kBubbleOther, kBubbleMe,  kButtonRound, kPill,    kCircle,   kShadowSoft, kTypingDot,   kStatusBar,
    kIconBack,    kLevelDisc, kIconDone,    kSparkle, kConfetti, kBannerBar,  kIconSettings};

/// Registers every sprite above in `sprites` (replacing any of the same name), each painted when
/// first drawn or measured.
void RegisterChatArt(engine::render::SpriteRegistry& sprites);

/// The contact picture names in index order (the chat panel's `characters`).
[[nodiscard]] std::vector<std::string> CharacterSprites();

/// The flag sprite of a conversation language (game::conversation::kConversationLanguages):
/// "flag_" and the language's name, as "flag_English"; the simplified and traditional
/// Chinese variants share "flag_Chinese"; empty for a language without conversations.
[[nodiscard]] std::string FlagSprite(engine::device::SystemLanguage language);

/// Every name RegisterChatArt registers: characters, pictures, pieces and flags.
[[nodiscard]] std::vector<std::string> ChatArtSprites();

}  // namespace scene
