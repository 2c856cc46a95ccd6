// SceneMemory: the engine's own memory for what a scene makes and unmakes while it plays — scene
// objects, components, the life tokens of their refs and their small lists — so that a frame that
// spawns an item from its template or destroys one takes its memory from blocks freed earlier
// instead of the heap.
//
// Only memory is recycled, never objects: every object is still constructed and destroyed exactly
// when it was, in the same order, so creation, wake-up and destruction steps and every Ref behave
// as with plain new and delete. A freed block goes to the free list of its size (multiples of 16
// bytes up to kLargest; larger requests go to the heap) and the next request of that size takes the
// block freed last. Fresh blocks are cut from chunks of kChunkBytes taken from the heap, at most
// kMaxChunks of them: the memory held is bounded by the largest number of blocks a scene ever had
// alive at once, and past the bound requests simply go to the heap. Reserve (run by every scene
// load) makes sure fresh room is at hand, so a scene that grows past its earlier peak while it
// plays still cuts its blocks without touching the heap.
//
// Built with AddressSanitizer, SceneMemory hands every request straight to the heap and back
// (Recycling() is false): the sanitizer then sees each object's own allocation and reports a use
// after its destruction as it would without the pool, which recycled blocks would hide.
//
// The game's thread only: the scene is made, played and unmade on one thread.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace engine {

class SceneMemory {
public:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kLargest = 8 * 1024;
    static constexpr std::size_t kChunkBytes = 64 * 1024;
    static constexpr std::size_t kMaxChunks = 256;  // 16 MiB at most
    // The fresh room a scene load makes sure of, once its objects are made.
    static constexpr std::size_t kReserveBytes = 2 * kChunkBytes;

    static void* Allocate(std::size_t size);
    static void Deallocate(void* block, std::size_t size) noexcept;
    // Makes sure `bytes` of fresh room are ready to be cut into blocks, taking whole chunks from
    // the heap now (within the bound) rather than in a later frame.
    static void Reserve(std::size_t bytes);

    // False when built with AddressSanitizer (every request goes to the heap).
    static bool Recycling();
    // Chunks taken from the heap so far, and blocks handed out and not yet given back.
    static std::size_t ChunkCount();
    static std::size_t BlocksInUse();
};

// A base that gives a class SceneMemory's blocks through its own operator new and delete. With a
// virtual destructor, a derived class's objects get blocks of their own size.
struct InSceneMemory {
    static void* operator new(std::size_t size) { return SceneMemory::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        SceneMemory::Deallocate(block, size);
    }
    // Over-aligned classes keep the heap's aligned blocks.
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    // Handed back unsized: not every compiler declares the sized aligned form by default.
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }
};

// An allocator for the standard containers and shared pointers kept in scene memory.
template <class T>
struct SceneAllocator {
    using value_type = T;
    SceneAllocator() = default;
    template <class U>
    SceneAllocator(const SceneAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(SceneMemory::Allocate(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept {
        SceneMemory::Deallocate(block, n * sizeof(T));
    }
    template <class U>
    friend bool operator==(const SceneAllocator&, const SceneAllocator<U>&) {
        return true;
    }
};

// A list in scene memory: a working list kept across scenes grows into the room a scene load
// reserved, never onto the heap mid-play.
template <class T>
using SceneVector = std::vector<T, SceneAllocator<T>>;

}  // namespace engine
