#include "runtime/platform/headless/PrefaultedMemory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include <SDL.h>

namespace tt {
namespace {

constexpr std::size_t kPage = 4096;
// Faulting pages in scales to a few threads; more contend in the kernel.
constexpr std::size_t kFaulters = 4;

struct Allocator {
    SDL_malloc_func malloc = nullptr;
    SDL_calloc_func calloc = nullptr;
    SDL_realloc_func realloc = nullptr;
    SDL_free_func free = nullptr;
};
Allocator before;  // the C library's, as SDL had them

std::mutex mappedMutex;
std::unordered_map<void*, std::size_t> mapped;  // our mappings and their sizes

void faultIn(void* at, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
    madvise(at, size, MADV_POPULATE_WRITE);  // an older kernel refuses: the pages fault in when used
#else
    (void)at, (void)size;
#endif
}

// The pages split between a few threads; any thread that cannot be started leaves its share to this one.
void faultInTogether(char* at, std::size_t size) {
    const std::size_t share = (size / kFaulters + kPage) & ~(kPage - 1);
    std::vector<std::thread> faulters;
    std::size_t mine = share;
    for (std::size_t from = share; from < size; from += share) {
        try {
            faulters.emplace_back(faultIn, at + from, std::min(share, size - from));
        } catch (...) {
            mine = size;
            break;
        }
    }
    faultIn(at, std::min(mine, size));
    for (std::thread& t : faulters) t.join();
}

void* mapFaultedIn(std::size_t size) {
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    try {
        std::lock_guard lock(mappedMutex);
        mapped.emplace(p, size);
    } catch (...) {
        munmap(p, size);
        return nullptr;
    }
    faultInTogether(static_cast<char*>(p), size);
    return p;
}

// The size of one of our mappings, or 0. Hardly any of the C library's blocks is page-aligned: those
// skip the lookup.
std::size_t mappedSize(void* p) {
    if (reinterpret_cast<std::uintptr_t>(p) % kPage != 0) return 0;
    std::lock_guard lock(mappedMutex);
    const auto it = mapped.find(p);
    return it == mapped.end() ? 0 : it->second;
}

void unmap(void* p, std::size_t size) {
    {
        std::lock_guard lock(mappedMutex);
        mapped.erase(p);
    }
    munmap(p, size);
}

void* SDLCALL allocate(std::size_t size) {
    if (size >= kPrefaultedBytes)
        if (void* p = mapFaultedIn(size)) return p;
    return before.malloc(size);
}

void* SDLCALL allocateCleared(std::size_t count, std::size_t size) { return before.calloc(count, size); }

void SDLCALL release(void* p) {
    if (const std::size_t size = mappedSize(p)) return unmap(p, size);
    before.free(p);
}

void* SDLCALL reallocate(void* p, std::size_t size) {
    const std::size_t old = p ? mappedSize(p) : 0;
    if (old == 0) return before.realloc(p, size);
    void* moved = allocate(size);
    if (!moved) return nullptr;  // the old block stays, as realloc leaves it
    std::memcpy(moved, p, std::min(old, size));
    unmap(p, old);
    return moved;
}

}  // namespace

void prefaultLargeSdlAllocations() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        SDL_GetMemoryFunctions(&before.malloc, &before.calloc, &before.realloc, &before.free);
        SDL_SetMemoryFunctions(allocate, allocateCleared, reallocate, release);
    });
}

}  // namespace tt
