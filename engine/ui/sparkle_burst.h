#pragma once
// SparkleBurst: a small celebration effect. Each time its object becomes active it throws
// `count` sparkles from its centre; they fly out, fall under gravity, spin and fade, and are
// destroyed when their life ends. With `loop` a new burst starts every `interval` seconds while
// the object stays active. Hiding the object stops the effect and removes its sparkles.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine::ui {

class Image;

class SparkleBurst : public Component {
 public:
  /// Sprite names to pick from for each sparkle.
  std::vector<std::string> sprites;
  /// Colours to pick from (the sprites are tinted).
  std::vector<Color> colors{Color::White()};
  int count = 24;
  float minSpeed = 300.0f;  // canvas units per second
  float maxSpeed = 900.0f;
  float gravity = 900.0f;  // canvas units per second², downwards
  float minSize = 24.0f;
  float maxSize = 56.0f;
  float lifetime = 1.6f;  // seconds
  bool loop = false;
  float interval = 1.2f;

  /// Starts a burst now (also done on every activation).
  void Burst();
  [[nodiscard]] std::size_t LiveSparkles() const noexcept { return sparks_.size(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void RemapRefs(const CloneMap& map) override;

 private:
  struct Spark {
    Ref<Image> image;
    Vec2 velocity;
    float spin;  // degrees per second
    float age;
  };
  void Clear();

  std::vector<Spark> sparks_;
  float sinceBurst_ = 0;
};

}  // namespace engine::ui
