/*
 * Keeps every tween as a record in a reusable slot and steps them in the order they were made.
 * LateStep calls Advance on the tweens no sequence owns; Advance uses up the delay, has Begin read
 * the start values, then hands the elapsed time to Sample and Apply. For a sequence it goes to
 * PlaySequence, MoveHead and ChildTo, which lead back to the same sampling for each child.
 * Callbacks may make or kill tweens, so records are looked up again by slot, index and id
 * together, after anything that can run one.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/Transform.h"

namespace engine {
namespace {

// `t` is not clamped: the Back easings leave [0, 1] and Incremental passes go above 1, and both
// must carry on along the line.
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}

// Height of the hops at the fraction `hop` of a jump: `jumps` parabolas, each 1 at its top.
float HopHeight(float hop, int jumps) {
    // Outside the open range the height is exactly 0, so a jump ends on its line without rounding
    // error, and an easing that overshoots adds no extra hop.
    if (!(hop > 0.0f) || hop >= 1.0f) {
        return 0.0f;
    }
    // The whole part of x counts finished hops, the rest is the place in the current one: 3 jumps
    // at hop 0.5 give x = 1.5, h = 0.5 and a height of 1.
    const float x = hop * static_cast<float>(jumps);
    const float h = x - std::floor(x);
    return 4.0f * h * (1.0f - h);
}

struct PassPoint {
    std::int64_t pass;
    float fraction;  // of the pass, not yet eased
};

// Where `elapsed` seconds fall among passes of `length` seconds; `loops` -1 is forever.
PassPoint PassAt(double length, int loops, double elapsed) {
    // Without a length there is nothing to divide by; the end of pass 0 puts the tween on its end
    // value whatever its loops.
    if (!(length > 0.0)) {
        return {0, 1.0f};
    }
    if (loops == 1) {
        // The one pass: what follows gives pass 0, and this fraction (an infinite length too).
        const double within = (elapsed - 0.0 * length) / length;
        return {0, static_cast<float>(std::clamp(within, 0.0, 1.0))};
    }
    auto pass = static_cast<std::int64_t>(std::floor(elapsed / length));
    // The very end of the last pass floors to one pass too many. With length 2, 3 loops and 6
    // seconds elapsed, pass 3 is pulled back to 2, and the fraction becomes (6 - 4) / 2 = 1
    // instead of 0.
    if (loops > 0 && pass >= loops) {
        pass = loops - 1;
    }
    pass = std::max<std::int64_t>(pass, 0);
    const double within = (elapsed - static_cast<double>(pass) * length) / length;
    return {pass, static_cast<float>(std::clamp(within, 0.0, 1.0))};
}

bool IsOddPass(std::int64_t pass) {
    return pass % 2 != 0;
}

// The length test comes first, so an endless tween of no length has total 0 and completes. Any
// other endless tween gets infinity, which its elapsed time does not reach.
double TotalLength(double passLength, int loops) {
    if (!(passLength > 0.0)) {
        return 0.0;
    }
    if (loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return passLength * static_cast<double>(loops);
}

}  // namespace

TweenSystem::TweenSystem() {
    // Room taken up front spares early growth, but a larger number of tweens still moves the
    // records.
    records_.reserve(kRoom);
    free_.reserve(kRoom);
    order_.reserve(kRoom);
}

TweenSystem& TweenSystem::Current() {
    return Engine::Current().Service<TweenSystem>();
}

std::uint64_t TweenSystem::NextId() {
    // Never reused, not even by the next engine, so an old handle never reaches a new tween.
    static std::uint64_t next = 0;
    // The first id is 1, which leaves 0 to mark an empty handle or a free slot.
    return ++next;
}

TweenSystem::Record* TweenSystem::Lookup(std::uint32_t index, std::uint64_t id) {
    if (id == 0 || !Engine::HasCurrent()) {
        return nullptr;
    }
    return Current().Find(index, id);
}

TweenSystem::Record* TweenSystem::Find(std::uint32_t index, std::uint64_t id) {
    // A slot in use again carries a new id, so a handle to its former tween fails here instead of
    // reaching the new one.
    if (id == 0 || index >= records_.size() || records_[index].id != id) {
        return nullptr;
    }
    return &records_[index];
}

TweenSystem::Slot TweenSystem::Create(Kind kind, Transform* target, float duration) {
    std::uint32_t index = 0;
    if (!free_.empty()) {
        // Free has already reset this record, so only the fields below need a value.
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& record = records_[index];
    record.id = NextId();
    record.kind = kind;
    // LateStep compares this with its own frame to hold a new tween back until the next one.
    record.createdFrame = Engine::Current().FrameCount();
    if (target != nullptr) {
        record.hasTarget = true;
        record.target = Ref<Transform>(target);
    }
    record.duration = duration > 0.0f ? duration : 0.0f;
    const Slot slot{index, record.id};
    // The list order is also the step order: of two tweens writing the same value, the one made
    // later writes last and wins.
    order_.push_back(slot);
    return slot;
}

// Ends a tween without callbacks, along with the children a sequence still has, and gives the
// slots back. A slot already free is ignored, so callers may sweep over all of them.
void TweenSystem::Free(std::uint32_t index) {
    if (index >= records_.size() || records_[index].id == 0) {
        return;
    }
    Record& record = records_[index];
    record.id = 0;
    orderStale_ = true;
    for (const Entry& entry : record.entries) {
        // A child killed earlier may have left its slot to an unrelated tween; the lookup by id
        // keeps that one alive.
        if (entry.child.id != 0 && At(entry.child) != nullptr) {
            Free(entry.child.index);
        }
    }
    // Keeps the entry list's storage for the next sequence made in this record.
    std::vector<Entry> entries = std::move(records_[index].entries);
    entries.clear();
    records_[index] = Record{};
    records_[index].entries = std::move(entries);
    free_.push_back(index);
}

void TweenSystem::KillTarget(const Transform& target) {
    for (std::uint32_t i = 0; i < records_.size(); ++i) {
        const Record& record = records_[i];
        // Children are records like the rest and are found here too. The entry of a freed child
        // stays in its sequence, where MoveHead passes over it.
        if (record.id != 0 && record.hasTarget && record.target.Get() == &target) {
            Free(i);
        }
    }
    // During a step LateStep is walking the order list by index, and erasing from it would make it
    // skip tweens. The step compacts when it is done.
    if (!stepping_) {
        Compact();
    }
}

// Hands a tween over to a sequence, or returns false and changes nothing. Both must be alive and
// not yet stepped: the sequence fixes its layout at its start, and the child must not have made
// progress on its own.
bool TweenSystem::Adopt(Slot sequence, Slot child, Placement placement) {
    Record* host = At(sequence);
    Record* guest = At(child);
    if (host == nullptr || guest == nullptr || host == guest || host->kind != Kind::Sequence ||
        host->advanced || guest->advanced || guest->parent.id != 0) {
        return false;
    }
    // A sequence cannot end up inside itself.
    for (Record* above = At(host->parent); above != nullptr; above = At(above->parent)) {
        // If A already holds B, appending A to B meets A here. Otherwise both would have a parent
        // and LateStep would step neither.
        if (above == guest) {
            return false;
        }
    }
    guest->parent = sequence;
    // The child is still in the order list; LateStep skips it by its parent until Compact takes it
    // out.
    orderStale_ = true;
    // The position is worked out by LayOut, when the child's settings are final.
    host->entries.push_back({placement, child, 0.0f, 0.0});
    return true;
}

void TweenSystem::AddInterval(Slot sequence, Placement placement, float seconds) {
    Record* host = At(sequence);
    if (host == nullptr || host->kind != Kind::Sequence || host->advanced) {
        return;
    }
    // The empty slot marks the entry as a pause, which takes up time in LayOut and is skipped when
    // children are driven.
    host->entries.push_back({placement, Slot{}, seconds > 0.0f ? seconds : 0.0f, 0.0});
}

// ---------------------------------------------------------------------------------------------
// The step

void TweenSystem::LateStep(float gameDt, float realDt) {
    const std::uint64_t frame = Engine::Current().FrameCount();
    stepping_ = true;
    // By index: callbacks may make tweens, which join the end of the list and wait a frame.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        // A copy, since a callback inside Advance can add to the list and move its storage.
        const Slot slot = order_[i];
        const Record* record = At(slot);
        if (record == nullptr || record->parent.id != 0 || record->createdFrame == frame) {
            continue;
        }
        Advance(slot, static_cast<double>(record->realTime ? realDt : gameDt));
    }
    stepping_ = false;
    Compact();
}

void TweenSystem::SceneUnloading() {
    for (std::uint32_t i = 0; i < records_.size(); ++i) {
        // Freeing a sequence also frees children at later indices; reaching those again does
        // nothing.
        Free(i);
    }
    if (!stepping_) {
        Compact();
    }
}

void TweenSystem::Compact() {
    if (!orderStale_) {
        return;
    }
    orderStale_ = false;
    // The remaining slots keep their order, which decides who writes last.
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [this](const Slot& slot) {
                                    const Record* record = At(slot);
                                    return record == nullptr || record->parent.id != 0;
                                }),
                 order_.end());
}

// Moves one tween that no sequence owns forward by `dt`. The slot must be alive, as LateStep has
// checked.
void TweenSystem::Advance(Slot slot, double dt) {
    Record* record = At(slot);
    if (record->hasTarget && !record->target) {
        Free(slot.index);
        return;
    }
    // Set even while the delay is running: from here on, Adopt and AddInterval refuse changes.
    record->advanced = true;
    if (!record->started) {
        const double delay = static_cast<double>(record->delay);
        if (record->waited + dt < delay) {
            record->waited += dt;
            return;
        }
        // Only what is left of the step after the delay is played: delay 0.5, waited 0.4 and a
        // step of 0.25 leave 0.15.
        dt = record->waited + dt - delay;
        record->waited = delay;
        Begin(*record);
    }
    const double passLength =
        record->kind == Kind::Sequence ? record->length : static_cast<double>(record->duration);
    const double total = TotalLength(passLength, record->loops);
    // A step past the end is cut to the total, so the last sample falls exactly on the end.
    record->elapsed = std::min(record->elapsed + dt, total);
    const bool done = record->elapsed >= total;
    const Kind kind = record->kind;
    if (kind == Kind::Sequence) {
        PlaySequence(slot, record->elapsed);
    } else {
        Sample(slot, record->elapsed);
    }
    // A setter or a child's callback may have killed this tween or moved the records, so the
    // earlier pointer is not used again.
    record = At(slot);
    if (record == nullptr) {
        return;
    }
    if (kind == Kind::Sequence && IsOrphaned(*record)) {
        Free(slot.index);
        return;
    }
    if (record->onUpdate) {
        Notify(slot, &Record::onUpdate);
        record = At(slot);
    }
    if (record == nullptr || !done) {
        return;
    }
    // Ended before its completion runs, so the completion may start a tween on the same target.
    InlineFunction<void()> complete = std::move(record->onComplete);
    // The callback now sits in the local variable, so resetting the record does not destroy it
    // before it runs.
    Free(slot.index);
    if (complete) {
        complete();
    }
}

// Reads the start state once, when the delay is over. Kinds with a target need it alive; Advance
// and ChildTo both check that first.
void TweenSystem::Begin(Record& record) {
    record.started = true;
    Transform* target = record.target.Get();
    switch (record.kind) {
        case Kind::Move:
        case Kind::Jump:
            record.from = target->Position();
            break;
        case Kind::LocalMove:
        case Kind::LocalMoveAxis:
        case Kind::LocalJump:
            record.from = target->LocalPosition();
            break;
        case Kind::Rotate:
        case Kind::LocalRotate: {
            const bool world = record.kind == Kind::Rotate;
            if (record.mode == RotateMode::FullAngle) {
                record.from = world ? target->EulerAngles() : target->LocalEulerAngles();
                break;
            }
            record.fromRotation = world ? target->Rotation() : target->LocalRotation();
            // The rotation that, multiplied onto the start from the left, gives the target. Apply
            // multiplies in the same order.
            Quat turn = record.toRotation * glm::inverse(record.fromRotation);
            // A turn of 270 degrees has w = cos(135) = -0.71; negated, it is 90 degrees about the
            // opposite axis.
            if (turn.w < 0.0f) {
                turn = -turn;  // the other sign of the same rotation goes the long way round
            }
            // Rounding can push w slightly above 1; the max here and the min below keep the root
            // and the arc cosine from giving NaN.
            const float halfSine = std::sqrt(std::max(0.0f, 1.0f - turn.w * turn.w));
            record.turnAngle = 2.0f * std::acos(std::min(turn.w, 1.0f));
            // With almost no turn the division would blow up. Any unit axis serves then, as the
            // angle is practically 0.
            record.turnAxis =
                halfSine > 1e-6f ? Vec3(turn.x, turn.y, turn.z) / halfSine : Vec3(0, 1, 0);
            break;
        }
        case Kind::Scale:
            record.from = target->LocalScale();
            break;
        case Kind::Sequence:
            // A nested sequence was laid out already, when its parent asked for its length.
            if (!record.laidOut) {
                LayOut(record);
            }
            break;
        case Kind::Value:
        case Kind::Call:
            break;
    }
}

// Places the entries in the order of the building calls. Append A (1 s), Append B (2 s), Join C (3
// s) and a pause of 0.5 s give A at 0, B and C at 1, the pause at 4 and a length of 4.5.
void TweenSystem::LayOut(Record& sequence) {
    sequence.laidOut = true;
    double end = 0.0;
    double last = 0.0;  // where the last appended or joined tween begins
    for (std::size_t i = 0; i < sequence.entries.size(); ++i) {
        Entry& entry = sequence.entries[i];
        // A child killed before the start keeps its entry but takes no time.
        Record* child = entry.child.id != 0 ? At(entry.child) : nullptr;
        const double length = child != nullptr ? ChildLength(*child) : 0.0;
        const double interval = static_cast<double>(entry.interval);
        switch (entry.placement) {
            case Placement::Append:
                entry.position = end;
                last = end;
                end += length;
                break;
            case Placement::Join:
                entry.position = last;
                // A joined tween shorter than what is already there does not pull the end back.
                end = std::max(end, last + length);
                break;
            case Placement::AppendInterval:
                entry.position = end;
                end += interval;
                break;
            case Placement::PrependInterval:
                // Shifts only entries placed so far; later ones follow from `end` and `last`,
                // which move by the same amount.
                for (std::size_t j = 0; j < i; ++j) {
                    sequence.entries[j].position += interval;
                }
                entry.position = 0.0;
                last += interval;
                end += interval;
                break;
        }
    }
    sequence.length = end;
}

// Time a child takes up: delay 0.5, duration 1 and 3 loops make 3.5.
double TweenSystem::ChildLength(Record& child) {
    // Written back to the record, because ChildTo multiplies by the loops and -1 would give a
    // negative length.
    if (child.loops < 0) {
        child.loops = 1;
    }
    if (child.kind == Kind::Sequence && !child.laidOut) {
        LayOut(child);
    }
    const double pass =
        child.kind == Kind::Sequence ? child.length : static_cast<double>(child.duration);
    return static_cast<double>(child.delay) + pass * static_cast<double>(child.loops);
}

void TweenSystem::Sample(Slot slot, double elapsed) {
    const Record& record = Get(slot);
    const PassPoint point = PassAt(static_cast<double>(record.duration), record.loops, elapsed);
    const bool backwards = record.loopType == LoopType::Yoyo && IsOddPass(point.pass);
    // A backwards pass feeds mirrored time to the easing and so retraces the path: InQuad at
    // fraction 0.25 gives 0.75 squared, 0.5625.
    const float hop = EaseAt(record.ease, backwards ? 1.0f - point.fraction : point.fraction);
    float along = hop;
    if (record.loopType == LoopType::Incremental) {
        // Halfway through pass 2 this is 2.5, so a move from 0 to 10 stands at 25. `hop` stays
        // within the pass.
        along += static_cast<float>(point.pass);
    }
    Apply(slot, along, hop);
}

void TweenSystem::Apply(Slot slot, float along, float hop) {
    Record& record = Get(slot);
    Transform* target = record.hasTarget ? record.target.Get() : nullptr;
    if (record.hasTarget && target == nullptr) {
        return;
    }
    switch (record.kind) {
        case Kind::Move:
            target->SetPosition(Lerp(record.from, record.to, along));
            break;
        case Kind::LocalMove:
            target->SetLocalPosition(Lerp(record.from, record.to, along));
            break;
        case Kind::LocalMoveAxis: {
            Vec3 position = target->LocalPosition();
            const int a = record.axis;
            position[a] = record.from[a] + (record.to[a] - record.from[a]) * along;
            target->SetLocalPosition(position);
            break;
        }
        case Kind::Jump:
        case Kind::LocalJump: {
            Vec3 position = Lerp(record.from, record.to, along);
            position.y += record.power * HopHeight(hop, record.jumps);
            if (record.kind == Kind::Jump) {
                target->SetPosition(position);
            } else {
                target->SetLocalPosition(position);
            }
            break;
        }
        case Kind::Rotate:
        case Kind::LocalRotate: {
            // Euler angles are interpolated as plain numbers; otherwise part of the stored turn is
            // laid over the start rotation, 45 degrees of a 90 degree turn at `along` 0.5.
            const Quat rotation = record.mode == RotateMode::FullAngle
                                      ? EulerToQuat(Lerp(record.from, record.to, along))
                                      : glm::angleAxis(record.turnAngle * along, record.turnAxis) *
                                            record.fromRotation;
            if (record.kind == Kind::Rotate) {
                target->SetRotation(glm::normalize(rotation));
            } else {
                target->SetLocalRotation(rotation);
            }
            break;
        }
        case Kind::Scale:
            target->SetLocalScale(Lerp(record.from, record.to, along));
            break;
        case Kind::Value: {
            const float value = record.from.x + (record.to.x - record.from.x) * along;
            // Moved out while it runs: the setter may make tweens (which can move the records)
            // or kill its own.
            InlineFunction<void(float)> setter = std::move(record.setter);
            if (setter) {
                setter(value);
            }
            // Put back only if the tween still lives and got no other setter meanwhile. `record`
            // may be stale by now.
            if (Record* again = At(slot); again != nullptr && !again->setter) {
                again->setter = std::move(setter);
            }
            break;
        }
        case Kind::Call:
        case Kind::Sequence:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Sequences

void TweenSystem::PlaySequence(Slot slot, double elapsed) {
    Record* record = At(slot);
    const double length = record->length;
    const PassPoint point = PassAt(length, record->loops, elapsed);
    const bool yoyo = record->loopType == LoopType::Yoyo;
    const bool backwards = yoyo && IsOddPass(point.pass);
    const float eased = EaseAt(record->ease, backwards ? 1.0f - point.fraction : point.fraction);
    // The easing works on the playhead, not on each child: in a 4 second timeline, OutQuad at
    // fraction 0.5 gives 0.75 and the head stands at 3.
    const double head = std::clamp(length * static_cast<double>(eased), 0.0, length);
    if (point.pass != record->pass) {
        // Finish the pass that was playing, then begin the new one where it begins.
        const bool wasBackwards = yoyo && IsOddPass(record->pass);
        // Stored before the moves, since their callbacks may invalidate `record`.
        record->pass = point.pass;
        // Running to the end of the old pass lets children the last step jumped over still start,
        // reach their end and complete. Whole passes skipped by a long step are not played.
        MoveHead(slot, wasBackwards ? 0.0 : length);
        // A yoyo pass begins where the previous one ended. Otherwise the playhead rewinds to 0;
        // being a backwards move, this completes no child.
        if (!yoyo && At(slot) != nullptr) {
            MoveHead(slot, 0.0);
        }
        if (At(slot) == nullptr) {
            return;
        }
    }
    MoveHead(slot, head);
}

void TweenSystem::MoveHead(Slot slot, double head) {
    Record* record = At(slot);
    // Standing still counts as forward, so a child lying exactly at the playhead can start.
    const bool forward = head >= record->head;
    record->head = head;
    // Stays valid through the loop: the sequence is marked advanced by now and takes no new
    // entries.
    const std::size_t count = record->entries.size();
    for (std::size_t k = 0; k < count; ++k) {
        record = At(slot);
        if (record == nullptr) {
            return;  // killed by a child's callback
        }
        // A copy: a callback may make tweens, which can move the records.
        const Entry entry = record->entries[forward ? k : count - 1 - k];
        if (entry.child.id != 0 && At(entry.child) != nullptr) {
            // The time may be negative or beyond the child's end; ChildTo clamps it.
            ChildTo(entry.child, head - entry.position, forward);
        }
    }
}

// Brings a child to `local` seconds after its place in the timeline, its delay included. Unlike
// Advance it sets an absolute time, so it can also go backwards.
void TweenSystem::ChildTo(Slot slot, double local, bool forward) {
    Record* record = At(slot);
    if (record->hasTarget && !record->target) {
        Free(slot.index);
        return;
    }
    const double pass =
        record->kind == Kind::Sequence ? record->length : static_cast<double>(record->duration);
    const double body = pass * static_cast<double>(record->loops);
    const double delay = static_cast<double>(record->delay);
    record->advanced = true;
    if (!record->started) {
        // Not before the playhead has truly reached it: the clamp below would pull a child
        // still ahead of the playhead onto its own start.
        if (!forward || local < delay) {
            return;
        }
        Begin(*record);
    }
    local = std::clamp(local, 0.0, delay + body);
    // With delay 0.5 and body 2, a local time of -1 gives 0 and one of 9 gives 2.
    const double elapsed = std::clamp(local - delay, 0.0, body);
    // A child resting at one of its ends is not written again, so it leaves the value to a child
    // now playing and does not repeat its OnUpdate.
    if (record->sampled && elapsed == record->lastElapsed) {
        return;
    }
    // Completion needs a crossing of the end, not just being there. `sampled` covers a child of no
    // length, whose elapsed time equals its body from the first sample.
    const bool completes =
        forward && elapsed >= body && (!record->sampled || record->lastElapsed < body);
    // Noted before sampling, after which the record may have moved or be gone.
    record->sampled = true;
    record->lastElapsed = elapsed;
    if (record->kind == Kind::Sequence) {
        PlaySequence(slot, elapsed);
    } else {
        Sample(slot, elapsed);
    }
    // Notify looks the slot up itself, so a child killed by its setter or OnUpdate gets no further
    // callback.
    Notify(slot, &Record::onUpdate);
    if (completes) {
        // The child is not freed here: the playhead may come back to it in a later pass.
        Notify(slot, &Record::onComplete);
    }
}

// A finished child still counts as live while its record exists. A nested sequence counts unless
// all its own children are gone.
bool TweenSystem::HasLiveChild(const Record& sequence) {
    for (const Entry& entry : sequence.entries) {
        const Record* child = entry.child.id != 0 ? At(entry.child) : nullptr;
        if (child != nullptr && (child->kind != Kind::Sequence || !IsOrphaned(*child))) {
            return true;
        }
    }
    return false;
}

bool TweenSystem::IsOrphaned(const Record& sequence) {
    // Entries keep the slot of a freed child, so this still tells a sequence that lost its
    // children from one made of pauses.
    const bool hadChildren = std::any_of(sequence.entries.begin(), sequence.entries.end(),
                                         [](const Entry& entry) { return entry.child.id != 0; });
    return hadChildren && !HasLiveChild(sequence);
}

void TweenSystem::Notify(Slot slot, InlineFunction<void()> Record::*callback) {
    Record* record = At(slot);
    if (record == nullptr || !(record->*callback)) {
        return;
    }
    // Moved out while it runs, as the setter is.
    InlineFunction<void()> run = std::move(record->*callback);
    run();
    // A callback that set a new one while running keeps the new one; if it killed the tween,
    // nothing is put back.
    if (Record* again = At(slot); again != nullptr && !(again->*callback)) {
        again->*callback = std::move(run);
    }
}

}  // namespace engine
