// TweenSystem: the engine service that owns and advances every tween, sequence and delayed call.
//
// Reached through Engine::Service<TweenSystem>(); the factories of Tween and Sequence make it on
// first use. What it promises (Tween.h and Sequence.h tell what each tween does):
// - Tweens advance in the LateStep hook (stage 6 of the frame), in the order they were made:
//   game-time tweens by the frame's game time (scaled and capped as the engine does), real-time
//   ones by its real time, which ignores the time scale.
// - A tween made during a frame, even inside another tween's callback, first counts time in the
//   next frame's step. Time left over when a delay ends in the middle of a frame counts toward
//   the tween in that same step, so a delay of d followed by a duration of D ends after d + D.
// - Callbacks run on the main thread from this step; they may make, kill or query tweens,
//   including their own.
// - Targets are held through Ref: a destroyed target is never touched again.
// - When a scene is unloaded (or the engine ends) every tween and delayed call ends silently:
//   their callbacks may reach objects of the old scene.
// - Records live in a pool reused in place: a steady frame allocates nothing; making a tween
//   allocates only when the pool grows or its callbacks need the heap.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Engine.h"
#include "platform/InlineFunction.h"
#include "platform/MathTypes.h"
#include "platform/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace engine {

class Transform;

class TweenSystem : public EngineSystem {
public:
    // Room for more tweens than play runs at once (each merge or pick runs a few per item), made
    // with the service, so a busy moment in play takes no heap for its records.
    static constexpr std::size_t kRoom = 256;

    TweenSystem();
    void LateStep(float gameDt, float realDt) override;
    void SceneUnloading() override;

private:
    friend class Tween;
    friend class Sequence;

    enum class Kind : std::uint8_t {
        Move,
        LocalMove,
        LocalMoveAxis,
        Jump,
        LocalJump,
        Rotate,
        LocalRotate,
        Scale,
        Value,
        Call,
        Sequence,
    };
    enum class Placement : std::uint8_t { Append, Join, AppendInterval, PrependInterval };

    struct Slot {
        std::uint32_t index = 0;
        std::uint64_t id = 0;
    };
    struct Entry {
        Placement placement;
        Slot child;      // for Append and Join
        float interval;  // for the intervals
        double position;
    };
    struct Record {
        std::uint64_t id = 0;  // 0: a free record
        Slot parent;           // the sequence that drives it; id 0 for none
        std::uint64_t createdFrame = 0;
        Kind kind = Kind::Call;
        bool hasTarget = false;
        Ref<Transform> target;

        // The motion. Positions, scales and full-angle rotations lerp `from` to `to`.
        Vec3 from{0.0f};
        Vec3 to{0.0f};
        int axis = 0;
        float power = 0.0f;
        int jumps = 1;
        RotateMode mode = RotateMode::Shortest;
        Quat toRotation = kIdentityRotation;
        Quat fromRotation = kIdentityRotation;
        Vec3 turnAxis{0.0f, 1.0f, 0.0f};
        float turnAngle = 0.0f;  // radians, along the shortest arc
        InlineFunction<void(float)> setter;

        // Timing.
        float duration = 0.0f;
        float delay = 0.0f;
        int loops = 1;  // -1: forever
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::OutQuad;
        bool realTime = false;
        InlineFunction<void()> onComplete;
        InlineFunction<void()> onUpdate;

        bool advanced = false;  // has been stepped, on its own or by its sequence
        bool started = false;   // its delay is over and its start value read
        double waited = 0.0;    // of the delay
        double elapsed = 0.0;   // since the start, for a tween that runs on its own
        bool sampled = false;   // as a child: given a value since it started
        double lastElapsed = 0.0;

        // A sequence.
        std::vector<Entry> entries;
        bool laidOut = false;
        double length = 0.0;  // of one pass
        double head = 0.0;    // the playhead within the pass
        std::int64_t pass = 0;
    };

    static TweenSystem& Current();
    static std::uint64_t NextId();
    // The live record behind a handle, or nullptr (also when no engine exists).
    static Record* Lookup(std::uint32_t index, std::uint64_t id);

    Record* Find(std::uint32_t index, std::uint64_t id);
    Record* At(Slot slot) { return Find(slot.index, slot.id); }
    Slot Create(Kind kind, Transform* target, float duration);
    Record& Get(Slot slot) { return records_[slot.index]; }
    void Free(std::uint32_t index);
    void KillTarget(const Transform& target);
    bool Adopt(Slot sequence, Slot child, Placement placement);
    void AddInterval(Slot sequence, Placement placement, float seconds);

    void Advance(Slot slot, double dt);
    void Begin(Record& record);
    void LayOut(Record& sequence);
    double ChildLength(Record& child);
    void Sample(Slot slot, double elapsed);
    void Apply(Slot slot, float along, float hop);
    void PlaySequence(Slot slot, double elapsed);
    void MoveHead(Slot slot, double head);
    void ChildTo(Slot slot, double local, bool forward);
    bool HasLiveChild(const Record& sequence);
    bool IsOrphaned(const Record& sequence);
    void Notify(Slot slot, InlineFunction<void()> Record::*callback);
    void Compact();

    std::vector<Record> records_;
    std::vector<std::uint32_t> free_;
    std::vector<Slot> order_;  // tweens that run on their own, in the order they were made
    bool orderStale_ = false;  // a record was freed or adopted since the last Compact
    bool stepping_ = false;
};

}  // namespace engine
