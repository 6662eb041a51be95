// The running game steps the 3D world in its fixed step only: however the frames fall, a body
// has taken a whole number of 0.02 s steps.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/time/clock.h"
#include "tests/support/test_game.h"

namespace {

using namespace engine::physics3d;

TEST(Physics3DRuntime, TheRuntimeStepsTheWorldInWholeFixedSteps) {
  Rigidbody* body = nullptr;
  support::TestGame game({.build = [&](engine::Scene& scene) {
    auto& crate = scene.CreateObject({.name = "Crate"});
    crate.GetTransform().SetPosition({0, 50, 0});
    body = &crate.AddComponent<Rigidbody>();
    crate.AddComponent<BoxCollider>();
  }});
  game.StepFrames(37);
  // Under gravity alone, the speed is g times the game time stepped.
  const double steps = -body->Velocity().y / 9.81 / engine::Clock::kFixedDeltaTime;
  EXPECT_GE(steps, 1.0) << "it fell";
  EXPECT_NEAR(steps, std::round(steps), 1e-3) << "whole fixed steps, no partial or sub-steps";
  EXPECT_FLOAT_EQ(body->Owner().GetTransform().Position().y, body->Position().y) << "the object follows";
}

}  // namespace
