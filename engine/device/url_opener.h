#pragma once

#include <functional>
#include <string_view>

namespace engine::device {

/// Opens an absolute http:// or https:// address in the system browser (SDL_OpenURL, no shell).
/// Anything else, or an address holding spaces, control characters or non-ASCII bytes, is refused
/// with a warning. Returns whether the request was handed on and accepted.
[[nodiscard]] bool OpenUrl(std::string_view url);

/// Why `url` would be refused, or an empty view when OpenUrl would pass it on.
[[nodiscard]] std::string_view UrlRejection(std::string_view url) noexcept;

/// Replaces the SDL call behind OpenUrl (for tests); an empty function restores it.
/// The opener only ever sees addresses that passed validation.
void SetUrlOpener(std::function<bool(std::string_view url)> opener);

}  // namespace engine::device
