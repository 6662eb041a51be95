#pragma once
// BurstEffect: a celebration burst in the world. Each time its object becomes active it throws
// `count` particles from its origin; they fly out, fall, spin and fade, and the effect draws
// them itself. Particles live in the object's own space, so scaling the object (a clone placed
// with scale 4, say) scales the whole burst, speeds and sizes included. Hiding the object ends
// the burst. The particles draw from the effect's own random source, so an effect never
// changes what the game's random numbers are.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/world_drawable.h"
#include "engine/time/random.h"

namespace engine::render {

class BurstEffect : public WorldDrawable {
 public:
  BurstEffect() = default;
  BurstEffect(const BurstEffect&) = default;
  ~BurstEffect() override = default;

  /// Sprite names to pick from for each particle.
  std::vector<std::string> sprites;
  /// Colours to pick from (the sprites are tinted).
  std::vector<Color> colors{Color::White()};
  int count = 16;
  float minSpeed = 1.5f;  // local units per second
  float maxSpeed = 4.0f;
  float gravity = 3.0f;   // local units per second², downwards
  float minSize = 0.12f;  // local units
  float maxSize = 0.3f;
  float lifetime = 1.2f;  // seconds
  std::uint64_t seed = 0xb0257;

  /// Throws a new set of particles now (also done on every activation).
  void Burst();
  [[nodiscard]] std::size_t LiveParticles() const noexcept { return particles_.size(); }

  void DrawWorld(const WorldDrawContext& context) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override { particles_.clear(); }
  void OnUpdate() override;

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float angle;  // degrees
    float spin;   // degrees per second
    float size;
    float age;
    Color color;
    std::size_t sprite;
  };
  std::vector<Particle> particles_;
  Random random_;
  std::uint64_t bursts_ = 0;
};

}  // namespace engine::render
