#pragma once
// The one source of randomness, seedable so that tests and scripted runs repeat exactly. The
// generator and the range reductions are our own, so a seed means the same on every platform.
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5eed) noexcept { Seed(seed); }

  void Seed(std::uint64_t seed) noexcept;
  /// A uniform integer in the half-open range [minInclusive, maxExclusive); `min` when empty.
  [[nodiscard]] int Range(int minInclusive, int maxExclusive) noexcept;
  /// A uniform float in the closed range [minInclusive, maxInclusive].
  [[nodiscard]] float Range(float minInclusive, float maxInclusive) noexcept;
  /// A uniform float in [0, 1].
  [[nodiscard]] float Value() noexcept;
  [[nodiscard]] std::uint64_t NextU64() noexcept;

 private:
  std::uint64_t state_[4] = {};
};

}  // namespace engine
