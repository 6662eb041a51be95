#pragma once
// How the game asks the C library to hand out memory. Called once, first thing in main.

namespace engine::device {

/// Large blocks (the pixels of textures and bitmaps, a hundred kilobytes and more) are mapped
/// and unmapped on their own instead of being carved out of the heap, so the memory of a picture
/// that is freed (a bubble's text scrolled away) goes back to the system at once. Left alone,
/// glibc raises that threshold each time such a block is freed, and later pictures then stay
/// resident in a fragmented heap. Elsewhere it does nothing.
void KeepLargeBlocksOutOfTheHeap() noexcept;

}  // namespace engine::device
