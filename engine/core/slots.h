#pragma once
// Slot tables: things kept in a vector of slots and handed out by id, as the physics worlds keep
// their bodies and shapes. An id holds its slot and the slot's generation when it was made; the
// generation goes up each time the slot is freed, so an id of something destroyed reads as gone
// instead of reaching whatever took its slot next.
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

/// An id into a slot table; `Tag` keeps the ids of different tables apart.
template <class Tag>
struct SlotId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: nothing
  [[nodiscard]] constexpr bool Valid() const noexcept { return generation != 0; }
  friend constexpr bool operator==(const SlotId&, const SlotId&) = default;
};

/// A free slot's index (a fresh one when none is free); its generation stays as it was.
template <class Slot>
std::uint32_t TakeSlot(std::vector<Slot>& slots, std::vector<std::uint32_t>& free) {
  if (!free.empty()) {
    const std::uint32_t index = free.back();
    free.pop_back();
    return index;
  }
  slots.emplace_back();
  return static_cast<std::uint32_t>(slots.size() - 1);
}

/// FNV-1a over the bytes of values, for state hashes that replays compare.
inline constexpr std::uint64_t kStateHashSeed = 0xcbf29ce484222325ULL;
template <class T>
void HashBytes(std::uint64_t& hash, const T& value) noexcept {
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  for (const unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 0x100000001b3ULL;
  }
}

}  // namespace engine
