// Counts every heap allocation of this test program, to show that a steady physics step makes none.
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace {
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

using engine::Vec3;

class CountsStays : public engine::Behaviour {
public:
    int stays = 0;

protected:
    void OnTriggerStay(engine::Collider&) override { ++stays; }
};

TEST(PhysicsAllocation, ASteadyStepAllocatesNothing) {
    engine::Engine engine;
    MakeBox("floor", Vec3(0, -1, 0), Vec3(100, 1, 4));
    CountsStays* counter = nullptr;
    for (int i = 0; i < 20; ++i) {
        const float x = static_cast<float>(i) * 2.0f;
        MakeBox("piece", Vec3(x, 0, 0), Vec3(1, 0.2f, 1), true);
        engine::SceneObject& item = MakeSphere("item", Vec3(x, 0.3f + static_cast<float>(i), 0));
        item.AddComponent<engine::Body>().SetKinematic(i % 2 == 0);
        counter = &item.AddComponent<CountsStays>();
    }
    RunFrames(engine, 180);  // the falling items come to rest; working lists reach full size

    const long before = allocations;
    RunFrames(engine, 60);
    EXPECT_EQ(allocations - before, 0);
    EXPECT_GT(counter->stays, 0);
}

}  // namespace
