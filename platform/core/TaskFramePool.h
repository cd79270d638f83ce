#pragma once
// Recycled heap blocks for the coroutine frames of FrameTasks (and their task records). Routines
// start all the time in play (a catch, a group's fall, a fade), and each start would otherwise
// take its frame from the heap; the pool keeps a freed block in a list by size class and hands it
// out again, so a routine that has run once starts again without a heap call.
//
//   void* frame = TaskFramePool::Allocate(size);  // FrameTask::promise_type's operator new
//   TaskFramePool::Free(frame, size);             // its operator delete, with the same size
//
// Classes are powers of two from 64 bytes to 16 KiB; a larger block comes from the heap and goes
// back to it. Each class keeps at most 64 blocks and at most 256 KiB, so the pool never holds much
// more than 1 MiB. Kept blocks go back to the heap at exit. In address-sanitised builds a kept
// block is poisoned, so a frame used after its task ended is still reported.

#include <cstddef>
#include <new>

namespace Platform::TaskFramePool {

// The largest block the pool keeps; a larger one is the heap's alone.
inline constexpr std::size_t LargestPooledSize = 16 * 1024;

// A block of at least size bytes, aligned for any fundamental type: a kept one of its size class
// when there is one, else a new one from the heap. Throws std::bad_alloc when the heap is out.
void* Allocate(std::size_t size);

// Takes back a block from Allocate, given the size it was asked for (null does nothing). It is
// kept for reuse while its class has room, else it goes back to the heap.
void Free(void* block, std::size_t size) noexcept;

// Blocks taken from the heap so far, pooled or not: what a test reads to see reuse.
std::size_t HeapAllocations() noexcept;

// Blocks kept for reuse right now, over every class.
std::size_t KeptBlocks() noexcept;

// An allocator over the pool, for std::allocate_shared and the like.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() noexcept = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t count) { return static_cast<T*>(Allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { Free(block, count * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
    template <class U>
    bool operator!=(const Allocator<U>&) const noexcept {
        return false;
    }
};

}  // namespace Platform::TaskFramePool
