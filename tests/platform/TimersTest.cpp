/*
 * Tests when timers and routines run, by stepping the engine with fixed frame lengths and counting
 * frames, calls and log entries. Game time is the capped real frame time multiplied by the time
 * scale; timers follow game time, while a routine's wait can follow either clock. At the usual
 * step of 1/60 s, scale 20 makes a frame a third of a second of game time, the basis of many
 * numbers below. The fixture holds a recorder for single-method checks and a spawner for two
 * timers at once, both living in the fixture's engine.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/Engine.h"
#include "platform/Routine.h"

namespace {

using engine::Clock;
using engine::Routine;

// Two timed methods on one behaviour, each noting the due time it stands for and the frame's
// span of game time, so a test sees both the order of the calls and the frame they land in.
class Spawner : public engine::Behaviour {
public:
    struct Call {
        char timer;
        double due;
        double frameStart;
        double frameEnd;
    };

    // Due times in calls count from zero, not from the moment of this call. They match a call's
    // frame times when this runs at game time zero, as in the catch-up test.
    void StartBoth(float firstA, float periodA, float firstB, float periodB) {
        a_ = {firstA, periodA, 0};
        b_ = {firstB, periodB, 0};
        InvokeRepeating(&Spawner::A, firstA, periodA);
        InvokeRepeating(&Spawner::B, firstB, periodB);
    }
    void A() { Note('a', a_); }
    void B() { Note('b', b_); }
    // Re-arms itself with no delay each time it runs.
    void Again() {
        ++again;
        // Armed from inside its own call, so it would repeat without end if a zero delay could
        // fire again in the same frame.
        Invoke(&Spawner::Again, 0.0f);
    }

    std::vector<Call> calls;
    int again = 0;

private:
    struct Grid {
        float first;
        float period;
        int count;
    };
    void Note(char timer, Grid& grid) {
        // Multiplying by the count instead of adding up periods keeps rounding errors from
        // growing: with first 0.05 and period 0.3 the third call, count 2, is due at 0.65.
        const double due = static_cast<double>(grid.first) +
                           static_cast<double>(grid.count++) * static_cast<double>(grid.period);
        // Game time has already moved on when timers fire, so it is the end of the frame and the
        // start is one delta earlier.
        const double now = engine::Time::GameTime();
        calls.push_back({timer, due, now - static_cast<double>(engine::Time::DeltaTime()), now});
    }

    Grid a_{};
    Grid b_{};
};

class TimersTest : public ::testing::Test {
protected:
    int CountOf(char timer) const {
        int count = 0;
        for (const Spawner::Call& call : spawner.calls) {
            count += call.timer == timer ? 1 : 0;
        }
        return count;
    }

    CallLog log;  // outlives the engine, whose teardown still logs
    engine::Engine engine;
    // Members are built in declaration order, and these two need the engine to exist. The engine
    // owns the objects, so a reference dangles once its object is destroyed.
    Recorder& recorder = AddRecorder(log, "R");
    Spawner& spawner = engine.CreateObject("Spawner").AddComponent<Spawner>();
};

// The game's first 20 s of game time run at scale 20: one real second at any frame rate a phone
// or a desktop shows. A stall counts as one short frame, whatever the scale.
TEST_F(TimersTest, AFramesRealTimeIsCappedBeforeTheScaleSoTheFastSecondLastsOneSecond) {
    // At 20 frames a second one frame is 0.05 s real and 1 s of game time, so 20 frames make up
    // the 20 s; at 240 it takes 240.
    for (const float rate : {20.0f, 30.0f, 60.0f, 144.0f, 240.0f}) {
        SCOPED_TRACE(testing::Message() << rate << " frames a second");
        engine.SetTimeScale(20.0f);
        const double realStart = engine.RealTime();
        const double gameStart = engine.GameTime();
        // The small margin keeps rounding from leaving the sum just under 20 and adding a frame.
        while (engine.GameTime() - gameStart < 20.0 - 1e-3) {
            engine.Step(1.0f / rate);
        }
        EXPECT_NEAR(engine.RealTime() - realStart, 1.0, 1e-3);
    }
    for (const float scale : {1.0f, 20.0f}) {
        SCOPED_TRACE(testing::Message() << "a stall at scale " << scale);
        engine.SetTimeScale(scale);
        const double realStart = engine.RealTime();
        const double gameStart = engine.GameTime();
        // Three seconds count as kMaxFrameRealTime on the real clock. Game time moves by that cap
        // times the scale, which fails if the cap is applied after scaling.
        engine.Step(3.0f);
        EXPECT_NEAR(engine.RealTime() - realStart, engine::Engine::kMaxFrameRealTime, 1e-6);
        EXPECT_NEAR(engine.GameTime() - gameStart, engine::Engine::kMaxFrameRealTime * scale, 1e-5);
        EXPECT_FLOAT_EQ(engine.RealDeltaTime(), engine::Engine::kMaxFrameRealTime);
    }
}

struct DelayCase {
    float timeScale;
    float delay;
    int frames;  // frames from the call to the frame it fires in; 0 for never
};

TEST_F(TimersTest, InvokeFiresOnceAfterItsDelayInGameTime) {
    // Delays avoid frame edges so rounding cannot shift a result: 0.505 s is 30.3 frames at scale
    // 1 and fires in the 31st, and 1.515 frames at scale 20, firing in the 2nd.
    const DelayCase cases[] = {
        {1.0f, 0.505f, 31},  // 0.505 s at 1/60 s a frame
        {2.0f, 0.505f, 16},  // twice as fast
        {0.5f, 0.255f, 31},  // half as fast
        {20.0f, 0.505f, 2},  // a third of a second a frame
        {0.0f, 0.1f, 0},     // game time stands still
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", delay " << c.delay);
        engine.SetTimeScale(c.timeScale);
        const std::uint64_t called = engine.FrameCount();
        std::vector<std::uint64_t> fired;
        recorder.onTick = [&] { fired.push_back(engine.FrameCount() - called); };
        recorder.Invoke(&Recorder::Tick, c.delay);
        StepFrames(engine, 120);
        if (c.frames == 0) {
            EXPECT_TRUE(fired.empty());
            // The timer is still waiting and its callback refers to locals of this pass, so it
            // must not outlive them.
            recorder.CancelInvoke();
        } else {
            EXPECT_EQ(fired, (std::vector<std::uint64_t>{static_cast<std::uint64_t>(c.frames)}));
        }
    }
}

TEST_F(TimersTest, InvokeRepeatingFiresFirstThenEveryPeriod) {
    std::vector<std::uint64_t> frames;
    recorder.onTick = [&] { frames.push_back(engine.FrameCount()); };
    recorder.InvokeRepeating(&Recorder::Tick, 0.255f, 0.5f);
    EXPECT_TRUE(recorder.IsInvoking(&Recorder::Tick));
    StepFrames(engine, 120);
    // Due at 0.255, 0.755, 1.255 and 1.755 s, or 15.3, 45.3, 75.3 and 105.3 frames, each rounded
    // up. The next, 2.255 s, lies past the 120 frames.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{16, 46, 76, 106}));
}

TEST_F(TimersTest, TimersThatFallBehindCatchUpInTimeOrder) {
    // At scale 20 a frame is a third of a second of game time: the 0.5 s timer fires in two of
    // every three frames, the 0.3 s one once or twice a frame, interleaved with it.
    engine.SetTimeScale(20.0f);
    spawner.StartBoth(0.5f, 0.5f, 0.05f, 0.3f);
    // One frame beyond 10 s, because the twentieth call is due exactly at 10.0 and rounding would
    // decide whether 30 frames reach it.
    StepFrames(engine, 31);  // 10.33 s of game time

    EXPECT_EQ(CountOf('a'), 20);  // 0.5, 1.0, ... 10.0
    EXPECT_EQ(CountOf('b'), 35);  // 0.05, 0.35, ... 10.25
    for (std::size_t i = 0; i < spawner.calls.size(); ++i) {
        const Spawner::Call& call = spawner.calls[i];
        SCOPED_TRACE(testing::Message() << "call " << i << " of timer " << call.timer);
        EXPECT_GT(call.due, call.frameStart - 1e-6) << "fired in a frame after its due time";
        EXPECT_LE(call.due, call.frameEnd + 1e-6) << "fired before its due time";
        // A strict comparison works because the two schedules never meet: in steps of 0.05 s one
        // lands on multiples of ten, the other on odd numbers.
        if (i > 0) {
            EXPECT_LT(spawner.calls[i - 1].due, call.due) << "out of time order";
        }
    }
}

TEST_F(TimersTest, APeriodShorterThanAFrameFiresEveryElapsedPeriodInThatFrame) {
    // 0.1 s at scale 20: frames end at 1/3, 2/3, 1 s and the due times 0.05, 0.15, ... fall
    // three, four, then three to a frame, ten to a game second.
    engine.SetTimeScale(20.0f);
    recorder.InvokeRepeating(&Recorder::Tick, 0.05f, 0.1f);
    std::vector<int> perFrame;
    for (int frame = 0; frame < 30; ++frame) {
        const int before = recorder.ticks;
        engine.Step(kFrame);
        perFrame.push_back(recorder.ticks - before);
    }
    std::vector<int> expected;
    for (int second = 0; second < 10; ++second) {
        expected.insert(expected.end(), {3, 4, 3});
    }
    EXPECT_EQ(perFrame, expected);
    EXPECT_EQ(recorder.ticks, 100);
}

TEST_F(TimersTest, ATimerThatRearmsItselfWithNoDelayRunsOncePerFrame) {
    spawner.Invoke(&Spawner::Again, 0.0f);
    StepFrames(engine, 3);
    EXPECT_EQ(spawner.again, 3);
}

TEST_F(TimersTest, TimersEndWithTheirObject) {
    engine.SetTimeScale(20.0f);
    Recorder& other = AddRecorder(log, "O");
    int doomedTicks = 0;
    recorder.onTick = [&] { ++doomedTicks; };
    recorder.InvokeRepeating(&Recorder::Tick, 0.05f, 0.1f);
    // This single call would come due after the object is gone, so it would show up as an extra
    // tick if its timer survived.
    recorder.Invoke(&Recorder::Tick, 5.0f);
    other.InvokeRepeating(&Recorder::Tick, 0.05f, 0.1f);
    StepFrames(engine, 3);
    ASSERT_EQ(doomedTicks, 10);

    engine.Destroy(recorder.Object());  // `recorder` is freed at the end of the next frame
    engine.Step(kFrame);
    EXPECT_EQ(doomedTicks, 13) << "timers run until the end of the frame of Destroy";
    const int otherTicks = other.ticks;
    StepFrames(engine, 30);
    EXPECT_EQ(doomedTicks, 13);
    EXPECT_EQ(other.ticks, otherTicks + 100) << "other objects' timers keep going";
}

TEST_F(TimersTest, CancelInvokeStopsOneMethodOrAll) {
    spawner.StartBoth(0.1f, 0.1f, 0.1f, 0.1f);
    recorder.InvokeRepeating(&Recorder::Tick, 0.1f, 0.1f);
    engine.SetTimeScale(20.0f);
    engine.Step(kFrame);
    // By 1/3 s the calls due at 0.1, 0.2 and 0.3 have run; the next frame adds 0.4, 0.5 and 0.6.
    ASSERT_EQ(CountOf('a'), 3);
    ASSERT_EQ(CountOf('b'), 3);

    spawner.CancelInvoke(&Spawner::A);
    EXPECT_FALSE(spawner.IsInvoking(&Spawner::A));
    EXPECT_TRUE(spawner.IsInvoking(&Spawner::B));
    engine.Step(kFrame);
    EXPECT_EQ(CountOf('a'), 3);
    EXPECT_EQ(CountOf('b'), 6);

    spawner.CancelInvoke();
    EXPECT_FALSE(spawner.IsInvoking(&Spawner::B));
    const int ticks = recorder.ticks;
    engine.Step(kFrame);
    EXPECT_EQ(CountOf('b'), 6);
    EXPECT_GT(recorder.ticks, ticks) << "another behaviour's timers are not cancelled";
}

struct WaitCase {
    Clock clock;
    float timeScale;
    float seconds;
    int frames;  // the frame the routine resumes in
};

TEST_F(TimersTest, RoutineWaitsFollowTheirClock) {
    const WaitCase cases[] = {
        {Clock::Real, 20.0f, 0.505f, 31},  // real time ignores the scale
        {Clock::Real, 1.0f, 0.505f, 31},  {Clock::Game, 20.0f, 0.505f, 2},
        {Clock::Game, 1.0f, 0.505f, 31},  {Clock::Game, 2.0f, 0.505f, 16},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.clock == Clock::Real ? "real" : "game") << " clock, "
                                        << "scale " << c.timeScale);
        engine.SetTimeScale(c.timeScale);
        const std::uint64_t started = engine.FrameCount();
        std::vector<std::uint64_t> resumed;
        bool leading = false;
        // The steps refer to locals of this pass; 60 frames let the slowest case, 31, finish
        // before they go.
        recorder.StartRoutine(
            Routine().Do([&] { leading = true; }).Wait(c.seconds, c.clock).Do([&] {
                resumed.push_back(engine.FrameCount() - started);
            }));
        EXPECT_TRUE(leading) << "steps before the first wait run at once";
        StepFrames(engine, 60);
        EXPECT_EQ(resumed, (std::vector<std::uint64_t>{static_cast<std::uint64_t>(c.frames)}));
    }
}

TEST_F(TimersTest, RoutineRunsItsStepsBetweenWaitsAndAZeroWaitTakesAFrame) {
    log.clear();
    recorder.StartRoutine(Routine()
                              .Do([&] { log.push_back("a"); })
                              .Do([&] { log.push_back("b"); })
                              .Wait(0.0f)
                              .Do([&] { log.push_back("c"); })
                              .Wait(0.0f, Clock::Real)
                              .Do([&] { log.push_back("d"); })
                              .Do([&] { log.push_back("e"); }));
    EXPECT_EQ(log, (CallLog{"a", "b"}));
    log.clear();
    engine.Step(kFrame);
    EXPECT_EQ(log, (CallLog{"R.Start", "R.Update", "c"}));
    log.clear();
    StepFrames(engine, 2);
    EXPECT_EQ(log, (CallLog{"R.Update", "d", "e", "R.Update"}));
}

TEST_F(TimersTest, RoutinesEndWithTheirObjectOrWhenStopped) {
    Recorder& other = AddRecorder(log, "O");
    // Builds a routine that adds one per frame for 20 frames, more than this test steps, so a
    // counter that stops was stopped from outside. The steps refer to the caller's counter, which
    // must outlive them.
    auto counting = [](int& count) {
        Routine routine;
        for (int i = 0; i < 20; ++i) {
            routine.Wait(0.0f).Do([&count] { ++count; });
        }
        return routine;
    };
    int ofDoomed = 0;
    int stoppedOutside = 0;
    int stoppedInside = 0;
    int kept = 0;
    recorder.StartRoutine(counting(ofDoomed));
    const engine::RoutineId outside = other.StartRoutine(counting(stoppedOutside));
    engine::RoutineId inside = 0;
    // The leading wait matters: steps before a wait run inside StartRoutine, when inside would
    // still be 0. By the time StopRoutine reads it, the id has been assigned.
    inside = other.StartRoutine(Routine()
                                    .Wait(0.0f)
                                    .Do([&] { ++stoppedInside; })
                                    .Wait(0.0f)
                                    .Do([&] {
                                        ++stoppedInside;
                                        other.StopRoutine(inside);
                                    })
                                    .Do([&] { ++stoppedInside; }));
    other.StartRoutine(counting(kept));
    StepFrames(engine, 2);
    ASSERT_EQ(ofDoomed, 2);
    EXPECT_EQ(stoppedInside, 2) << "the steps after StopRoutine in the same run are skipped";

    engine.Destroy(recorder.Object());
    // A stopped routine ends at once and stays at 2, while the destroyed object's gets one more
    // frame, 3; kept goes on from 2 to 7.
    other.StopRoutine(outside);
    StepFrames(engine, 5);
    EXPECT_EQ(ofDoomed, 3) << "the frame of Destroy still runs it";
    EXPECT_EQ(stoppedOutside, 2);
    EXPECT_EQ(stoppedInside, 2);
    EXPECT_EQ(kept, 7);

    other.StopAllRoutines();
    StepFrames(engine, 2);
    EXPECT_EQ(kept, 7);
}

}  // namespace

namespace {

TEST_F(TimersTest, WhilePausedNoTimeNorWorkPassesAndEverythingGoesOnWhereItStood) {
    StepFrames(engine, 1);  // started
    // The second timer's 10 s lie beyond the frames that pass unpaused, so a call from it would
    // mean the pause let time through.
    spawner.StartBoth(0.5f, 0.5f, 10.0f, 10.0f);
    std::vector<double> resumedAt;
    recorder.StartRoutine(
        Routine().Wait(0.5f, Clock::Real).Do([&] { resumedAt.push_back(engine.RealTime()); }));
    StepFrames(engine, 15);  // a quarter of a second into every wait
    const double game = engine.GameTime();
    const double real = engine.RealTime();
    const int updates = recorder.updates;
    const int fixed = recorder.fixedUpdates;

    engine.SetPaused(true);
    StepFrames(engine, 600);
    EXPECT_EQ(engine.GameTime(), game);
    EXPECT_EQ(engine.RealTime(), real);
    EXPECT_EQ(engine::Time::DeltaTime(), 0.0f);
    EXPECT_EQ(recorder.updates, updates);
    EXPECT_EQ(recorder.fixedUpdates, fixed);
    EXPECT_TRUE(spawner.calls.empty());
    EXPECT_TRUE(resumedAt.empty());

    engine.SetPaused(false);
    // 25 frames are about 0.417 s: past the 0.25 s left on the first call and short of the 0.75 s
    // to the second.
    StepFrames(engine, 25);
    EXPECT_EQ(recorder.updates, updates + 25);
    ASSERT_EQ(CountOf('a'), 1) << "the first call comes 0.25 s after the pause, not at once";
    EXPECT_EQ(spawner.calls[0].due, 0.5);
    ASSERT_EQ(resumedAt.size(), 1u);
    EXPECT_NEAR(resumedAt[0] - real, 0.25, 1.0 / 60.0) << "the real-time wait kept its rest";
}

}  // namespace
