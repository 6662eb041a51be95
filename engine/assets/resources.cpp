/*
 * Maps resource paths to files under one process-wide root folder and reads them whole. LoadText
 * goes through ResolveResource, which joins a path to the root only after IsSafeResourcePath
 * accepts it, then checks the size before reading. Failures come back in the result's error text.
 * The root is unsynchronised shared state, so set it before other threads load.
 */
#include "engine/assets/resources.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

namespace engine::assets {
namespace {

std::filesystem::path& Root() {
  static std::filesystem::path root = "assets";
  return root;
}

// Assets are small data files; anything this large is not one of ours.
constexpr std::uintmax_t kMaxTextBytes = 16u << 20;

}  // namespace

void SetAssetRoot(std::filesystem::path root) { Root() = std::move(root); }

const std::filesystem::path& AssetRoot() noexcept { return Root(); }

bool IsSafeResourcePath(std::string_view resourcePath) noexcept {
  if (resourcePath.empty()) return false;
  std::size_t start = 0;
  // `<=` gives a trailing slash its own pass: for "a/" start becomes 2, the size, so the last part
  // is empty and the path is refused. A leading slash fails the same way on the first part.
  while (start <= resourcePath.size()) {
    const std::size_t slash = resourcePath.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? resourcePath.size() : slash;
    const std::string_view part = resourcePath.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (const char c : part) {
      // Where char is signed, UTF-8 bytes would be negative and fail the `< 0x20` test without
      // this cast.
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7f || c == '\\' || c == ':') return false;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::optional<std::filesystem::path> ResolveResource(std::string_view resourcePath, std::string_view extension) {
  if (!IsSafeResourcePath(resourcePath)) return std::nullopt;
  return AssetRoot() / (std::string(resourcePath) + std::string(extension));
}

TextResource LoadText(std::string_view resourcePath, std::string_view extension) {
  TextResource result;
  result.source = std::string(resourcePath) + std::string(extension);
  const auto file = ResolveResource(resourcePath, extension);
  if (!file) {
    result.error = "not a resource path inside the asset folder";
    return result;
  }
  std::error_code ec;
  const auto size = std::filesystem::file_size(*file, ec);
  if (ec) {
    result.error = "cannot read " + file->string() + ": " + ec.message();
    return result;
  }
  if (size > kMaxTextBytes) {
    result.error = "is " + std::to_string(size) + " bytes, more than an asset may be";
    return result;
  }
  std::ifstream in(*file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // Catches a failed open. An empty file sets failbit on `bytes`, not `in`, so it loads as empty
  // text without error.
  if (!in.good() && !in.eof()) {
    result.error = "cannot read " + file->string();
    return result;
  }
  result.text = std::move(bytes).str();
  return result;
}

}  // namespace engine::assets
