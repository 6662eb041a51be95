/*
 * Keeps one list of particles that Burst appends to, OnUpdate moves and thins out, and DrawWorld
 * only reads. A second Burst therefore adds to particles still in flight.
 */
#include "engine/render/burst_effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene.h"
#include "engine/render/sprite_registry.h"

namespace engine::render {

void BurstEffect::OnEnable() { Burst(); }

void BurstEffect::Burst() {
  // A new stream per burst: the same effect bursts the same way every time it is shown.
  random_.Seed(seed + bursts_++);
  for (int i = 0; i < count; ++i) {
    // The order of the random draws decides how a given seed looks; adding or moving one changes
    // everything drawn after it.
    const float angle = random_.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float speed = random_.Range(minSpeed, maxSpeed);
    Particle p{};
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.spin = random_.Range(-360.0f, 360.0f);
    p.angle = random_.Range(0.0f, 360.0f);
    p.size = random_.Range(minSize, maxSize);
    p.color = colors.empty() ? Color::White()
                             : colors[static_cast<std::size_t>(random_.Range(0, static_cast<int>(colors.size())))];
    // With no sprites the 0 is only a placeholder, as DrawWorld returns before indexing the empty
    // list.
    p.sprite = sprites.empty() ? 0 : static_cast<std::size_t>(random_.Range(0, static_cast<int>(sprites.size())));
    particles_.push_back(p);
  }
}

void BurstEffect::OnUpdate() {
  const float dt = GetScene().GetClock().DeltaTimeF();
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so gravity already counts in the same frame.
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
  }
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

// Fading starts at half the lifetime: with 1.2 s, a particle aged 0.9 s has alpha 2 × (1 − 0.75) =
// 0.5.
void BurstEffect::DrawWorld(const WorldDrawContext& context) const {
  if (particles_.empty() || sprites.empty()) return;
  const Mat4 local = GetTransform().LocalToWorld();
  for (const Particle& p : particles_) {
    const Sprite* sprite = context.sprites.Find(sprites[p.sprite]);
    if (sprite == nullptr) continue;
    // Full for the first half of its life, then fading out.
    const float alpha = std::clamp(2.0f * (1.0f - p.age / lifetime), 0.0f, 1.0f);
    Mat4 m = glm::translate(local, Vec3(p.position, 0.0f));
    // Rotating after translating spins each particle about its own centre, not about the object's
    // origin.
    m = glm::rotate(m, glm::radians(p.angle), Vec3(0, 0, 1));
    context.DrawSprite(*sprite, m, Vec2(p.size), p.color.WithAlpha(p.color.a * alpha));
  }
}

}  // namespace engine::render
