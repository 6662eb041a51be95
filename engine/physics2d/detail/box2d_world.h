#pragma once
// The Box2D side of physics2d::World: the b2World, the slots that turn ids into Box2D pointers,
// and the contact listener that only records. Nothing outside physics2d includes this.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics2d/types.h"
#include "engine/physics2d/world.h"

namespace engine {
class SceneObject;
}

namespace engine::physics2d {
class Collider2D;
}

namespace engine::physics2d::detail {

/// One begin or end of a touch, as Box2D reported it during a step.
struct ContactRecord {
  Ref<Collider2D> a;
  Ref<Collider2D> b;
  bool begin = true;
  bool trigger = false;
  Vec2 point{0, 0};
};

class Box2dWorld final : public b2ContactListener {
 public:
  Box2dWorld();
  Box2dWorld(const Box2dWorld&) = delete;
  Box2dWorld& operator=(const Box2dWorld&) = delete;
  ~Box2dWorld() override;

  b2World& Native() noexcept { return world_; }
  const b2World& Native() const noexcept { return world_; }

  std::array<std::uint16_t, kLayerCount> masks{};

  BodyId CreateBody(const BodyDef& def, SceneObject* object);
  void DestroyBody(BodyId id);
  /// The live body of `id`, or nullptr.
  [[nodiscard]] b2Body* Body(BodyId id) const;
  [[nodiscard]] std::size_t BodyCount() const noexcept { return liveBodies_; }

  ColliderId AddShape(BodyId body, const ShapeDef& def, Collider2D* owner);
  void RemoveShape(ColliderId id);
  [[nodiscard]] bool Exists(ColliderId id) const;
  void SetShapeLayer(ColliderId id, int layer);
  void RefilterAll();
  [[nodiscard]] std::size_t ShapeCount() const noexcept { return liveShapes_; }

  /// Steps 1–3 of World's step table; the step's records are left in Contacts().
  void Step(float seconds);
  [[nodiscard]] std::vector<ContactRecord> TakeContacts();

  /// Puts the body at `position`/`angle` (degrees) and remembers its object's pose as seen.
  void SetPose(BodyId id, Vec2 position, float angle);

  [[nodiscard]] std::vector<Collider2D*> OverlapPoint(Vec2 point, std::uint16_t layers) const;
  [[nodiscard]] std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, std::uint16_t layers) const;
  [[nodiscard]] std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance,
                                                  std::uint16_t layers) const;
  [[nodiscard]] std::vector<Outline> Outlines() const;
  [[nodiscard]] std::uint64_t StateHash() const;

  // b2ContactListener: records only.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

 private:
  struct BodySlot {
    b2Body* body = nullptr;
    std::uint32_t generation = 1;
    Ref<SceneObject> object;
    bool follows = false;
    // The object's pose as last written or read, to notice code that moved it.
    Vec2 seenPosition{0, 0};
    float seenAngle = 0;
  };
  struct ShapeSlot {
    std::vector<b2Fixture*> fixtures;
    std::uint32_t generation = 1;
    std::uint32_t body = 0;
    std::uint64_t serial = 0;  // creation order, for queries
    Ref<Collider2D> owner;
    int layer = 0;
    bool live = false;
  };

  /// Forgets a live shape whose fixtures are gone: its id reads as gone from now on.
  void FreeShape(std::uint32_t index);
  void SyncFromObjects();
  void WriteBackToObjects();
  void Record(b2Contact* contact, bool begin);
  [[nodiscard]] b2Filter FilterFor(int layer) const;
  [[nodiscard]] const ShapeSlot* ShapeOf(b2Fixture* fixture) const;
  [[nodiscard]] std::vector<Collider2D*> Sorted(std::vector<const ShapeSlot*> found) const;
  static void SeeObject(BodySlot& slot);

  b2World world_;
  std::vector<BodySlot> bodies_;
  std::vector<std::uint32_t> freeBodies_;
  std::vector<ShapeSlot> shapes_;
  std::vector<std::uint32_t> freeShapes_;
  std::vector<ContactRecord> contacts_;
  // Touching fixture pairs per pair of colliders (by their shapes' serials, lower first).
  std::map<std::pair<std::uint64_t, std::uint64_t>, int> touching_;
  std::size_t liveBodies_ = 0;
  std::size_t liveShapes_ = 0;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace engine::physics2d::detail
