#pragma once
// How many contact pictures the chat panel's `characters` array holds: a level's yourPhoto and
// otherPhoto must be below this. The pictures themselves are drawn in the chat art.
namespace scene {

inline constexpr int kCharacterCount = 24;

}  // namespace scene
