#pragma once
// Level: one level's conversation as authored, a graph of nodes. Node 0 starts; a node's
// options point at the node that follows; a node without options ends the conversation, in a
// loss when its message contains "(Lost)" and in a win otherwise.
//
// Assets live at DialogueData/<language member name>/<asset name>.json:
//   { "otherName": "Sam", "objective": "...", "yourPhoto": 0, "otherPhoto": 3,
//     "dialogues": [ { "message": "...", "options": [ { "message": "... (Truth)", "targetIndex": 1 } ] } ] }
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/system_language.h"

namespace game::conversation {

class Option {
 public:
  Option() = default;
  /// The reply as shown on its option control, tag included.
  std::string message;
  /// The node that follows when this reply is chosen.
  int targetIndex = 0;
};

class Dialogue {
 public:
  Dialogue() = default;
  /// What the contact writes at this node.
  std::string message;
  /// The replies offered; empty makes this an end node. Only the first two are ever offered.
  std::vector<Option> options;
};

class Level {
 public:
  Level() = default;
  /// The asset's name: the last part of its resource path, the same in every language.
  std::string name;
  std::vector<Dialogue> dialogues;
  std::string otherName;
  std::string objective;
  /// Indices into the chat panel's `characters` pictures.
  int yourPhoto = 0;
  int otherPhoto = 0;
};

struct LevelLoad {
  std::shared_ptr<const Level> level;  // null on failure
  /// Why it failed: file, node and field, e.g. "DialogueData/English/Level3.json: dialogues[4]
  /// .options[1].targetIndex: 12 is not a node (0..9)".
  std::string error;
  [[nodiscard]] bool Ok() const noexcept { return level != nullptr; }
};

/// Parses and checks a level. `source` names it in messages; `characterCount` is the number of
/// pictures the photo indices must stay inside.
[[nodiscard]] LevelLoad ParseLevel(std::string_view json, std::string name, std::string_view source,
                                   int characterCount);

/// "DialogueData/" + language member name + "/" + asset name.
[[nodiscard]] std::string LevelResourcePath(engine::device::SystemLanguage language, std::string_view assetName);

/// Loads the level asset at a resource path (see engine/assets/resources.h).
[[nodiscard]] LevelLoad LoadLevel(std::string_view resourcePath, int characterCount);

}  // namespace game::conversation
