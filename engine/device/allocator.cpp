#include "engine/device/allocator.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine::device {
namespace {

// glibc's own starting threshold; setting it also stops it from moving.
constexpr int kLargeBlockBytes = 128 * 1024;

}  // namespace

void KeepLargeBlocksOutOfTheHeap() noexcept {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

}  // namespace engine::device
