#include "scene/widgets.h"

#include "engine/ui/button.h"
#include "engine/ui/ui_factory.h"
#include "scene/art/chat_art.h"

namespace scene {

engine::SceneObject& WideButton(engine::Scene& scene, const WideButtonDef& def, std::function<void()> onClick) {
  using engine::ui::Anchor;
  auto& button = engine::ui::CreateImage(scene, {.name = def.name,
                                                 .parent = def.parent,
                                                 .anchor = Anchor::Bottom,
                                                 .position = def.position,
                                                 .size = def.size,
                                                 .active = def.active,
                                                 .sprite = kButtonRound,
                                                 .color = def.color});
  engine::ui::CreateText(scene, {.name = "Text",
                                 .parent = &button,
                                 .anchor = Anchor::Stretch,
                                 .position = {0, 4},
                                 .size = {0, 0},
                                 .text = def.label,
                                 .fontSize = 50,
                                 .color = engine::Color::White(),
                                 .fontStyle = engine::ui::FontStyle::Bold});
  OnClick(button, std::move(onClick));
  return button;
}

void OnClick(engine::SceneObject& widget, std::function<void()> onClick) {
  widget.AddComponent<engine::ui::Button>().onClick.AddListener(std::move(onClick));
}

}  // namespace scene
