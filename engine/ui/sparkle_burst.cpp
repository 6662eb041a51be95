/*
 * Throws sparkles as child Image objects and moves them by hand each frame. Burst adds entries to
 * sparks_, OnUpdate ages them and drops the finished ones, and Clear destroys the rest when the
 * object is disabled. The Image objects live in the scene; sparks_ only refers to them, so each
 * reference is tested before use.
 */
#include "engine/ui/sparkle_burst.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"

namespace engine::ui {

void SparkleBurst::OnEnable() {
  sinceBurst_ = 0;
  Burst();
}

void SparkleBurst::OnDisable() { Clear(); }

void SparkleBurst::RemapRefs(const CloneMap& map) {
  // Copying the component copies sparks_ too, so the references in the copy have to be remapped
  // like any other.
  for (Spark& spark : sparks_) map.Remap(spark.image);
}

void SparkleBurst::Clear() {
  for (const Spark& spark : sparks_) {
    if (spark.image) GetScene().DestroyImmediate(spark.image->Owner());
  }
  sparks_.clear();
}

void SparkleBurst::Burst() {
  Scene& scene = GetScene();
  Random& random = scene.GetRandom();
  for (int i = 0; i < count; ++i) {
    const float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float speed = random.Range(minSpeed, maxSpeed);
    const float size = random.Range(minSize, maxSize);
    ImageDef def{.name = "Sparkle", .parent = &Owner(), .size = {size, size}, .raycastTarget = false};
    if (!sprites.empty())
      def.sprite = sprites[static_cast<std::size_t>(random.Range(0, static_cast<int>(sprites.size())))];
    if (!colors.empty()) def.color = colors[static_cast<std::size_t>(random.Range(0, static_cast<int>(colors.size())))];
    auto& image = *CreateImage(scene, def).GetComponent<Image>();
    sparks_.push_back(
        {&image, {std::cos(angle) * speed, std::sin(angle) * speed}, random.Range(-360.0f, 360.0f), 0.0f});
  }
}

void SparkleBurst::OnUpdate() {
  const float dt = GetScene().GetClock().DeltaTimeF();
  for (Spark& spark : sparks_) {
    if (!spark.image) continue;
    spark.age += dt;
    // Velocity changes before position, so this frame's move already includes this frame's
    // gravity.
    spark.velocity.y -= gravity * dt;
    Transform& t = spark.image->GetTransform();
    const Vec3 p = t.LocalPosition();
    t.SetLocalPosition({p.x + spark.velocity.x * dt, p.y + spark.velocity.y * dt, p.z});
    t.RotateLocal({0.0f, 0.0f, spark.spin * dt});
    // With lifetime 1.6, age 0.4 gives left 0.75 and alpha clamped to 1; age 1.2 gives 0.25 and
    // alpha 0.5.
    const float left = 1.0f - spark.age / lifetime;
    spark.image->color.a = std::clamp(left * 2.0f, 0.0f, 1.0f);  // full for the first half, then fading
    if (spark.age >= lifetime) {
      GetScene().DestroyImmediate(spark.image->Owner());
      // Marks the entry for the erase_if below; erasing here would invalidate the running loop.
      spark.image = nullptr;
    }
  }
  std::erase_if(sparks_, [](const Spark& s) { return !s.image; });
  if (loop) {
    sinceBurst_ += dt;
    if (sinceBurst_ >= interval) {
      // Keeps the remainder so that bursts don't drift: at 1.25 with interval 1.2, 0.05 carries
      // over. At most one burst starts per frame.
      sinceBurst_ -= interval;
      Burst();
    }
  }
}

}  // namespace engine::ui
