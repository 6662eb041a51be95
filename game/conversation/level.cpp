/*
 * Turns a level's JSON into a checked Level, or into an error that names the place. LoadLevel
 * fetches the text and derives the name, ParseLevel reads the fields, ReadDialogues fills the
 * nodes, and CheckInvariants then tests what needs the whole graph. One Reader passes through the
 * parsing steps and carries the error, and a Level is handed out only when it holds none.
 */
#include "game/conversation/level.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <utility>

#include "engine/assets/json_input.h"
#include "engine/assets/resources.h"

namespace game::conversation {
namespace {

using Json = nlohmann::json;

// Reading with a breadcrumb: every failure says where in the file it happened.
class Reader {
 public:
  explicit Reader(std::string_view source) : source_(source) {}

  [[nodiscard]] bool Failed() const noexcept { return !error_.empty(); }
  [[nodiscard]] const std::string& Error() const noexcept { return error_; }

  void Fail(const std::string& where, const std::string& what) {
    // Only the first failure is kept. Callers may therefore go on reading after one, and what
    // fails later as a result does not hide the cause.
    if (error_.empty()) error_ = std::string(source_) + ": " + where + ": " + what;
  }

  // The pointer leads into the parsed document, so it is valid only while that document lives.
  // Null means the failure is already recorded.
  const Json* Field(const Json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) {
      Fail(where.empty() ? key : where + "." + key, "missing");
      return nullptr;
    }
    return &*it;
  }

  bool String(const Json& object, const char* key, const std::string& where, std::string& out) {
    const Json* value = Field(object, key, where);
    if (value == nullptr) return false;
    if (!value->is_string()) {
      Fail(Path(where, key), "must be a string, not " + std::string(value->type_name()));
      return false;
    }
    out = value->get<std::string>();
    return true;
  }

  bool Int(const Json& object, const char* key, const std::string& where, int& out) {
    const Json* value = Field(object, key, where);
    if (value == nullptr) return false;
    // The range is tested in 64 bits before narrowing: 3000000000 is a whole number but does not
    // fit a 32-bit int, and is refused rather than cut down. 3.0 is refused too, since the parser
    // stores it as a floating-point value.
    if (!value->is_number_integer() || value->get<std::int64_t>() < std::numeric_limits<int>::min() ||
        value->get<std::int64_t>() > std::numeric_limits<int>::max()) {
      Fail(Path(where, key), "must be a whole number, not " + engine::assets::DescribeJsonValue(*value));
      return false;
    }
    out = value->get<int>();
    return true;
  }

  const Json* Array(const Json& object, const char* key, const std::string& where) {
    const Json* value = Field(object, key, where);
    if (value != nullptr && !value->is_array()) {
      Fail(Path(where, key), "must be a list, not " + std::string(value->type_name()));
      return nullptr;
    }
    return value;
  }

  // Top-level fields have an empty where and get no leading dot.
  static std::string Path(const std::string& where, const char* key) { return where.empty() ? key : where + "." + key; }

 private:
  // A view, not a copy: the caller's text must outlive the reader.
  std::string_view source_;
  std::string error_;
};

void ReadDialogues(Reader& r, const Json& list, Level& level) {
  for (std::size_t n = 0; n < list.size() && !r.Failed(); ++n) {
    const std::string node = "dialogues[" + std::to_string(n) + "]";
    if (!list[n].is_object()) {
      r.Fail(node, "must be an object");
      return;
    }
    Dialogue& dialogue = level.dialogues.emplace_back();
    r.String(list[n], "message", node, dialogue.message);
    // The list is required even at an end node, which has to say so with an empty one; a missing
    // key is a failure.
    const Json* options = r.Array(list[n], "options", node);
    if (options == nullptr) return;
    for (std::size_t o = 0; o < options->size() && !r.Failed(); ++o) {
      const std::string where = node + ".options[" + std::to_string(o) + "]";
      if (!(*options)[o].is_object()) {
        r.Fail(where, "must be an object");
        return;
      }
      Option& option = dialogue.options.emplace_back();
      r.String((*options)[o], "message", where, option.message);
      r.Int((*options)[o], "targetIndex", where, option.targetIndex);
    }
  }
}

// Runs after all nodes are read, because an option may point forward to a node that comes later.
// What passes here lets the panel index its nodes without checks of its own.
void CheckInvariants(Reader& r, const Level& level, int characterCount) {
  const int count = static_cast<int>(level.dialogues.size());
  if (count == 0) {
    r.Fail("dialogues", "holds no node; a conversation needs at least node 0");
    return;
  }
  for (int n = 0; n < count && !r.Failed(); ++n) {
    const auto& options = level.dialogues[static_cast<std::size_t>(n)].options;
    for (std::size_t o = 0; o < options.size(); ++o) {
      const int target = options[o].targetIndex;
      // With 10 nodes the targets 0 to 9 pass and 10 fails. Pointing back, or at the node itself,
      // is allowed, so a conversation may loop.
      if (target < 0 || target >= count) {
        r.Fail("dialogues[" + std::to_string(n) + "].options[" + std::to_string(o) + "].targetIndex",
               std::to_string(target) + " is not a node (0.." + std::to_string(count - 1) + ")");
        return;
      }
    }
  }
  const auto checkPhoto = [&](const char* field, int index) {
    // With no pictures at all, every index fails.
    if (index < 0 || index >= characterCount) {
      r.Fail(field, std::to_string(index) + " is not a picture (0.." + std::to_string(characterCount - 1) + ")");
    }
  };
  checkPhoto("yourPhoto", level.yourPhoto);
  checkPhoto("otherPhoto", level.otherPhoto);
}

}  // namespace

LevelLoad ParseLevel(std::string_view json, std::string name, std::string_view source, int characterCount) {
  Reader r(source);
  const engine::assets::JsonInput input = engine::assets::ParseJsonInput(json);
  const Json& root = input.value;
  if (root.is_discarded()) {
    r.Fail("(file)", input.error);
    return {nullptr, r.Error()};
  }
  if (!root.is_object()) {
    r.Fail("(file)", "must hold a JSON object");
    return {nullptr, r.Error()};
  }
  auto level = std::make_shared<Level>();
  level->name = std::move(name);
  // These reads need no test in between: the reader keeps the first error, and a half-filled level
  // is dropped below.
  r.String(root, "otherName", "", level->otherName);
  r.String(root, "objective", "", level->objective);
  r.Int(root, "yourPhoto", "", level->yourPhoto);
  r.Int(root, "otherPhoto", "", level->otherPhoto);
  if (const Json* dialogues = r.Array(root, "dialogues", ""); dialogues != nullptr && !r.Failed()) {
    ReadDialogues(r, *dialogues, *level);
  }
  if (!r.Failed()) CheckInvariants(r, *level, characterCount);
  if (r.Failed()) return {nullptr, r.Error()};
  return {std::move(level), {}};
}

std::string LevelResourcePath(engine::device::SystemLanguage language, std::string_view assetName) {
  return "DialogueData/" + std::string(engine::device::LanguageName(language)) + "/" + std::string(assetName);
}

LevelLoad LoadLevel(std::string_view resourcePath, int characterCount) {
  const engine::assets::TextResource text = engine::assets::LoadText(resourcePath, ".json");
  if (!text.error.empty()) return {nullptr, text.source + ": " + text.error};
  const std::size_t slash = resourcePath.rfind('/');
  // "DialogueData/English/Level3" gives "Level3"; a path without a slash is the name itself.
  std::string name(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
  return ParseLevel(text.text, std::move(name), text.source, characterCount);
}

}  // namespace game::conversation
