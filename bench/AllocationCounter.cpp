/*
 * Keeps two running totals that the replaced allocation functions raise and the QuiverBench
 * getters read. Under glibc, operator new adds to its own total and then calls the malloc defined
 * here, which adds to the general one; elsewhere operator new adds to both itself. Releases change
 * neither, so a caller measures a stretch of code by subtracting two readings.
 */
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

#if defined(__GLIBC__)
// operator new takes its blocks from malloc, which counts them (see below).
constexpr bool NewCounts = false;
#else
constexpr bool NewCounts = true;
#endif

namespace {
// Constant-initialized, so allocations made before dynamic initialization are counted too. Relaxed
// order suffices because no other data is published through these totals.
std::atomic<std::size_t> g_allocations{0};
std::atomic<std::size_t> g_news{0};
void Count() { g_allocations.fetch_add(1, std::memory_order_relaxed); }
void CountNew() {
    g_news.fetch_add(1, std::memory_order_relaxed);
    // Under glibc, counting here as well would make one new add 2 to the general total.
    if (NewCounts) Count();
}
}  // namespace

namespace QuiverBench {
std::size_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
std::size_t NewCount() { return g_news.load(std::memory_order_relaxed); }
}  // namespace QuiverBench

#if defined(__GLIBC__)
// The C allocator's entry points, replaced for the whole program: libraries in C or with their
// own allocator hooks (Bullet's blocks, for one) never pass through operator new.
extern "C" {
// The replacements must forward to these names: calling malloc from within malloc would recurse
// without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) {
    // Each call counts as one, even if the block shrinks or stays in place.
    Count();
    return __libc_realloc(block, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
    Count();
    *block = __libc_memalign(alignment, size);
    return *block ? 0 : ENOMEM;
}
}
#endif

void* operator new(std::size_t size) {
    CountNew();
    // malloc(0) may return null, which would be mistaken for exhaustion here, so a size of 0
    // requests 1 byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwarding leaves the counting to the scalar form, so an array counts once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    CountNew();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
