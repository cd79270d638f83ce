#pragma once
// Bullet's heap blocks, kept for reuse. Bullet frees and allocates small blocks every step (its
// broadphase tree re-inserts each moved body's node, contact pairs come and go), which would put
// heap calls on every frame. Installed, the pool keeps each freed block in a list by size class and
// hands it out again, so steady play costs no heap calls once the lists have filled.
//
//   PhysicsDetail::BulletBlockPool::Install();  // before any Bullet object is made; repeatable
//
// Address-sanitised builds leave Bullet on the plain heap, so the sanitiser still sees its blocks.

#include <cstddef>

namespace Platform::PhysicsDetail::BulletBlockPool {

// Routes Bullet's aligned allocations through the pool. Runs on its own at program start (so no
// block of Bullet's predates it); calling it again does nothing.
void Install();

// A block of at least size bytes aligned to alignment (a power of two): a kept one of its size
// class when there is one, else a new one from the heap. Blocks over 64 KiB or aligned past 16
// bytes come from the heap and go back to it.
void* Allocate(std::size_t size, int alignment);

// Takes back a block from Allocate (null does nothing); small ones are kept for reuse.
void Free(void* block);

// How many blocks Allocate has taken from the heap since the program started (on any thread):
// what a moment of play costs the heap is the change of this count over it.
std::size_t HeapBlocks();

}  // namespace Platform::PhysicsDetail::BulletBlockPool
