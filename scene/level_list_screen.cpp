/*
 * Builds the winding path of level entries and runs it in two roles: the list shown after a win,
 * and a map opened over a chat in progress. For the map, LevelMapOpener stops the clock, waits a
 * frame and calls LevelMap::Browse, which marks the list as browsing and activates the panel.
 * OnEnable then picks the controls for the role, colours the entries and scrolls to the current
 * one; OnDisable ends browsing and restores the clock. Entry positions, the content's height and
 * the scrolling all derive from the same constants. HasPlayableLevel reads the same level names
 * without building anything.
 */
#include "scene/level_list_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/json_input.h"
#include "engine/assets/resources.h"
#include "engine/device/log.h"
#include "engine/render/sprite_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/polyline.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sparkle_burst.h"
#include "engine/ui/ui_factory.h"
#include "game/conversation/game_play_panel.h"
#include "game/conversation/level.h"
#include "game/conversation/round.h"
#include "game/conversation/win_panel2.h"
#include "game/flow/game_manager.h"
#include "game/flow/prefs.h"
#include "scene/art/chat_art.h"
#include "scene/characters.h"
#include "scene/palette.h"
#include "scene/widgets.h"

namespace scene {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::ui::Anchor;
using engine::ui::CreateImage;
using engine::ui::CreateRect;
using engine::ui::CreateText;
using engine::ui::TextAlign;
using game::conversation::Round;

// Sets the number of entries, the content's height and the length of the name list. The fallback
// message in LevelAssetNames spells the number out as text.
constexpr int kLevelCount = 74;
constexpr float kStep = 250;   // vertical distance between entries
constexpr float kSwing = 270;  // how far the path winds left and right
constexpr float kTitleHeight = 330;
// The strip kept for the banner lies at the very bottom, and the footer's own 300 units are above
// it.
constexpr float kFooterHeight = 300 + kBannerReserve;
// The view runs between the title and the footer. Half its height above the first entry and
// below the last lets the view centre either of them.
constexpr float kViewHeight = engine::ui::Canvas::kReferenceSize.y - kTitleHeight - kFooterHeight;
constexpr float kTopMargin = kViewHeight / 2;
// The 73 steps between 74 entries take 18250 units, and half a view at either end adds one whole
// view.
constexpr float kContentHeight = kViewHeight + kStep * (kLevelCount - 1);
// The background's own rows fade in over the entries along the view's top and bottom edges,
// opaque at the edge itself, so the entries sink into the map instead of meeting a cut.
constexpr float kFadeHeight = 120;
constexpr const char* kFadeTop = "levels_fade_top";
constexpr const char* kFadeBottom = "levels_fade_bottom";
// The map's back arrow takes the place of the chat header's (its icon's centre 60 units from
// the left edge and 190 from the top), so the same tap opens and closes the map.
constexpr Vec2 kMapBackArrow{60 - kBackArrowTouch / 2, -190 + kBackArrowTouch / 2};
constexpr float kAvatarBeside = 185;  // from an entry's centre to its contact's picture

// How the entries of passed, current and later levels are drawn.
constexpr Color kPassedDisc = Color::White();
constexpr Color kPassedNumber = palette::kAccent;
constexpr Color kCurrentDisc = Color::White();
constexpr Color kAheadDisc = palette::kAccent;
constexpr Color kAheadNumber = Color::White();
constexpr Color kPathAhead{1.0f, 1.0f, 1.0f, 0.45f};
constexpr Color kPathTravelled{1.0f, 1.0f, 1.0f, 0.95f};
// How many points of the whole path the travelled line advances at a time.
constexpr std::size_t kTravelledStride = 3;

// Gives the centre of the entry with this zero-based index, measured from the top middle of the
// content, with y falling downwards. Entry 0 is at x 0, half a view down; entry 1 is 250 lower at
// about x 203 (270 * sin 0.85). A full swing left and right takes a little over seven entries. The
// entries, the end of the travelled line and the scrolling all use this, so they stay aligned.
[[nodiscard]] Vec2 EntryPosition(int index) {
  return {kSwing * std::sin(static_cast<float>(index) * 0.85f), -kTopMargin - kStep * static_cast<float>(index)};
}

// The asset names of the levels in order, from levels.json ({"levels": ["LastPizzaSlice", ...]});
// a level the file does not name (or a missing or broken file) is called "Level<N>".
// With `warn` off nothing is logged (the start-up check asks before the game is built).
[[nodiscard]] std::vector<std::string> LevelAssetNames(bool warn = true) {
  const auto warning = [warn](const std::string& message) {
    if (warn) engine::device::LogWarning(message);
  };
  std::vector<std::string> names;
  // The fallback names go in first, so every return below gives exactly kLevelCount names and
  // callers can index the list by entry without checking its size.
  for (int n = 1; n <= kLevelCount; ++n) names.push_back("Level" + std::to_string(n));
  const auto text = engine::assets::LoadText("levels", ".json");
  if (!text.error.empty()) {
    warning(text.source + ": " + text.error + "; the levels are called Level1 to Level74");
    return names;
  }
  const engine::assets::JsonInput input = engine::assets::ParseJsonInput(text.text);
  const nlohmann::json& json = input.value;
  // Anything but an object gives end() as well, so one test covers a wrong root and a missing key.
  const auto list = json.is_object() ? json.find("levels") : json.end();
  if (list == json.end() || !list->is_array()) {
    warning(text.source + ": levels: must be a list of asset names");
    return names;
  }
  // Bounded by both lists: a file with 80 names has its first 74 used, and one with 10 leaves
  // "Level11" onwards as they are.
  for (std::size_t i = 0; i < list->size() && i < names.size(); ++i) {
    const auto& name = (*list)[i];
    // The name becomes part of a resource path, so it has to pass the path check as well as be a
    // string. A rejected one keeps its fallback, and the others still apply. The index in the
    // warning counts from 0.
    if (name.is_string() && engine::assets::IsSafeResourcePath(name.get<std::string>())) {
      names[i] = name.get<std::string>();
    } else {
      warning(text.source + ": levels[" + std::to_string(i) + "]: " + engine::assets::DescribeJsonValue(name) +
              " is not an asset name; using " + names[i]);
    }
  }
  // A wrong count is reported but does not undo the names already taken.
  if (list->size() != names.size()) {
    warning(text.source + ": names " + std::to_string(list->size()) + " levels, the list has " +
            std::to_string(kLevelCount));
  }
  return names;
}

// The English asset gives the entry its contact; a level without content keeps its name, so
// every language still looks it up, and the game passes it over when it comes.
[[nodiscard]] std::shared_ptr<const game::conversation::Level> EntryLevel(int number, const std::string& name) {
  auto load = game::conversation::LoadLevel(
      game::conversation::LevelResourcePath(engine::device::SystemLanguage::English, name), kCharacterCount);
  if (load.Ok()) return load.level;
  auto placeholder = std::make_shared<game::conversation::Level>();
  placeholder->name = name;
  // Spreads placeholder contacts over photos 1 to kCharacterCount - 1 and then starts again: level
  // 1 gets photo 1, and so does level kCharacterCount. Photo 0 is never picked.
  placeholder->otherPhoto = 1 + (number - 1) % (kCharacterCount - 1);
  return placeholder;
}

// Creates one entry with its Round and returns the parts that LevelMap::Style changes later.
// Everything starts in the colours of a level still ahead, and Style corrects that whenever the
// list is shown. The images are not raycast targets, so they do not take touches from the
// scrolling view.
LevelMap::EntryLook BuildEntry(engine::Scene& scene, SceneObject& root, int index, const std::string& assetName) {
  const int number = index + 1;
  auto& entry = CreateRect(scene, {.name = "Level" + std::to_string(number),
                                   .parent = &root,
                                   .anchor = Anchor::Top,
                                   .position = EntryPosition(index),
                                   .size = {180, 180}});
  // With a centred pivot, EntryPosition names the middle of the disc, which is what the path runs
  // through and what CentreOn scrolls to.
  engine::ui::RectOf(entry).SetPivot({0.5f, 0.5f});
  auto& round = entry.AddComponent<Round>();
  // The level's asset is read when the list first shows the entry, not while the scene is built.
  round.loadLevel = [number, assetName] { return EntryLevel(number, assetName); };
  round.showAvatar = true;

  auto& disc = CreateImage(scene, {.name = "Disc",
                                   .parent = &entry,
                                   .size = {170, 170},
                                   .sprite = kLevelDisc,
                                   .color = kAheadDisc,
                                   .raycastTarget = false});
  auto& nr = CreateText(scene, {.name = "Nr",
                                .parent = &entry,
                                .position = {0, 6},
                                .size = {170, 100},
                                .fontSize = 60,
                                .color = kAheadNumber,
                                .fontStyle = engine::ui::FontStyle::Bold});
  auto& done = CreateImage(scene, {.name = "Done",
                                   .parent = &entry,
                                   .position = {58, -58},
                                   .size = {76, 76},
                                   .sprite = kIconDone,
                                   .color = palette::kDone,
                                   .raycastTarget = false});
  // Entry 1, at x 203, has its picture 185 to the left, near x 18, which keeps it and the name
  // below it away from the screen's edge. An entry at exactly x 0, such as the first, has it on
  // the right.
  const float side = EntryPosition(index).x > 0 ? -1.0f : 1.0f;  // the picture sits towards the middle
  const Vec2 beside{side * kAvatarBeside, 10};
  auto& avatar = CreateImage(
      scene, {.name = "Avatar", .parent = &entry, .position = beside, .size = {130, 130}, .raycastTarget = false});
  auto& name = CreateText(scene, {.name = "Name",
                                  .parent = &entry,
                                  .position = {side * kAvatarBeside, -82},
                                  .size = {260, 50},
                                  .fontSize = 32,
                                  .color = palette::kInk,
                                  .fontStyle = engine::ui::FontStyle::Bold});
  // Both texts are created empty; the Round holds them, together with the tick and the picture.
  round.nrTxt = nr.GetComponent<engine::ui::Text>();
  round.nameTxt = name.GetComponent<engine::ui::Text>();
  round.done = &done;
  round.avatar = avatar.GetComponent<engine::ui::Image>();
  // The offset is returned too, because Style moves the picture onto the disc for the current
  // level and needs to know where to put it back.
  return {.disc = disc.GetComponent<engine::ui::Image>(),
          .number = round.nrTxt,
          .avatar = &engine::ui::RectOf(avatar),
          .avatarBeside = beside};
}

// A strip of the background's own pixels over canvas rows [top, top + height) (from the
// canvas's top), opaque at its outer edge and clear at its inner one. Painted when first drawn.
void RegisterFade(engine::render::SpriteRegistry& sprites, const char* name, float top, float height,
                  bool opaqueAtTop) {
  // The painter runs after this function has returned, so the numbers are captured by value and
  // the registry, which keeps the painter, by reference. The background is looked up at that time
  // too.
  sprites.RegisterLazy(name, [&sprites, top, height, opaqueAtTop] {
    const engine::render::Sprite* background = sprites.Find(kLevelsBackground);
    // With no background to copy there is nothing to fade, and a single-pixel bitmap stands in.
    if (background == nullptr || background->Pixels().Empty()) return engine::render::Bitmap(1, 1);
    const engine::render::Bitmap& source = background->Pixels();
    // Converts canvas units to bitmap rows: a background half as tall as the canvas gives 0.5, so
    // a strip of 120 units has 60 rows.
    const float rowsPerUnit = static_cast<float>(source.Height()) / engine::ui::Canvas::kReferenceSize.y;
    const int first = static_cast<int>(std::lround(top * rowsPerUnit));
    // At least one row, so the division by `rows` below cannot be by zero.
    const int rows = std::max(1, static_cast<int>(std::lround(height * rowsPerUnit)));
    engine::render::Bitmap strip(source.Width(), rows);
    for (int y = 0; y < rows; ++y) {
      // Samples the middle of each row; in a strip of 60, the first row is at 0.5 / 60.
      const float inward = (static_cast<float>(y) + 0.5f) / static_cast<float>(rows);
      const float f = opaqueAtTop ? inward : 1.0f - inward;  // 0 at the outer edge
      // A smoothstep turned upside down: opaque at f = 0, half at 0.5, clear at 1, and level at
      // both ends so that neither edge of the strip shows as a line.
      const float alpha = 1.0f - f * f * (3.0f - 2.0f * f);
      // Rounding can push the last rows past the bitmap; they repeat its edge row.
      const int row = std::clamp(first + y, 0, source.Height() - 1);
      for (int x = 0; x < source.Width(); ++x) {
        engine::render::Rgba8 p = source.At(x, row);
        // Scales the pixel's own alpha, so parts of the background that are already translucent
        // stay so.
        p.a = static_cast<std::uint8_t>(std::lround(static_cast<float>(p.a) * alpha));
        strip.At(x, y) = p;
      }
    }
    return strip;
  });
}

// Makes a sparkle effect that stays inactive until it is switched on. The win list keeps two:
// confetti that loops and a sparkle burst that does not.
SceneObject& BuildEffect(engine::Scene& scene, SceneObject& panel, const char* name, Vec2 position, const char* sprite,
                         bool loop) {
  auto& fx = CreateRect(
      scene,
      {.name = name, .parent = &panel, .anchor = Anchor::Top, .position = position, .size = {10, 10}, .active = false});
  auto& burst = fx.AddComponent<engine::ui::SparkleBurst>();
  burst.sprites = {sprite};
  burst.colors = {palette::kBanner, palette::kAccent, palette::kPink, palette::kDone, Color::White()};
  burst.count = 28;
  burst.loop = loop;
  return fx;
}

}  // namespace

// Tells whether the map may open now: the chat must be visible with a level loaded, and no lose,
// win or minigame-win screen may be up. The map is itself the win panel, so this is also false
// while the map is open. The opener asks twice, at the tap and again one frame later.
bool LevelMap::CanBrowse() {
  const auto* manager = game::flow::GameManager::instance.Get();
  if (manager == nullptr || !manager->gamePlayPanel || !manager->winPanel) return false;
  const auto& chat = *manager->gamePlayPanel;
  // The lose and minigame-win panels may be unset and then count as hidden; the win panel was
  // checked above.
  const bool resultShown = (chat.losePanel && chat.losePanel->ActiveSelf()) ||
                           manager->winPanel->Owner().ActiveSelf() ||
                           (manager->winPanel2 && manager->winPanel2->Owner().ActiveSelf());
  return chat.Owner().ActiveInHierarchy() && chat.CurrentLevel() != nullptr && !resultShown;
}

// Shows the panel as a map. Does nothing if the panel is already active, so a win list on screen
// is never turned into a map. The flag and the time scale are stored before the activation because
// OnEnable reads the role and OnDisable needs the scale.
void LevelMap::Browse(double resumeScale) {
  if (!list || Owner().ActiveSelf()) return;
  list->browsing = true;
  resumeScale_ = resumeScale;
  Owner().SetActive(true);
}

// Hides the map but leaves a win list alone. The clock is restored in OnDisable, so hiding the
// panel by another route has the same effect.
void LevelMap::Close() {
  if (Browsing()) Owner().SetActive(false);
}

// Turns the level reached, which runs one ahead of the entry's number, into a zero-based index
// that is always in range. A value of 6 gives 4, the entry numbered 5; 0, 1 and 2 all give 0, and
// anything above 75 gives 73.
int LevelMap::CurrentIndex() const {
  const int reached = list ? list->ListLevel() : game::flow::Prefs::Level();
  return std::clamp(reached - 1, 1, kLevelCount) - 1;
}

// Runs at each showing and sets both groups of controls, since the previous showing may have been
// in the other role. The entries are then styled and centred for the same index.
void LevelMap::OnEnable() {
  const bool browsing = Browsing();
  for (const auto& shown : {winTitle, nextButton}) {
    if (shown) shown->SetActive(!browsing);
  }
  for (const auto& shown : {browseTitle, backButton, closeButton}) {
    if (shown) shown->SetActive(browsing);
  }
  const int current = CurrentIndex();
  Style(current);
  CentreOn(current);
}

// A win list never stopped the clock, so it returns early. For the map, clearing the flag makes
// the next plain activation a win list again.
void LevelMap::OnDisable() {
  if (!Browsing()) return;
  list->browsing = false;
  GetScene().GetClock().SetTimeScale(resumeScale_);
}

// Points a cloned map at the cloned objects instead of the originals. A new reference field needs
// a line here; avatarBeside is a plain offset and does not.
void LevelMap::RemapRefs(const engine::CloneMap& map) {
  map.Remap(list);
  map.Remap(content);
  map.Remap(viewport);
  map.Remap(travelled);
  for (EntryLook& look : entries) {
    map.Remap(look.disc);
    map.Remap(look.number);
    map.Remap(look.avatar);
  }
  map.Remap(winTitle);
  map.Remap(nextButton);
  map.Remap(browseTitle);
  map.Remap(backButton);
  map.Remap(closeButton);
}

// Colours the entries around the current index and redraws the travelled line. With `current` at
// 3, entries 0 to 2 are passed, 3 is current and the rest are ahead. Every entry is set each time,
// so progress that moves back is shown correctly too.
void LevelMap::Style(int current) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const EntryLook& look = entries[i];
    const int index = static_cast<int>(i);
    const bool passed = index < current;
    if (look.disc) look.disc->color = passed ? kPassedDisc : index == current ? kCurrentDisc : kAheadDisc;
    if (look.number) look.number->color = passed ? kPassedNumber : kAheadNumber;
    // The current-level icon sits on its entry; the contacts ahead sit beside theirs.
    if (look.avatar) look.avatar->SetAnchoredPosition(index == current ? Vec2{0, 0} : look.avatarBeside);
  }
  // The way travelled so far shows brighter through the translucent whole path drawn over it:
  // the path's points up to the current entry's (they are spaced evenly in the curve's
  // parameter, entry k at k / (n - 1)).
  if (!list || !list->rootLvl || entries.size() < 2) return;
  const auto* path = list->rootLvl->GetComponent<engine::ui::Polyline>();
  if (path == nullptr || !travelled) return;
  std::vector<Vec2>& points = travelled->points;
  points.clear();
  // The points are cleared before this test, so at the first entry no line from an earlier showing
  // remains.
  if (path->points.empty() || current == 0) return;
  const std::size_t last = path->points.size() - 1;
  // Multiplying before dividing keeps the whole-number result exact: with 731 points and 74
  // entries, entry 10 is at 730 * 10 / 73 = 100. The size check above rules out a zero divisor.
  const std::size_t upTo = last * static_cast<std::size_t>(current) / (entries.size() - 1);
  // Every third point is smooth enough under a line this thick, and a third of the triangles.
  for (std::size_t i = 0; i <= upTo; i += kTravelledStride) points.push_back(path->points[i]);
  // The stride can stop short (99 when upTo is 100), so the line is closed at the entry's exact
  // centre.
  points.push_back(EntryPosition(current));
}

// Scrolls so that the entry is in the middle of the view. When the view is kViewHeight tall, the
// half-view margins cancel and the offset is 250 * index: 0 for the first entry and 18250, the
// full range, for the last. The clamp keeps the content's ends from being pulled inside a view of
// another height.
void LevelMap::CentreOn(int index) {
  if (!content || !viewport) return;
  const float y = -EntryPosition(index).y;
  const float range = std::max(0.0f, content->Size().y - viewport->Size().y);
  content->SetAnchoredPosition({0, std::clamp(y - viewport->Size().y / 2, 0.0f, range)});
}

// Freezes the chat at once and opens the map a frame later. The scale is saved before it is set to
// 0, and `waiting_` turns away a second tap that would otherwise save that 0 as the scale to
// return to.
void LevelMapOpener::Open() {
  if (waiting_ || !LevelMap::CanBrowse()) return;
  engine::Clock& clock = GetScene().GetClock();
  resumeScale_ = clock.TimeScale();
  clock.SetTimeScale(0);
  waiting_ = true;
  StartRoutine(OpenNextFrame(resumeScale_));
}

// Finishes the opening after one frame. Either the map opens and takes over the duty to restore
// the scale, or the scale is restored here; leaving out either path would keep the game frozen.
engine::Routine LevelMapOpener::OpenNextFrame(double resumeScale) {
  co_await engine::WaitFrame();
  waiting_ = false;
  auto* manager = game::flow::GameManager::instance.Get();
  LevelMap* map =
      manager != nullptr && manager->winPanel ? manager->winPanel->Owner().GetComponent<LevelMap>() : nullptr;
  // Asked again because a result screen may have come up, or the chat may have been hidden, during
  // the frame.
  if (map != nullptr && LevelMap::CanBrowse()) {
    map->Browse(resumeScale);
  } else {
    GetScene().GetClock().SetTimeScale(resumeScale);
  }
}

// Once OpenNextFrame has cleared `waiting_`, hiding the opener leaves the clock to the map.
void LevelMapOpener::OnDisable() {
  // The chat was hidden between the tap and the opening: its time runs again.
  if (!waiting_) return;
  waiting_ = false;
  GetScene().GetClock().SetTimeScale(resumeScale_);
}

// Stops at the first level that loads, so a full pass over the names happens only when none before
// the last does. It loads the English assets by the same path as EntryLevel.
bool HasPlayableLevel() {
  for (const std::string& name : LevelAssetNames(false)) {
    const auto load = game::conversation::LoadLevel(
        game::conversation::LevelResourcePath(engine::device::SystemLanguage::English, name), kCharacterCount);
    if (load.Ok()) return true;
  }
  return false;
}

// Builds the panel from back to front: map, edge fades, titles, then buttons, since later children
// are drawn over earlier ones. The panel stays inactive throughout, so LevelMap has all its
// references before OnEnable can use them.
game::conversation::WinPanel& BuildLevelListScreen(engine::Scene& scene, SceneObject& canvas) {
  auto& panel = CreateImage(scene, {.name = "WinPanel",
                                    .parent = &canvas,
                                    .anchor = Anchor::Stretch,
                                    .size = {0, 0},
                                    .active = false,
                                    .sprite = kLevelsBackground});
  auto& list = panel.AddComponent<game::conversation::WinPanel>();

  // Cuts the title and footer off a full-size rect. Being centred, it then has to move by half
  // their difference: a footer of 470 would give a shift of 70 and a height 800 less, so the top
  // comes down 330 and the bottom up 470. The image is clear but gives the view a surface to drag.
  auto& view = CreateImage(scene, {.name = "Map",
                                   .parent = &panel,
                                   .anchor = Anchor::Stretch,
                                   .position = {0, (kFooterHeight - kTitleHeight) / 2},
                                   .size = {0, -(kTitleHeight + kFooterHeight)},
                                   .color = Color::Clear()});
  view.AddComponent<engine::ui::RectMask>();
  auto& content = CreateRect(
      scene, {.name = "Content", .parent = &view, .anchor = Anchor::StretchTop, .size = {0, kContentHeight}});
  view.AddComponent<engine::ui::ScrollRect>().content = &engine::ui::RectOf(content);

  // Drawn before the whole path (which sits on the entries' root), so it shows through it.
  auto& travelled =
      CreateRect(scene, {.name = "Travelled", .parent = &content, .anchor = Anchor::Stretch, .size = {0, 0}});
  // Puts the line's origin at the top middle of the content, where EntryPosition measures from.
  // The entries' root gets the same pivot, so Style can copy points from one line to the other
  // unchanged.
  engine::ui::RectOf(travelled).SetPivot({0.5f, 1.0f});
  auto& travelledLine = travelled.AddComponent<engine::ui::Polyline>();
  travelledLine.thickness = 18;
  travelledLine.color = kPathTravelled;

  auto& root = CreateRect(scene, {.name = "Levels", .parent = &content, .anchor = Anchor::Stretch, .size = {0, 0}});
  engine::ui::RectOf(root).SetPivot({0.5f, 1.0f});
  auto& path = root.AddComponent<engine::ui::Polyline>();
  path.thickness = 18;
  path.color = kPathAhead;
  const std::vector<std::string> names = LevelAssetNames();
  std::vector<LevelMap::EntryLook> looks;
  for (int i = 0; i < kLevelCount; ++i) looks.push_back(BuildEntry(scene, root, i, names[static_cast<std::size_t>(i)]));

  // Placed 170 units beyond the last entry, it closes the path.
  const Vec2 end = EntryPosition(kLevelCount - 1);
  auto& velmora = CreateImage(scene, {.name = "Velmora",
                                      .parent = &content,
                                      .anchor = Anchor::Top,
                                      .position = {end.x, end.y - 170},
                                      .size = {120, 120},
                                      .sprite = kSparkle,
                                      .color = palette::kBanner,
                                      .raycastTarget = false});

  auto& sprites = scene.GetService<engine::render::SpriteRegistry>();
  // RegisterFade counts from the canvas's top, while the bottom image is placed from the canvas's
  // bottom. Both have to describe the same strip, or the copied pixels would not match the
  // background behind them.
  const float footerTop = engine::ui::Canvas::kReferenceSize.y - kFooterHeight;
  RegisterFade(sprites, kFadeTop, kTitleHeight, kFadeHeight, true);
  RegisterFade(sprites, kFadeBottom, footerTop - kFadeHeight, kFadeHeight, false);
  CreateImage(scene, {.name = "FadeTop",
                      .parent = &panel,
                      .anchor = Anchor::StretchTop,
                      .position = {0, -kTitleHeight},
                      .size = {0, kFadeHeight},
                      .sprite = kFadeTop,
                      .raycastTarget = false});
  CreateImage(scene, {.name = "FadeBottom",
                      .parent = &panel,
                      .anchor = Anchor::StretchBottom,
                      .position = {0, kFooterHeight},
                      .size = {0, kFadeHeight},
                      .sprite = kFadeBottom,
                      .raycastTarget = false});

  const engine::ui::TextDef title{.name = "Title",
                                  .parent = &panel,
                                  .anchor = Anchor::Top,
                                  .position = {0, -150},
                                  .size = {1000, 110},
                                  .text = "Level complete!",
                                  .fontSize = 76,
                                  .color = Color::White(),
                                  .fontStyle = engine::ui::FontStyle::Bold};
  auto& winTitle = TranslatedLabel(scene, title);
  // The map's title starts as a copy, so the two keep the same place and style and differ in name,
  // text and width.
  engine::ui::TextDef mapTitle = title;
  mapTitle.name = "MapTitle";
  mapTitle.text = "Levels";
  mapTitle.size = {760, 110};  // clear of the back arrow
  auto& browseTitle = TranslatedLabel(scene, mapTitle);
  browseTitle.SetActive(false);

  auto& next = CreateImage(scene, {.name = "NextButton",
                                   .parent = &panel,
                                   .anchor = Anchor::Bottom,
                                   .position = {0, kBannerReserve + 90},
                                   .size = {640, 150},
                                   .sprite = kButtonRound,
                                   .color = palette::kAccent});
  TranslatedLabel(scene, {.name = "Text",
                          .parent = &next,
                          .anchor = Anchor::Stretch,
                          .position = {0, 4},
                          .size = {0, 0},
                          .text = "Next level",
                          .fontSize = 52,
                          .color = Color::White(),
                          .fontStyle = engine::ui::FontStyle::Bold});
  // The manager is looked up at the click because BuildGameScene creates it after this screen.
  next.AddComponent<engine::ui::Button>().onClick.AddListener([] {
    if (auto* manager = game::flow::GameManager::instance.Get()) manager->EnterCurrentLevel();
  });

  auto& map = panel.AddComponent<LevelMap>();
  const auto close = [mapRef = engine::Ref<LevelMap>(&map)] {
    if (mapRef) mapRef->Close();
  };
  // Takes the same place as the next button; OnEnable makes sure that just one of the two is
  // active.
  auto& closeButton = WideButton(scene,
                                 {.name = "CloseButton",
                                  .parent = &panel,
                                  .label = "Back to the game",
                                  .position = {0, kBannerReserve + 90},
                                  .active = false},
                                 close);
  auto& backButton = BackArrowButton(scene,
                                     {.name = "BackButton",
                                      .parent = &panel,
                                      .anchor = Anchor::TopLeft,
                                      .position = kMapBackArrow,
                                      .color = Color::White(),
                                      .active = false},
                                     close);

  // Style finds the whole path through this root, so it has to be the object that carries that
  // Polyline.
  list.rootLvl = &root;
  list.velmora = &velmora;
  list.winFx1 = &BuildEffect(scene, panel, "WinFx1", {0, -250}, kConfetti, true);
  list.winFx2 = &BuildEffect(scene, panel, "WinFx2", {0, -900}, kSparkle, false);

  map.list = &list;
  map.content = &engine::ui::RectOf(content);
  map.viewport = &engine::ui::RectOf(view);
  map.entries = std::move(looks);
  map.travelled = &travelledLine;
  map.winTitle = &winTitle;
  map.nextButton = &next;
  map.browseTitle = &browseTitle;
  map.backButton = &backButton;
  map.closeButton = &closeButton;
  FadeInOnShow(panel);
  return list;
}

}  // namespace scene
