#include "platform/physics/bullet/BulletBlockPool.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace Platform::PhysicsDetail::BulletBlockPool {
namespace {

// Every block sits right after a header that says how to take it back.
struct Header {
    std::uint32_t sizeClass;
    std::uint32_t unused;
    void* raw;  // what the heap returned, for blocks that go back to it
};
constexpr std::size_t HeaderSize = 16;
static_assert(sizeof(Header) <= HeaderSize);
constexpr std::size_t BaseAlignment = 16;
// Size classes are powers of two from 16 bytes to 64 KiB: at most half of a block goes unused.
constexpr std::size_t SmallestClass = 16;
constexpr std::uint32_t ClassCount = 13;
constexpr std::uint32_t Unpooled = 0xFFFFFFFFu;

// A kept block holds the link to the next one of its class.
struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex mutex;  // Bullet worlds may live on more than one thread
    std::array<FreeBlock*, ClassCount> heads{};
};
std::atomic<std::size_t> heapBlocks{0};
Lists& TheLists() {
    // Never destroyed: a Bullet object torn down at program exit still gives its blocks back here.
    static Lists& lists = *new Lists;
    return lists;
}

std::uint32_t ClassOf(std::size_t size) {
    std::uint32_t sizeClass = 0;
    while ((SmallestClass << sizeClass) < size) ++sizeClass;
    return sizeClass;
}

Header& HeaderOf(void* block) { return *reinterpret_cast<Header*>(static_cast<char*>(block) - HeaderSize); }

void* AllocateUnpooled(std::size_t size, std::size_t alignment) {
    if (alignment < BaseAlignment) alignment = BaseAlignment;
    heapBlocks.fetch_add(1, std::memory_order_relaxed);
    void* raw = std::malloc(size + alignment + HeaderSize);
    if (!raw) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw) + HeaderSize;
    void* block = reinterpret_cast<void*>((start + alignment - 1) & ~(std::uintptr_t(alignment) - 1));
    HeaderOf(block) = {Unpooled, 0, raw};
    return block;
}

void* BulletAllocate(std::size_t size, int alignment) { return Allocate(size, alignment); }
void BulletFree(void* block) { Free(block); }

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Pooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Pooled = false;
#else
constexpr bool Pooled = true;
#endif
#else
constexpr bool Pooled = true;
#endif

// At program start, before any Bullet object can exist: a block made by Bullet's own allocator
// must never come back here. (Install is also called from the physics world, which keeps this
// file, and so this line, in every program that uses physics.)
const bool InstalledAtStart = (Install(), true);

}  // namespace

void Install() {
    static const bool installed = [] {
        if (Pooled) btAlignedAllocSetCustomAligned(BulletAllocate, BulletFree);
        return true;
    }();
    (void)installed;
}

void* Allocate(std::size_t size, int alignment) {
    const std::size_t align = alignment > 0 ? static_cast<std::size_t>(alignment) : BaseAlignment;
    if (align > BaseAlignment || size > (SmallestClass << (ClassCount - 1))) return AllocateUnpooled(size, align);
    const std::uint32_t sizeClass = ClassOf(size);
    Lists& lists = TheLists();
    {
        std::lock_guard<std::mutex> lock(lists.mutex);
        if (FreeBlock* kept = lists.heads[sizeClass]) {
            lists.heads[sizeClass] = kept->next;
            return kept;
        }
    }
    heapBlocks.fetch_add(1, std::memory_order_relaxed);
    void* raw = std::aligned_alloc(BaseAlignment, HeaderSize + (SmallestClass << sizeClass));
    if (!raw) return nullptr;
    void* block = static_cast<char*>(raw) + HeaderSize;
    HeaderOf(block) = {sizeClass, 0, raw};
    return block;
}

void Free(void* block) {
    if (!block) return;
    const Header& header = HeaderOf(block);
    if (header.sizeClass == Unpooled) {
        std::free(header.raw);
        return;
    }
    Lists& lists = TheLists();
    std::lock_guard<std::mutex> lock(lists.mutex);
    auto* kept = static_cast<FreeBlock*>(block);
    kept->next = lists.heads[header.sizeClass];
    lists.heads[header.sizeClass] = kept;
}

std::size_t HeapBlocks() { return heapBlocks.load(std::memory_order_relaxed); }

}  // namespace Platform::PhysicsDetail::BulletBlockPool
