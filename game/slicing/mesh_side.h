#pragma once
// The two sides of a cutting plane, as the pieces of a cut are numbered.

namespace game::slicing {

/// Positive: where the plane's value n·p + d is greater than 0. Negative: everything else, so a
/// point exactly on the plane is on the negative side.
enum class MeshSide { Positive = 0, Negative = 1 };

}  // namespace game::slicing
