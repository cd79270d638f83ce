#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>

#include "platform/core/FrameTask.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TaskFramePool.h"
#include "platform/core/World.h"

using namespace Platform;

namespace {

struct TaskFramePoolTest : ::testing::Test {
    World world;
    Scene& scene = world.CreateScene("Test");
    SceneObject* object = SceneObject::Create("Runner");
    Component* runner = object->AddComponent<Component>();

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(0.1f);
    }
};

// Holds Bytes bytes across a wait, so they live in the coroutine's frame, and counts its ends.
template <std::size_t Bytes>
FrameTask CoHolding(int* ends) {
    std::array<unsigned char, Bytes> payload{};
    payload[Bytes - 1] = 1;
    co_await NextFrame{};
    *ends += payload[Bytes - 1];
}

// Its frame and its nested routine's: two frames of different sizes a start.
FrameTask CoNesting(int* ends) {
    co_await CoHolding<2000>(ends);
    co_await NextFrame{};
    *ends += 1;
}

FrameTask CoWaitingLong(int* ends) {
    std::array<unsigned char, 600> payload{};
    payload[0] = 1;
    co_await WaitSeconds{100};
    *ends += payload[0];
}

}  // namespace

// Frame sizes across the pooled classes, and past the largest one: a routine started again after
// it ended takes its frame (and its task record) from the blocks its first run gave back.
TEST_F(TaskFramePoolTest, RestartingARoutineThatRanBeforeTakesNothingFromTheHeap) {
    struct Case {
        const char* name;
        FrameTask (*routine)(int*);
        int endsPerRun;            // the nested case counts its child's end and its own
        std::size_t heapPerRerun;  // blocks a second run still takes from the heap
    };
    const Case cases[] = {
        {"a few bytes (the 64..256-byte classes)", &CoHolding<8>, 1, 0},
        {"about 1 KiB", &CoHolding<900>, 1, 0},
        {"about 4 KiB", &CoHolding<3500>, 1, 0},
        {"about 12 KiB (the 16 KiB class)", &CoHolding<12000>, 1, 0},
        {"a routine and its nested one", &CoNesting, 2, 0},
        // Past 16 KiB the frame is the heap's each time; the record still comes from the pool.
        {"20 000 bytes, past the largest class", &CoHolding<20000>, 1, 1},
    };
    for (const Case& c : cases) {
        int ends = 0;
        runner->StartTask(c.routine(&ends));
        Frames(3);
        ASSERT_EQ(ends, c.endsPerRun) << c.name;
        const std::size_t heapAfterFirstRun = TaskFramePool::HeapAllocations();
        for (int run = 2; run <= 4; ++run) {
            runner->StartTask(c.routine(&ends));
            Frames(3);
        }
        EXPECT_EQ(ends, 4 * c.endsPerRun) << c.name;
        EXPECT_EQ(TaskFramePool::HeapAllocations() - heapAfterFirstRun, 3 * c.heapPerRerun) << c.name;
    }
}

// A task stopped mid-wait, and one made and dropped without being started, give their frames
// back at once, and the next start of the same routine takes the block again.
TEST_F(TaskFramePoolTest, ATaskDestroyedEarlyGivesItsBlockBack) {
    int ends = 0;
    TaskHandle handle = runner->StartTask(CoWaitingLong(&ends));
    const std::size_t keptWhileWaiting = TaskFramePool::KeptBlocks();
    runner->StopTask(handle);
    EXPECT_EQ(TaskFramePool::KeptBlocks(), keptWhileWaiting + 1) << "the frame; its record stays with the handle";

    handle.Reset();  // the handle alone keeps the record's block; dropped, the next frame frees it
    Frames(1);
    const std::size_t heapBefore = TaskFramePool::HeapAllocations();
    handle = runner->StartTask(CoWaitingLong(&ends));
    EXPECT_EQ(TaskFramePool::HeapAllocations(), heapBefore) << "the stopped task's frame and record again";
    runner->StopTask(handle);

    const std::size_t keptBeforeDrop = TaskFramePool::KeptBlocks();
    {
        FrameTask neverStarted = CoWaitingLong(&ends);
        EXPECT_EQ(TaskFramePool::KeptBlocks(), keptBeforeDrop - 1);
    }
    EXPECT_EQ(TaskFramePool::KeptBlocks(), keptBeforeDrop);
    EXPECT_EQ(ends, 0);
}

// Blocks handed out at once are distinct and keep what is written into them; freed, they return
// for any size of their class, and the largest ones come and go through the heap.
TEST(TaskFramePoolBlocksTest, BlocksOfAClassAreDistinctAndReusedForAnySizeOfIt) {
    struct Case {
        std::size_t first, second;  // two sizes of one class: powers of two from 64 bytes
        std::size_t usable;         // what the second block holds: its own size
    };
    const Case cases[] = {
        {1, 64, 64},          // the smallest class, 64 bytes
        {200, 129, 129},      // 129..256 bytes share the 256-byte class
        {16384, 8193, 8193},  // the largest class, 16 KiB
    };
    for (const Case& c : cases) {
        void* first = TaskFramePool::Allocate(c.first);
        void* other = TaskFramePool::Allocate(c.first);
        EXPECT_NE(first, other) << c.first;
        TaskFramePool::Free(other, c.first);
        TaskFramePool::Free(first, c.first);
        void* second = TaskFramePool::Allocate(c.second);
        EXPECT_EQ(second, first) << c.first << " then " << c.second << " bytes: the last one freed";
        std::memset(second, 0xAB, c.usable);  // the sanitiser would catch a block short of its size
        TaskFramePool::Free(second, c.second);
    }
    const std::size_t heapBefore = TaskFramePool::HeapAllocations();
    void* large = TaskFramePool::Allocate(TaskFramePool::LargestPooledSize + 1);
    std::memset(large, 0xCD, TaskFramePool::LargestPooledSize + 1);
    const std::size_t keptBefore = TaskFramePool::KeptBlocks();
    TaskFramePool::Free(large, TaskFramePool::LargestPooledSize + 1);
    EXPECT_EQ(TaskFramePool::HeapAllocations(), heapBefore + 1);
    EXPECT_EQ(TaskFramePool::KeptBlocks(), keptBefore) << "a block past the largest class is not kept";
    TaskFramePool::Free(nullptr, 64);  // does nothing
}

#if defined(__SANITIZE_ADDRESS__)
// A kept block is poisoned: a frame touched after its task ended is still reported, though its
// memory stays with the pool.
TEST(TaskFramePoolBlocksTest, TouchingAKeptBlockIsReportedBySanitisedBuilds) {
    EXPECT_DEATH(
        {
            void* block = TaskFramePool::Allocate(300);
            TaskFramePool::Free(block, 300);
            static_cast<volatile unsigned char*>(block)[10] = 1;
        },
        "use-after-poison");
    EXPECT_DEATH(
        {
            void* block = TaskFramePool::Allocate(300);  // the 512-byte class: past 300 is poisoned
            static_cast<volatile unsigned char*>(block)[400] = 1;
        },
        "use-after-poison");
}
#endif
