/*
 * Checks a web address and hands it to the system browser through SDL, or to a replacement opener
 * if one is installed. OpenUrl asks UrlRejection first, so a refused address reaches neither of
 * them and is only logged. The replacement is shared between threads and guarded by a mutex.
 */
#include "engine/device/url_opener.h"

#include "engine/device/log.h"

#include <SDL.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace engine::device {
namespace {

std::mutex& OpenerMutex() {
  static std::mutex mutex;
  return mutex;
}

std::function<bool(std::string_view)>& Opener() {
  static std::function<bool(std::string_view)> opener;
  return opener;
}

// Only `text` is folded to lower case, so `prefix` must already be lower case.
[[nodiscard]] bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) noexcept {
  if (text.size() < prefix.size()) {
    return false;
  }
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
    if (c != prefix[i]) {
      return false;
    }
  }
  return true;
}

// The refused address goes into the log, so bytes that could break the line are shown escaped.
[[nodiscard]] std::string Printable(std::string_view url) {
  std::string out;
  out.reserve(url.size());
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) {
      // Room for the backslash, the x, two hex digits and the terminating zero; a newline becomes
      // \x0A.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

[[nodiscard]] bool SdlOpenUrl(std::string_view url) {
  // A string_view need not end in a zero byte, which SDL's C interface requires.
  const std::string terminated(url);
  if (SDL_OpenURL(terminated.c_str()) != 0) {
    // The address is logged unescaped: OpenUrl calls this only after UrlRejection has limited it
    // to printable ASCII.
    LogWarning(std::string("could not open ") + terminated + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace

// The returned reasons are string literals, so the view stays valid after the call.
std::string_view UrlRejection(std::string_view url) noexcept {
  std::size_t schemeLength = 0;
  if (StartsWithIgnoreCase(url, "https://")) {
    schemeLength = 8;
  } else if (StartsWithIgnoreCase(url, "http://")) {
    schemeLength = 7;
  } else {
    return "not an http:// or https:// address";
  }
  for (char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == ' ') {
      return "contains a space";
    }
    if (byte < 0x20 || byte == 0x7F) {
      return "contains a control character";
    }
    // Non-ASCII must be percent-encoded; raw UTF-8 could also smuggle C1 control characters.
    if (byte >= 0x80) {
      return "contains a non-ASCII byte";
    }
  }
  const std::string_view rest = url.substr(schemeLength);
  // What follows the scheme must start with a host: a rest of "/path" or ":80" is refused.
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#' || rest.front() == ':') {
    return "has no host";
  }
  return {};
}

bool OpenUrl(std::string_view url) {
  if (const std::string_view reason = UrlRejection(url); !reason.empty()) {
    LogWarning(std::string("refused to open \"") + Printable(url) + "\": " + std::string(reason));
    return false;
  }
  std::function<bool(std::string_view)> opener;
  {
    std::lock_guard lock(OpenerMutex());
    // Copied under the lock and called after its release, so an opener may itself call OpenUrl or
    // SetUrlOpener without deadlock, and replacing it meanwhile does not destroy the copy in use.
    opener = Opener();
  }
  return opener ? opener(url) : SdlOpenUrl(url);
}

void SetUrlOpener(std::function<bool(std::string_view url)> opener) {
  std::lock_guard lock(OpenerMutex());
  Opener() = std::move(opener);
}

}  // namespace engine::device
