#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/physics/bullet/BulletBlockPool.h"

namespace Pool = Platform::PhysicsDetail::BulletBlockPool;

namespace {

bool AlignedTo(const void* block, int alignment) {
    return reinterpret_cast<std::uintptr_t>(block) % static_cast<std::uintptr_t>(alignment) == 0;
}

}  // namespace

// A freed block is the next one handed out for any size of its class, and stays usable to its
// class's full size; blocks too large or too strictly aligned come from the heap every time.
TEST(BulletBlockPoolTest, FreedBlocksAreHandedOutAgainForTheirSizeClass) {
    struct Case {
        std::size_t first, second;  // two sizes of one class: powers of two from 16 bytes
        int alignment;
        std::size_t usable;  // bytes the second block must hold: its class's size
    };
    const Case cases[] = {
        {1, 16, 16, 16},           // the smallest class, 16 bytes
        {48, 33, 16, 64},          // 33..64 bytes share the 64-byte class (a broadphase node is 48)
        {4096, 2049, 4, 4096},     // an alignment under 16 still gets 16
        {65536, 40000, 16, 65536}  // the largest pooled class, 64 KiB
    };
    for (const Case& c : cases) {
        void* first = Pool::Allocate(c.first, c.alignment);
        ASSERT_NE(first, nullptr) << c.first;
        Pool::Free(first);
        void* second = Pool::Allocate(c.second, c.alignment);
        EXPECT_EQ(second, first) << c.first << " then " << c.second << " bytes";
        EXPECT_TRUE(AlignedTo(second, 16)) << c.second;
        std::memset(second, 0xAB, c.usable);  // the sanitiser would catch a block short of its class
        Pool::Free(second);
    }
}

TEST(BulletBlockPoolTest, LargeAndStrictlyAlignedBlocksAreUsableAndGoBackToTheHeap) {
    struct Case {
        std::size_t size;
        int alignment;
    };
    const Case cases[] = {{65537, 16}, {1 << 20, 16}, {100, 64}, {8, 128}};
    for (const Case& c : cases) {
        void* block = Pool::Allocate(c.size, c.alignment);
        ASSERT_NE(block, nullptr) << c.size;
        EXPECT_TRUE(AlignedTo(block, c.alignment)) << c.size << " bytes at " << c.alignment;
        std::memset(block, 0xCD, c.size);
        Pool::Free(block);
    }
    Pool::Free(nullptr);  // does nothing
}

// Blocks in use at once are distinct, and each keeps what was written into it.
TEST(BulletBlockPoolTest, BlocksInUseAtOnceDoNotOverlap) {
    constexpr int Count = 64;
    unsigned char* blocks[Count];
    for (int i = 0; i < Count; ++i) {
        blocks[i] = static_cast<unsigned char*>(Pool::Allocate(48, 16));
        std::memset(blocks[i], i, 48);
    }
    for (int i = 0; i < Count; ++i)
        for (int b = 0; b < 48; ++b) ASSERT_EQ(blocks[i][b], i) << "block " << i << " byte " << b;
    for (unsigned char* block : blocks) Pool::Free(block);
}
