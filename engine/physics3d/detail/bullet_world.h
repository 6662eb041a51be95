#pragma once
// The Bullet side of physics3d::World: the dynamics world, the slots that turn ids into Bullet
// pointers, and the trigger overlaps read from the step's contact manifolds. Nothing outside
// physics3d includes this.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics3d/types.h"

namespace engine {
class SceneObject;
}

namespace engine::physics3d {
class Collider;
}

namespace engine::physics3d::detail {

/// One trigger enter or exit, found after a step.
struct TriggerRecord {
  Ref<Collider> a;
  Ref<Collider> b;
  bool enter = true;
};

class BulletWorld {
 public:
  BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;
  ~BulletWorld();

  btDiscreteDynamicsWorld& Native() noexcept { return world_; }
  const btDiscreteDynamicsWorld& Native() const noexcept { return world_; }

  BodyId CreateBody(const BodyDef& def, SceneObject* object);
  void DestroyBody(BodyId id);
  /// The live body of `id`, or nullptr.
  [[nodiscard]] btRigidBody* Body(BodyId id) const;
  [[nodiscard]] std::size_t BodyCount() const noexcept { return liveBodies_; }
  void SetEnabled(BodyId id, bool enabled);
  void SetMass(BodyId id, float mass);
  void SetUseGravity(BodyId id, bool on);
  [[nodiscard]] BodyType Type(BodyId id) const;
  void SetPose(BodyId id, Vec3 position, Quat rotation);

  ColliderId AddShape(BodyId body, const ShapeDef& def, Collider* owner);
  void RemoveShape(ColliderId id);
  [[nodiscard]] bool Exists(ColliderId id) const;
  [[nodiscard]] std::size_t ShapeCount() const noexcept { return liveShapes_; }
  [[nodiscard]] std::size_t OverlapCount() const noexcept { return overlaps_.size(); }

  /// Steps 1–3 of World's step table, then the trigger enters and exits of step 4.
  [[nodiscard]] std::vector<TriggerRecord> Step(float seconds);
  [[nodiscard]] std::uint64_t StateHash() const;

 private:
  struct BodySlot {
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::uint32_t generation = 1;
    BodyType type = BodyType::Dynamic;
    float mass = 1;
    bool enabled = true;
    bool inWorld = false;
    Ref<SceneObject> object;
    bool follows = false;
    // The object's pose as last written or read, to notice code that moved it.
    Vec3 seenPosition{0, 0, 0};
    Quat seenRotation{1, 0, 0, 0};
    std::vector<std::uint32_t> shapes;
  };
  struct ShapeSlot {
    std::unique_ptr<btCollisionShape> shape;
    // A trigger is a collision object of its own that follows its body and pushes nothing.
    std::unique_ptr<btCollisionObject> trigger;
    btTransform local = btTransform::getIdentity();
    std::uint32_t generation = 1;
    std::uint32_t body = 0;
    std::uint64_t serial = 0;  // creation order, for event order
    Ref<Collider> owner;
    bool live = false;
  };

  void Rebuild(BodySlot& slot);
  void PlaceTriggers(const BodySlot& slot);
  void SyncFromObjects();
  void WriteBackToObjects();
  [[nodiscard]] std::vector<TriggerRecord> FindTriggerEvents();
  static void SeeObject(BodySlot& slot);

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btEmptyShape empty_;
  std::vector<BodySlot> bodies_;
  std::vector<std::uint32_t> freeBodies_;
  std::vector<ShapeSlot> shapes_;
  std::vector<std::uint32_t> freeShapes_;
  // Overlapping pairs of shape slots (lower serial first) after the last step.
  std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<Ref<Collider>, Ref<Collider>>> overlaps_;
  std::size_t liveBodies_ = 0;
  std::size_t liveShapes_ = 0;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace engine::physics3d::detail
