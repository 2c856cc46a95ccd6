#include "platform/SceneMemory.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

#if defined(__SANITIZE_ADDRESS__)
#define BELTBISTRO_SCENE_MEMORY_TO_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BELTBISTRO_SCENE_MEMORY_TO_HEAP 1
#endif
#endif

namespace engine {
namespace {

#ifdef BELTBISTRO_SCENE_MEMORY_TO_HEAP
constexpr bool kRecycles = false;
#else
constexpr bool kRecycles = true;
#endif

constexpr std::size_t kClasses = SceneMemory::kLargest / SceneMemory::kGrain;

struct FreeBlock {
    FreeBlock* next;
};

// Plain data, set up before any constructor runs and never torn down: blocks may be freed by
// objects destroyed at exit, after any destructor of ours would have run.
struct State {
    std::array<FreeBlock*, kClasses + 1> free{};               // by size class; 0 is unused
    std::array<std::byte*, SceneMemory::kMaxChunks> chunks{};  // sorted by address
    std::size_t chunkCount = 0;
    std::byte* fresh = nullptr;  // the uncut rest of the chunk being cut
    std::byte* freshEnd = nullptr;
    std::array<std::byte*, SceneMemory::kMaxChunks> spares{};  // reserved, wholly uncut chunks
    std::size_t spareCount = 0;
    std::size_t inUse = 0;
};
constinit State state;

constexpr std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 1 : (size + SceneMemory::kGrain - 1) / SceneMemory::kGrain;
}

bool InChunk(const void* block) {
    const auto* begin = state.chunks.begin();
    const auto* end = begin + state.chunkCount;
    // The last chunk starting at or before the block.
    const auto* after = std::upper_bound(begin, end, static_cast<const std::byte*>(block),
                                         std::less<const std::byte*>());
    if (after == begin) {
        return false;
    }
    const std::byte* chunk = *(after - 1);
    return std::less<const std::byte*>()(static_cast<const std::byte*>(block),
                                         chunk + SceneMemory::kChunkBytes);
}

// A chunk from the heap, noted among the chunks; nullptr past the bound.
std::byte* TakeChunk() {
    if (state.chunkCount == SceneMemory::kMaxChunks) {
        return nullptr;
    }
    auto* chunk = static_cast<std::byte*>(::operator new(SceneMemory::kChunkBytes));
    auto* begin = state.chunks.begin();
    auto* end = begin + state.chunkCount;
    auto* at = std::upper_bound(begin, end, chunk, std::less<std::byte*>());
    std::move_backward(at, end, end + 1);
    *at = chunk;
    ++state.chunkCount;
    return chunk;
}

// Starts cutting a reserved chunk, else one from the heap; the rest of the chunk before (less than
// the largest block) stays uncut.
bool NextChunk() {
    std::byte* chunk = state.spareCount > 0 ? state.spares[--state.spareCount] : TakeChunk();
    if (chunk == nullptr) {
        return false;
    }
    state.fresh = chunk;
    state.freshEnd = chunk + SceneMemory::kChunkBytes;
    return true;
}

std::size_t FreshRoom() {
    return static_cast<std::size_t>(state.freshEnd - state.fresh) +
           state.spareCount * SceneMemory::kChunkBytes;
}

}  // namespace

bool SceneMemory::Recycling() {
    return kRecycles;
}

void* SceneMemory::Allocate(std::size_t size) {
    if (kRecycles && size <= kLargest) {
        const std::size_t sizeClass = ClassOf(size);
        if (FreeBlock* block = state.free[sizeClass]) {
            state.free[sizeClass] = block->next;
            ++state.inUse;
            return block;
        }
        const std::size_t bytes = sizeClass * kGrain;
        if (static_cast<std::size_t>(state.freshEnd - state.fresh) >= bytes || NextChunk()) {
            std::byte* block = state.fresh;
            state.fresh += bytes;
            ++state.inUse;
            return block;
        }
    }
    return ::operator new(size);
}

void SceneMemory::Deallocate(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (kRecycles && size <= kLargest && InChunk(block)) {
        const std::size_t sizeClass = ClassOf(size);
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = state.free[sizeClass];
        state.free[sizeClass] = freed;
        --state.inUse;
        return;
    }
    ::operator delete(block);
}

void SceneMemory::Reserve(std::size_t bytes) {
    while (kRecycles && FreshRoom() < bytes) {
        std::byte* chunk = TakeChunk();
        if (chunk == nullptr) {
            return;
        }
        state.spares[state.spareCount++] = chunk;
    }
}

std::size_t SceneMemory::ChunkCount() {
    return state.chunkCount;
}

std::size_t SceneMemory::BlocksInUse() {
    return state.inUse;
}

}  // namespace engine
