#include "platform/core/TaskFramePool.h"

#include <array>
#include <cstdlib>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define QUIVER_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUIVER_POOL_ASAN 1
#endif
#endif

#if defined(QUIVER_POOL_ASAN)
#include <sanitizer/asan_interface.h>
#define QUIVER_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define QUIVER_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define QUIVER_POISON(block, size) ((void)(block), (void)(size))
#define QUIVER_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace Platform::TaskFramePool {
namespace {

constexpr std::size_t SmallestClass = 64;  // a frame with a few locals is already past 64 bytes
constexpr std::size_t ClassCount = 9;      // 64 B .. 16 KiB
static_assert((SmallestClass << (ClassCount - 1)) == LargestPooledSize);
constexpr std::size_t MaxKeptPerClass = 64;
constexpr std::size_t MaxKeptBytesPerClass = 256 * 1024;

constexpr std::size_t ClassSize(std::size_t sizeClass) { return SmallestClass << sizeClass; }
constexpr std::size_t KeptLimit(std::size_t sizeClass) {
    const std::size_t byBytes = MaxKeptBytesPerClass / ClassSize(sizeClass);
    return byBytes < MaxKeptPerClass ? byBytes : MaxKeptPerClass;
}

std::size_t ClassOf(std::size_t size) {
    std::size_t sizeClass = 0;
    while (ClassSize(sizeClass) < size) ++sizeClass;
    return sizeClass;
}

// Kept blocks are listed outside themselves, so the whole of a kept block can be poisoned.
struct Lists {
    // Frames are made on the main thread today; the lock costs a few nanoseconds a start and keeps
    // a routine started on another thread (a loader, the audio callback) from corrupting the lists.
    std::mutex mutex;
    std::array<std::array<void*, MaxKeptPerClass>, ClassCount> kept{};
    std::array<std::size_t, ClassCount> counts{};
    std::size_t heapAllocations = 0;

    ~Lists();
};

// Set once the lists are gone at exit: a frame freed later (a task held by a static object
// destroyed after this file's statics) goes straight back to the heap, and so do new ones,
// without touching the lists or their lock.
bool g_closed = false;
constinit Lists g_lists;

Lists::~Lists() {
    std::lock_guard<std::mutex> lock(mutex);
    for (std::size_t c = 0; c < ClassCount; ++c) {
        for (std::size_t i = 0; i < counts[c]; ++i) {
            QUIVER_UNPOISON(kept[c][i], ClassSize(c));
            std::free(kept[c][i]);
        }
        counts[c] = 0;
    }
    g_closed = true;
}

void* FromHeap(std::size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    return block;
}

}  // namespace

void* Allocate(std::size_t size) {
    if (size > LargestPooledSize) {
        void* block = FromHeap(size);
        if (!g_closed) {
            std::lock_guard<std::mutex> lock(g_lists.mutex);
            ++g_lists.heapAllocations;
        }
        return block;
    }
    const std::size_t sizeClass = ClassOf(size);
    void* block = nullptr;
    if (!g_closed) {
        std::lock_guard<std::mutex> lock(g_lists.mutex);
        if (g_lists.counts[sizeClass] > 0)
            block = g_lists.kept[sizeClass][--g_lists.counts[sizeClass]];
        else
            ++g_lists.heapAllocations;
    }
    if (block) {
        QUIVER_UNPOISON(block, size);  // the rest of the class stays poisoned: an overrun is caught
        return block;
    }
    // The whole class, even after exit, so any pooled block may be kept or freed alike.
    block = FromHeap(ClassSize(sizeClass));
    QUIVER_POISON(static_cast<char*>(block) + size, ClassSize(sizeClass) - size);
    return block;
}

void Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size > LargestPooledSize) {
        std::free(block);
        return;
    }
    const std::size_t sizeClass = ClassOf(size);
    if (!g_closed) {
        std::lock_guard<std::mutex> lock(g_lists.mutex);
        if (g_lists.counts[sizeClass] < KeptLimit(sizeClass)) {
            QUIVER_POISON(block, ClassSize(sizeClass));
            g_lists.kept[sizeClass][g_lists.counts[sizeClass]++] = block;
            return;
        }
    }
    QUIVER_UNPOISON(block, ClassSize(sizeClass));
    std::free(block);
}

std::size_t HeapAllocations() noexcept {
    if (g_closed) return 0;
    std::lock_guard<std::mutex> lock(g_lists.mutex);
    return g_lists.heapAllocations;
}

std::size_t KeptBlocks() noexcept {
    if (g_closed) return 0;
    std::lock_guard<std::mutex> lock(g_lists.mutex);
    std::size_t total = 0;
    for (std::size_t count : g_lists.counts) total += count;
    return total;
}

}  // namespace Platform::TaskFramePool
