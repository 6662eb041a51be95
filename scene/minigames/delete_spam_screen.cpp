// Delete spam: a mail app's inbox on a card. Each row is a mail whose white body slides sideways
// over a red delete strip; the header counts the mails still listed.
#include <algorithm>
#include <array>
#include <string>

#include "engine/render/sprite_registry.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/vertical_layout.h"
#include "game/minigames/delete_spam/mail.h"
#include "game/minigames/delete_spam/minigame_deletespam.h"
#include "scene/art/chat_art.h"
#include "scene/art/paint.h"
#include "scene/minigames/minigame_screen.h"
#include "scene/minigames/minigames.h"
#include "scene/palette.h"
#include "scene/widgets.h"

namespace scene {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::render::Bitmap;
using engine::ui::Anchor;
using engine::ui::CreateImage;
using engine::ui::CreateRect;
using engine::ui::CreateText;
using engine::ui::FontStyle;
using engine::ui::TextAlign;
using game::minigames::Mail;

inline constexpr const char* kIconTrash = "icon_trash";  // 96 px trash can, white
// Only named here: RegisterDeleteSpamArt adds the trash can alone, so this sprite has to reach the
// registry by another way.
inline constexpr const char* kMailAppIcon = "Mail";      // the phone's own mail app (scene/art/app_icons.h)

constexpr Color kDeleteRed = Color::FromBytes(255, 59, 48);

// The card, hung from the screen's top; its list starts below the header.
constexpr float kCardTop = -400;
constexpr float kCardWidth = 1000;
// The list starts exactly this far below the card's top. The header's own pieces are placed by
// hand round its middle: the icon spans 18 to 106 and the badge 30 to 94, both centred on 62, half
// of 124. A new height needs those offsets moved too.
constexpr float kHeaderHeight = 124;
constexpr float kCardBottomPadding = 40;
// Clears the avatar, which ends at 60 + 108 = 168, by 28 units.
constexpr float kTextLeft = 196;  // where the sender, subject and preview start in a row

// One row's fixed content, read while the screen is built. A further entry in kMails needs no
// other change here: the heights of the list and the card are worked out from the array's size, so
// the card grows by one Mail::kFullHeight.
struct MailDef {
  const char* name;  // the row's object name
  const char* sender;
  const char* subject;
  const char* preview;
  const char* time;
  const char* avatar;  // an initial, or an emoji for spam
  Color avatarColor;
  // Decides three things: whether Mail::delete_ is set, whether the subject is bold, and whether
  // the avatar's text has size 56 or 52.
  bool spam;
};

// Spam shouts and promises; real mail is from people the player knows and a parcel ordered.
const std::array<MailDef, 7> kMails{{
    {"Mom", "Mom", "Dinner on Sunday?", "Grandma is coming too, bring your appetite!", "9:41", "M", palette::kPink,
     false},
    {"PrizeClub", "Lucky Prize Club!!!", "You WON a free phone!!! \xF0\x9F\x8E\x89",
     "Tap here NOW to get your brand-new phone", "9:30", "\xF0\x9F\x8E\x81", Color::FromBytes(255, 196, 0), true},
    {"School", "Ms. Alvarez", "Field trip form", "Please sign it and bring it back by Friday.", "8:15", "A",
     Color::FromBytes(48, 176, 199), false},
    {"Prince", "Prince Goldbeard", "A royal fortune for YOU \xF0\x9F\x91\x91",
     "I have 10 million gold coins and I choose you", "Yesterday", "\xF0\x9F\x91\x91", Color::FromBytes(175, 82, 222),
     true},
    {"Friend", "Sam", "Skate park later?", "Bring your helmet, I got new wheels!", "Yesterday", "S",
     Color::FromBytes(255, 149, 0), false},
    {"Rewards", "MEGA REWARDS", "Claim your prize now!!! \xF0\x9F\x92\xB0", "Only 2 minutes left, lucky winner!!!",
     "Tue", "\xF0\x9F\x92\xB0", Color::FromBytes(52, 199, 89), true},
    {"Parcel", "Parcel Post", "Your package is on its way", "The board game you ordered comes tomorrow.", "Mon", "P",
     Color::FromBytes(162, 132, 94), false},
}};

// A trash can: a lid with its handle over a tapering can with three slots.
Bitmap MakeTrashIcon() {
  constexpr int kSize = 96;
  Bitmap bitmap(kSize, kSize);
  const std::array<Vec2, 4> can{Vec2(22, 66), Vec2(74, 66), Vec2(68, 12), Vec2(28, 12)};
  // The function given to FillShape returns a signed distance, negative inside the shape. On such
  // values min joins two shapes, and max with a negated one cuts that one out, so the whole
  // picture comes down to one number per point.
  art::FillShape(bitmap, art::WholeOf(bitmap), Color::White(), [&](Vec2 p) {
    // Taking 3 off the distance grows the polygon by 3 pixels and rounds its corners.
    const float body = art::SdPolygon(p, can) - 3;
    float slots = art::SdSegment(p, Vec2(48, 22), Vec2(48, 55), 3);
    slots = std::min(slots, art::SdSegment(p, Vec2(36, 22), Vec2(37.5f, 55), 3));
    slots = std::min(slots, art::SdSegment(p, Vec2(60, 22), Vec2(58.5f, 55), 3));
    const float lid = art::SdRoundedBox(p, Vec2(48, 75), Vec2(36, 4.5f), 3);
    const float handle = std::max(art::SdRoundedBox(p, Vec2(48, 82), Vec2(12, 7), 5),
                                  -art::SdRoundedBox(p, Vec2(48, 80), Vec2(6.5f, 4), 2));
    // The cuts are made before the join. The handle's opening overlaps the lid, and the lid stays
    // whole because it is a separate term of the min.
    return std::min({std::max(body, -slots), lid, handle});
  });
  return bitmap;
}

void RegisterDeleteSpamArt(engine::Scene& scene) {
  auto& sprites = scene.GetService<engine::render::SpriteRegistry>();
  // The check makes a repeat call harmless: a name already in the registry is left as it is. The
  // drawing function is handed over instead of a finished bitmap, so nothing is drawn on this
  // line.
  if (!sprites.Contains(kIconTrash)) sprites.RegisterLazy(kIconTrash, MakeTrashIcon);
}

// The mails are shown in the player's language; a time of day shows as written.
SceneObject& Label(engine::Scene& scene, SceneObject& parent, const char* name, Anchor anchor, Vec2 position, Vec2 size,
                   const std::string& text, float fontSize, Color color, TextAlign alignment,
                   FontStyle style = FontStyle::Normal) {
  return TranslatedLabel(scene, {.name = name,
                                 .parent = &parent,
                                 .anchor = anchor,
                                 .position = position,
                                 .size = size,
                                 .text = text,
                                 .fontSize = fontSize,
                                 .color = color,
                                 .alignment = alignment,
                                 .fontStyle = style,
                                 .wrap = false});
}

// The red strip under a row's body: a trash can and "Delete" at each end, for a swipe either
// way, side by side so that they stay whole while the row closes up.
void BuildStrip(engine::Scene& scene, SceneObject& row) {
  // Size {0, 0} with a stretching anchor means no difference from the parent, so the strip fills
  // the row at whatever height it has. BuildRow makes it before the body, which has the same
  // extent and so hides it until it slides.
  auto& strip = CreateImage(
      scene, {.name = "Strip", .parent = &row, .anchor = Anchor::Stretch, .size = {0, 0}, .color = kDeleteRed});
  // Mirrors one layout about the row's middle: the sign turns the insets 36 and 110 into -36 and
  // -110 for the right edge. From either edge the can covers 36 to 100 and the word's box starts
  // at 110.
  for (const bool left : {true, false}) {
    const Anchor side = left ? Anchor::Left : Anchor::Right;
    const float sign = left ? 1.0f : -1.0f;
    CreateImage(scene, {.name = left ? "TrashLeft" : "TrashRight",
                        .parent = &strip,
                        .anchor = side,
                        .position = {36 * sign, 2},
                        .size = {64, 64},
                        .sprite = kIconTrash,
                        .raycastTarget = false});
    Label(scene, strip, left ? "DeleteLeft" : "DeleteRight", side, {110 * sign, 0}, {150, 50}, "Delete", 34,
          Color::White(), left ? TextAlign::MiddleLeft : TextAlign::MiddleRight, FontStyle::Bold);
  }
}

// The body that slides: unread dot, avatar, sender and time, subject, preview.
SceneObject& BuildBody(engine::Scene& scene, SceneObject& row, const MailDef& mail) {
  // The body and the strip are siblings, so moving the body leaves the strip where it is. The body
  // keeps the default raycast setting while the pictures on it switch theirs off, so a swipe begun
  // on the avatar or the dot lands on the body.
  auto& body = CreateImage(
      scene, {.name = "Body", .parent = &row, .anchor = Anchor::Stretch, .size = {0, 0}, .color = Color::White()});
  CreateImage(scene, {.name = "Dot",
                      .parent = &body,
                      .anchor = Anchor::Left,
                      .position = {22, 0},
                      .size = {20, 20},
                      .sprite = kCircle,
                      .color = palette::kAccent,
                      .raycastTarget = false});
  auto& avatar = CreateImage(scene, {.name = "Avatar",
                                     .parent = &body,
                                     .anchor = Anchor::Left,
                                     .position = {60, 0},
                                     .size = {108, 108},
                                     .sprite = kCircle,
                                     .color = mail.avatarColor,
                                     .raycastTarget = false});
  // Made with CreateText and not Label, because an initial or an emoji is shown as written,
  // without translation.
  CreateText(scene, {.name = "Initial",
                     .parent = &avatar,
                     .anchor = Anchor::Stretch,
                     .position = {0, 2},
                     .size = {0, 0},
                     .text = mail.avatar,
                     .fontSize = mail.spam ? 56.0f : 52.0f,
                     .color = Color::White(),
                     .alignment = TextAlign::MiddleCenter,
                     .fontStyle = FontStyle::Bold,
                     .wrap = false});
  // Room from the text's left edge to a 36-unit right margin: 1000 - 196 - 36 = 768. The sender
  // gives up 200 of it to the time, so it ends at 196 + 568 = 764, just where the time's box
  // begins (1000 - 36 - 200).
  const float textWidth = kCardWidth - kTextLeft - 36;
  Label(scene, body, "Sender", Anchor::Left, {kTextLeft, 42}, {textWidth - 200, 50}, mail.sender, 40, palette::kInk,
        TextAlign::MiddleLeft, FontStyle::Bold);
  Label(scene, body, "Time", Anchor::Right, {-36, 42}, {200, 44}, mail.time, 30, palette::kMutedInk,
        TextAlign::MiddleRight);
  Label(scene, body, "Subject", Anchor::Left, {kTextLeft, 0}, {textWidth, 46}, mail.subject, 36, palette::kInk,
        TextAlign::MiddleLeft, mail.spam ? FontStyle::Bold : FontStyle::Normal);
  Label(scene, body, "Preview", Anchor::Left, {kTextLeft, -40}, {textWidth, 40}, mail.preview, 30, palette::kMutedInk,
        TextAlign::MiddleLeft);
  // Starts at 1000 - 804 = 196, under the text and not under the avatar. As a child of the body it
  // slides away with it.
  CreateImage(scene, {.name = "Hairline",
                      .parent = &body,
                      .anchor = Anchor::BottomRight,
                      .position = {0, 0},
                      .size = {kCardWidth - kTextLeft, 2},
                      .color = palette::kHairline,
                      .raycastTarget = false});
  return body;
}

SceneObject& BuildRow(engine::Scene& scene, SceneObject& list, const MailDef& def) {
  // No position is given: the list's VerticalLayout places the row.
  auto& row = CreateRect(scene, {.name = def.name, .parent = &list, .size = {kCardWidth, Mail::kFullHeight}});
  // Clips the body's texts while the row closes up.
  row.AddComponent<engine::ui::RectMask>();
  BuildStrip(scene, row);
  SceneObject& body = BuildBody(scene, row, def);
  // The component goes on the row, not the body, since it needs both: content is the part that
  // slides, rect the part whose height closes up. Both pointers refer to objects the scene holds.
  auto& mail = row.AddComponent<Mail>();
  mail.content = &engine::ui::RectOf(body);
  mail.rect = &engine::ui::RectOf(row);
  mail.delete_ = def.spam;
  return row;
}

// "Inbox" with the mail app's icon and the count of mails still listed.
engine::ui::Text& BuildHeader(engine::Scene& scene, SceneObject& card) {
  CreateImage(scene, {.name = "AppIcon",
                      .parent = &card,
                      .anchor = Anchor::TopLeft,
                      .position = {40, -18},
                      .size = {88, 88},
                      .sprite = kMailAppIcon,
                      .raycastTarget = false});
  Label(scene, card, "Title", Anchor::TopLeft, {152, -18}, {500, 88}, "Inbox", 64, palette::kInk, TextAlign::MiddleLeft,
        FontStyle::Bold);
  auto& badge = CreateImage(scene, {.name = "Unread",
                                    .parent = &card,
                                    .anchor = Anchor::TopRight,
                                    .position = {-40, -30},
                                    .size = {104, 64},
                                    .sprite = kPill,
                                    .color = palette::kAccent,
                                    .raycastTarget = false});
  auto& count = CreateText(scene, {.name = "Count",
                                   .parent = &badge,
                                   .anchor = Anchor::Stretch,
                                   .position = {0, 1},
                                   .size = {0, 0},
                                   .fontSize = 38,
                                   .color = Color::White(),
                                   .alignment = TextAlign::MiddleCenter,
                                   .fontStyle = FontStyle::Bold,
                                   .wrap = false});
  // At -122 and 2 units thick, the line fills the last of the header's 124 units and ends where
  // the list begins.
  CreateImage(scene, {.name = "HeaderLine",
                      .parent = &card,
                      .anchor = Anchor::StretchTop,
                      .position = {0, -kHeaderHeight + 2},
                      .size = {0, 2},
                      .color = palette::kHairline,
                      .raycastTarget = false});
  return *count.GetComponent<engine::ui::Text>();
}

}  // namespace

// Builds from the outside in: art, screen, card, header, list, rows. The minigame component goes
// on the screen's root early but gets its list and counter only after those exist. The slot is
// filled last, so the manager receives a minigame whose fields are set.
void BuildDeletespam(const MinigameBuild& build) {
  engine::Scene& scene = build.scene;
  RegisterDeleteSpamArt(scene);
  const MinigameScreen screen =
      BuildMinigameScreen(scene, build.canvas, {.name = "Deletespam", .instruction = "Swipe away the spam!"});
  auto& minigame = screen.root->AddComponent<game::minigames::Minigame_Deletespam>();

  // The height with no mail gone. With seven rows the card is 124 + 7 × Mail::kFullHeight + 40
  // high; both sizes are set once, and this function does not tie them to the rows afterwards.
  const float listHeight = Mail::kFullHeight * static_cast<float>(kMails.size());
  const Vec2 cardSize{kCardWidth, kHeaderHeight + listHeight + kCardBottomPadding};
  // Made before the card so that it lies beneath. It hangs from the top as the card does, so it is
  // raised by the reach of its soft edge, then lowered by 12 to fall slightly below the card.
  SoftShadow(scene, {.name = "CardShadow",
                     .parent = screen.content,
                     .anchor = Anchor::Top,
                     .position = {0, kCardTop + kShadowSoftReach - 12},
                     .cardSize = cardSize,
                     .alpha = 0.3f});
  auto& card = CreateImage(scene, {.name = "Inbox",
                                   .parent = screen.content,
                                   .anchor = Anchor::Top,
                                   .position = {0, kCardTop},
                                   .size = cardSize,
                                   .sprite = kButtonRound,
                                   .color = Color::White(),
                                   .raycastTarget = false});
  engine::ui::Text& unread = BuildHeader(scene, card);

  // The list: rows stacked from the top by their heights, a swiped body clipped at the sides.
  auto& list = CreateRect(scene, {.name = "List",
                                  .parent = &card,
                                  .anchor = Anchor::Top,
                                  .position = {0, -kHeaderHeight},
                                  .size = {kCardWidth, listHeight}});
  list.AddComponent<engine::ui::RectMask>();
  list.AddComponent<engine::ui::VerticalLayout>();
  for (const MailDef& mail : kMails) BuildRow(scene, list, mail);

  // The list's children are the rows and nothing else, so code that walks them through content
  // meets a Mail on each one. Decorations belong on the card, not in the list.
  minigame.content = &list.GetTransform();
  minigame.unread = &unread;

  build.manager.minigame_Deletespam = MinigameSlotFor("Deletespam", minigame);
}

}  // namespace scene
