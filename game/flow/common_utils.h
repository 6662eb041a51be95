#pragma once

namespace game::flow {

/// An empty class kept as a home for shared helpers.
class CommonUtils {};

}  // namespace game::flow
