#pragma once
// Data assets by resource path. A resource path names an asset relative to the asset folder,
// with '/' between folders and no extension ("DialogueData/English/Level1"); the loader adds
// the extension of the asset's type. Resource paths come from data (a level list, a language
// name), so one that could leave the asset folder is refused rather than resolved.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::assets {

/// The folder every resource path is relative to. The app sets it once at start-up.
void SetAssetRoot(std::filesystem::path root);
[[nodiscard]] const std::filesystem::path& AssetRoot() noexcept;

/// Whether `resourcePath` stays inside the asset folder: relative, '/'-separated names that are
/// neither empty, "." nor "..", with no backslash, colon or control character.
[[nodiscard]] bool IsSafeResourcePath(std::string_view resourcePath) noexcept;

/// The file of a resource with `extension` (".json"), or nullopt for an unsafe path.
[[nodiscard]] std::optional<std::filesystem::path> ResolveResource(std::string_view resourcePath,
                                                                   std::string_view extension);

struct TextResource {
  std::string text;    // the file's bytes, when it was read
  std::string error;   // empty on success: why it could not be read
  std::string source;  // the resource path and extension, for messages ("DialogueData/English/Level1.json")
};

/// Reads a text asset whole. A missing, unreadable or unsafe resource comes back with an error.
[[nodiscard]] TextResource LoadText(std::string_view resourcePath, std::string_view extension);

}  // namespace engine::assets
