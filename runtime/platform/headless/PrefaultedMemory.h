#pragma once
#include <cstddef>

namespace tt {

// SDL clears every surface it makes; for a big picture (a zoomed-in room is tens of megabytes) that
// is mostly the kernel faulting its pages in one by one on the thread that draws. Once this is
// called, SDL's allocations of at least kPrefaultedBytes are fresh mappings whose pages a few threads
// fault in together first. Smaller ones, and those made before, stay with the C library.
constexpr std::size_t kPrefaultedBytes = std::size_t(8) << 20;
void prefaultLargeSdlAllocations();

}  // namespace tt
