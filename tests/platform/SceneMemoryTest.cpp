/*
 * Checks the block allocator behind scene memory and InlineFunction, a wrapper that holds a
 * callable. The allocator tests write into blocks of many sizes, then watch addresses, the count
 * of blocks in use and the count of chunks; two of them skip where blocks are not recycled. Each
 * block is handed back with the size it was asked for. The wrapper tests use the owner count of a
 * captured shared_ptr to see copies and destruction.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/InlineFunction.h"
#include "platform/SceneMemory.h"

namespace {

using engine::InlineFunction;
using engine::SceneMemory;

TEST(SceneMemoryTest, BlocksOfEverySizeAreAlignedApartAndKeepWhatIsWrittenInThem) {
    // Sizes across the classes, their edges and past the largest (those go to the heap).
    const std::array<std::size_t, 9> sizes = {1,
                                              15,
                                              16,
                                              17,
                                              100,
                                              1000,
                                              SceneMemory::kLargest - 1,
                                              SceneMemory::kLargest,
                                              SceneMemory::kLargest + 1};
    std::vector<std::vector<unsigned char*>> blocks(sizes.size());
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            auto* block = static_cast<unsigned char*>(SceneMemory::Allocate(sizes[i]));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % SceneMemory::kGrain, 0u)
                << sizes[i];
            // Each size writes its own value, 1 to 9, and nothing is read back until all 27 blocks
            // are filled, so an overlap between blocks of different sizes shows as a wrong byte.
            std::memset(block, static_cast<int>(i + 1), sizes[i]);
            blocks[i].push_back(block);
        }
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        for (unsigned char* block : blocks[i]) {
            for (std::size_t b = 0; b < sizes[i]; ++b) {
                ASSERT_EQ(block[b], static_cast<unsigned char>(i + 1)) << sizes[i] << " at " << b;
            }
            SceneMemory::Deallocate(block, sizes[i]);
        }
    }
}

TEST(SceneMemoryTest, AFreedBlockIsTheNextOfItsSizeAndNoOtherSizesAndStaysCounted) {
    if (!SceneMemory::Recycling()) {
        GTEST_SKIP() << "scene memory goes to the heap in this build (AddressSanitizer)";
    }
    // A base to compare with, since blocks may already be in use. 40 and 33 both round up to 48,
    // so the later request gets the freed block, while 64 does not.
    const std::size_t inUse = SceneMemory::BlocksInUse();
    void* first = SceneMemory::Allocate(40);  // the 48-byte class
    EXPECT_EQ(SceneMemory::BlocksInUse(), inUse + 1);
    SceneMemory::Deallocate(first, 40);
    EXPECT_EQ(SceneMemory::BlocksInUse(), inUse);

    void* other = SceneMemory::Allocate(64);  // another class: not the freed block
    EXPECT_NE(other, first);
    void* again = SceneMemory::Allocate(33);  // the same class: the block freed last
    EXPECT_EQ(again, first);
    SceneMemory::Deallocate(again, 33);
    SceneMemory::Deallocate(other, 64);
    EXPECT_EQ(SceneMemory::BlocksInUse(), inUse);

    // Past the largest class nothing is kept or counted.
    void* large = SceneMemory::Allocate(SceneMemory::kLargest + 1);
    EXPECT_EQ(SceneMemory::BlocksInUse(), inUse);
    SceneMemory::Deallocate(large, SceneMemory::kLargest + 1);
}

TEST(SceneMemoryTest, AReserveTakesItsChunksAtOnceAndTheBlocksAfterItTakeNone) {
    if (!SceneMemory::Recycling()) {
        GTEST_SKIP() << "scene memory goes to the heap in this build (AddressSanitizer)";
    }
    SceneMemory::Reserve(3 * SceneMemory::kChunkBytes);
    const std::size_t chunks = SceneMemory::ChunkCount();
    std::vector<void*> blocks;
    // Uses two of the three reserved chunks, in blocks of 512 bytes. The count was read after the
    // reserve, so a chunk taken here would change it.
    for (std::size_t cut = 0; cut + 512 <= 2 * SceneMemory::kChunkBytes; cut += 512) {
        blocks.push_back(SceneMemory::Allocate(512));
    }
    EXPECT_EQ(SceneMemory::ChunkCount(), chunks);
    for (void* block : blocks) {
        SceneMemory::Deallocate(block, 512);
    }
}

TEST(InlineFunctionTest, KeepsSmallAndLargeCallablesCallsThemAndDestroysEachOnce) {
    auto life = std::make_shared<int>(0);
    {
        // Small enough to sit inside, and too large for it.
        std::array<char, InlineFunction<int(int)>::kCapacity * 2> padding{};
        InlineFunction<int(int)> small = [life](int x) { return x + ++*life; };
        InlineFunction<int(int)> large = [life, padding](int x) { return x * 2 + padding[0]; };
        // The local pointer and one capture in each wrapper make three owners, and a move adds
        // none.
        EXPECT_EQ(life.use_count(), 3);
        EXPECT_EQ(small(1), 2);
        EXPECT_EQ(large(5), 10);

        InlineFunction<int(int)> movedSmall = std::move(small);
        InlineFunction<int(int)> movedLarge;
        movedLarge = std::move(large);
        EXPECT_FALSE(small);  // NOLINT(bugprone-use-after-move): moved-from is empty
        EXPECT_FALSE(large);  // NOLINT(bugprone-use-after-move)
        EXPECT_EQ(life.use_count(), 3);
        // *life goes from 1 to 2 here, so the result is 1 + 2 = 3: the moved callable still
        // reaches the same counter.
        EXPECT_EQ(movedSmall(1), 3);
        EXPECT_EQ(movedLarge(2), 4);
        // Clearing the wrapper destroys its callable at once, which leaves the local and the large
        // one as owners.
        movedSmall = nullptr;
        EXPECT_EQ(life.use_count(), 2);
    }
    EXPECT_EQ(life.use_count(), 1);
}

TEST(InlineFunctionTest, NullFunctionsMakeEmptyOnes) {
    void (*none)() = nullptr;
    const std::function<void()> emptyFunction;
    const std::function<void()> someFunction = [] {};
    // Wrapping a null pointer or an empty std::function as a callable would give a wrapper that
    // tests true with nothing to call, so these come out empty.
    EXPECT_FALSE(InlineFunction<void()>());
    EXPECT_FALSE(InlineFunction<void()>(nullptr));
    EXPECT_FALSE(InlineFunction<void()>(none));
    EXPECT_FALSE(InlineFunction<void()>(emptyFunction));
    EXPECT_TRUE(InlineFunction<void()>(someFunction));
    EXPECT_TRUE(InlineFunction<void()>([] {}));
}

}  // namespace
