#pragma once
// The colours of the game's screens.
#include "engine/math/math.h"

namespace scene::palette {

using engine::Color;

inline constexpr Color kAccent = Color::FromBytes(0, 122, 255);      // the player's bubbles, buttons
inline constexpr Color kInk = Color::FromBytes(28, 28, 30);          // body text
inline constexpr Color kMutedInk = Color::FromBytes(142, 142, 147);  // secondary text
inline constexpr Color kBubbleOther = Color::FromBytes(255, 255, 255);
inline constexpr Color kHeader = Color::FromBytes(249, 249, 251);
inline constexpr Color kHairline = Color::FromBytes(216, 216, 222);
inline constexpr Color kTruth = Color::FromBytes(125, 214, 160);  // options tagged as the truth
inline constexpr Color kLie = Color::FromBytes(255, 145, 140);    // options tagged as a lie
inline constexpr Color kPink = Color::FromBytes(255, 105, 180);
inline constexpr Color kTypingBubble = Color::FromBytes(233, 233, 238);
inline constexpr Color kTypingDot = Color::FromBytes(142, 142, 147);
inline constexpr Color kBanner = Color::FromBytes(255, 184, 0);
inline constexpr Color kDone = Color::FromBytes(52, 199, 89);
inline constexpr Color kShade = Color{0.0f, 0.0f, 0.0f, 0.55f};

}  // namespace scene::palette

namespace scene {
/// Height kept free at the bottom of every screen for the ad banner (a smart banner is
/// 50/360 of the screen's width: 150 canvas units).
inline constexpr float kBannerReserve = 150;
}  // namespace scene
