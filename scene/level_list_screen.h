#pragma once
// The level map: all 74 entries along a winding path in a view that scrolls under a finger. It
// shows after a won conversation (with the win effects and the control that enters the next
// level), and over a running chat when the chat header's back arrow opens it to look at.
#include <vector>

#include "engine/core/scene.h"
#include "engine/routine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/polyline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/conversation/win_panel.h"

namespace scene {

/// Builds the level list as a child of `canvas`; each entry names its level's asset
/// ("Level1" ... "Level74"), whose English version gives the entry's contact.
game::conversation::WinPanel& BuildLevelListScreen(engine::Scene& scene, engine::SceneObject& canvas);

/// Whether the asset folder holds at least one level the game can play (an English asset that
/// the level list names and that parses). Logs nothing.
[[nodiscard]] bool HasPlayableLevel();

/// Lays the map out each time it is shown: the entries styled as passed, current or ahead, the
/// current-level icon on its entry, the view scrolled so that the current entry sits in its
/// middle, and the controls of the way it was opened (after a win: "Next level"; over the
/// chat: a back arrow and "Back to the game").
///
/// Over the chat the game's time holds (time scale 0) for as long as the map is open, so the
/// chat's pending typing or ending waits and its tweens keep exactly what they had left; it runs
/// again when the map closes, whichever way it closes.
class LevelMap : public engine::Component {
 public:
  /// One entry's parts the map restyles.
  struct EntryLook {
    engine::Ref<engine::ui::Image> disc;
    engine::Ref<engine::ui::Text> number;
    engine::Ref<engine::ui::RectTransform> avatar;
    engine::Vec2 avatarBeside{0, 0};  // the picture's place while it is not the current-level icon
  };

  engine::Ref<game::conversation::WinPanel> list;
  engine::Ref<engine::ui::RectTransform> content;
  engine::Ref<engine::ui::RectTransform> viewport;
  std::vector<EntryLook> entries;
  /// The path from the first entry to the current one, drawn brighter under the entries.
  engine::Ref<engine::ui::Polyline> travelled;
  /// Shown after a win.
  engine::Ref<engine::SceneObject> winTitle;
  engine::Ref<engine::SceneObject> nextButton;
  /// Shown over the chat.
  engine::Ref<engine::SceneObject> browseTitle;
  engine::Ref<engine::SceneObject> backButton;
  engine::Ref<engine::SceneObject> closeButton;

  /// Whether a conversation is playing that the map may open over: the chat is on screen with
  /// a level, and neither result screen has come.
  [[nodiscard]] static bool CanBrowse();
  /// Opens the map over the chat. The caller has already held the game's time; `resumeScale`
  /// is the time scale to restore when the map closes.
  void Browse(double resumeScale);
  /// Closes the map opened over the chat; the chat is as it was left.
  void Close();
  [[nodiscard]] bool Browsing() const noexcept { return list && list->browsing; }
  /// The index (from 0) of the entry the map is drawn around.
  [[nodiscard]] int CurrentIndex() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void Style(int current);
  void CentreOn(int index);

  double resumeScale_ = 1;
};

/// The chat header's back arrow: opens the level map over the chat.
///
///   frame      what happens
///   N          click: the game's time holds from frame N + 1 on (a wait due in frame N
///              itself still ends there, as it was due before the tap)
///   N + 1      no game time passes; if the conversation is still playing (no result came in
///              frame N) the map opens, otherwise the time runs again and nothing opens
class LevelMapOpener : public engine::Component {
 public:
  void Open();
  [[nodiscard]] bool Waiting() const noexcept { return waiting_; }

 protected:
  void OnDisable() override;

 private:
  engine::Routine OpenNextFrame(double resumeScale);

  bool waiting_ = false;
  double resumeScale_ = 1;
};

}  // namespace scene
