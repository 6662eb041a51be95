#pragma once
// MessageItem: one chat bubble, on both bubble templates: the sender's picture and the text.
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game::conversation {

class MessageItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> avatar;
  engine::Ref<engine::ui::Text> msgTmp;

 protected:
  void RemapRefs(const engine::CloneMap& map) override {
    map.Remap(avatar);
    map.Remap(msgTmp);
  }
};

}  // namespace game::conversation
