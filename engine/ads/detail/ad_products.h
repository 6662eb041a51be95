#pragma once
// The invented products the local ad network advertises. Harmless, and plainly made up.
#include <array>
#include <string_view>

#include "engine/math/math.h"

namespace engine::ads::detail {

struct AdProduct {
  std::string_view name;
  std::string_view tagline;
  std::string_view emoji;
  std::string_view action;  // the call-to-action button's label
  Color accent;
};

inline constexpr std::array<AdProduct, 5> kProducts{{
    {"Cloudberry Juice", "Now with 30% more clouds.", "\xF0\x9F\xA7\x83", "Learn more",
     Color::FromBytes(242, 128, 102)},
    {"Sockmatch", "The app that finds your other sock.", "\xF0\x9F\xA7\xA6", "Install", Color::FromBytes(38, 166, 154)},
    {"Moonbeam Pillows", "Sleep like it's Sunday, every day of the week.", "\xF0\x9F\x8C\x99", "Shop now",
     Color::FromBytes(92, 96, 214)},
    {"Turbo Teaspoon", "Stirs your tea at the speed of gossip.", "\xF0\x9F\xA5\x84", "Learn more",
     Color::FromBytes(226, 160, 40)},
    {"Pocket Cactus", "The friend who never needs watering.", "\xF0\x9F\x8C\xB5", "Adopt one",
     Color::FromBytes(76, 170, 100)},
}};

/// What the banner advertises, and what its opened ad shows.
inline constexpr AdProduct kBannerProduct{"Fibchat Pro", "Chat smarter, fib better.", "\xF0\x9F\x92\xAC", "Open",
                                          Color::FromBytes(124, 92, 250)};

}  // namespace engine::ads::detail
