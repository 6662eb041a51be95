/*
 * Turns the object by speed times the frame's duration, so the rate does not depend on the frame
 * rate.
 */
#include "game/flow/c_rotate.h"

#include "engine/core/scene.h"

namespace game::flow {

void CRotate::OnUpdate() { GetTransform().RotateLocal({0.0f, 0.0f, speed * GetScene().GetClock().DeltaTimeF()}); }

}  // namespace game::flow
