/*
 * Checks how EventManager stores and calls handlers, which it keeps per event and per number of
 * values. Listeners register their methods, broadcasts make them write to one shared log, and the
 * tests compare that log to see who was called, in what order and with how many values. A
 * listener's action lets a test add, remove or broadcast while a call is running. The tables are
 * static and outlive a test, so each test removes what it registered and TearDown checks that
 * nothing is left.
 */
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EventManager.h"

namespace {

using Log = std::vector<std::string>;

// A behaviour's stand-in: its handlers write "<name>/<number of values>" to a shared log, keep the
// values they were given and then run an optional action (to add, remove or broadcast mid-call).
class Listener {
public:
    // The log is held by reference, so it must outlive the listener.
    Listener(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

    void OnEvent() { Record({}); }
    void OnValue(void* a) { Record({a}); }
    void OnTwo(void* a, void* b) { Record({a, b}); }
    void OnThree(void* a, void* b, void* c) { Record({a, b, c}); }
    void OnFour(void* a, void* b, void* c, void* d) { Record({a, b, c, d}); }
    // Bypasses Record, so it neither touches the kept values nor runs the action; its distinct
    // text shows when the wrong method was called.
    void OnOther() { log_.push_back(name_ + "/other"); }

    // Runs after the call has been logged, so anything it triggers appears later in the log.
    std::function<void()> action;
    std::vector<void*> values;

private:
    // The size is read before the vector is moved from, and the action comes last so that a nested
    // call logs after this one. A nested call to the same listener overwrites the values kept
    // here.
    void Record(std::vector<void*> given) {
        log_.push_back(name_ + "/" + std::to_string(given.size()));
        values = std::move(given);
        if (action) {
            action();
        }
    }

    std::string name_;
    Log& log_;
};

class EventManagerTest : public ::testing::Test {
protected:
    // Every test removes what it adds, so the static tables are empty again between tests.
    void TearDown() override {
        // OnPlaySoundVolume is the upper end of the check, so an event numbered after it would not
        // be covered until this bound is moved.
        for (int event = 0; event <= static_cast<int>(GameEvent::OnPlaySoundVolume); ++event) {
            // Handlers take from zero to four values, which gives five tables to check for each
            // event.
            for (int values = 0; values <= 4; ++values) {
                EXPECT_FALSE(EventManager::HasEntry(static_cast<GameEvent>(event), values))
                    << "event " << event << ", " << values << " values";
            }
        }
    }

    // Declared before the listeners because members are built in this order and each listener
    // binds a reference to it.
    Log log;
    Listener a{"a", log};
    Listener b{"b", log};
    Listener c{"c", log};
};

TEST_F(EventManagerTest, NothingRegisteredMeansNothingHappens) {
    int x = 0;
    EventManager::Broadcast(GameEvent::OnWin);
    EventManager::Broadcast(GameEvent::OnWin, &x);
    EventManager::Broadcast(GameEvent::OnWin, &x, &x);
    EventManager::Broadcast(GameEvent::OnWin, &x, &x, &x);
    EventManager::Broadcast(GameEvent::OnWin, &x, &x, &x, &x);
    // Removing from a table that has no entry must do nothing; TearDown also confirms that it did
    // not create one.
    EventManager::RemoveHandler(GameEvent::OnWin, &a, &Listener::OnEvent);
    EventManager::RemoveHandler(GameEvent::OnWin, &a, &Listener::OnValue);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventManagerTest, EachBroadcastReachesOnlyTheTableOfItsNumberOfValues) {
    // The signature of the method selects the table, so the same object and event end up in five
    // separate tables.
    EventManager::AddHandler(GameEvent::OnJoker, &a, &Listener::OnEvent);
    EventManager::AddHandler(GameEvent::OnJoker, &a, &Listener::OnValue);
    EventManager::AddHandler(GameEvent::OnJoker, &a, &Listener::OnTwo);
    EventManager::AddHandler(GameEvent::OnJoker, &a, &Listener::OnThree);
    EventManager::AddHandler(GameEvent::OnJoker, &a, &Listener::OnFour);

    std::array<int, 4> v{};
    // Four different addresses, so values passed on in the wrong order would not compare equal.
    const std::vector<void*> all = {&v[0], &v[1], &v[2], &v[3]};
    // The position in the array equals the number of values sent, which the loop below relies on.
    const std::array<std::function<void()>, 5> broadcasts = {
        [] { EventManager::Broadcast(GameEvent::OnJoker); },
        [&] { EventManager::Broadcast(GameEvent::OnJoker, all[0]); },
        [&] { EventManager::Broadcast(GameEvent::OnJoker, all[0], all[1]); },
        [&] { EventManager::Broadcast(GameEvent::OnJoker, all[0], all[1], all[2]); },
        [&] { EventManager::Broadcast(GameEvent::OnJoker, all[0], all[1], all[2], all[3]); },
    };
    for (std::size_t n = 0; n < broadcasts.size(); ++n) {
        log.clear();
        broadcasts[n]();
        EXPECT_EQ(log, Log{"a/" + std::to_string(n)});
        // For n = 2 the log must be a/2 and the kept values the first two addresses; for n = 0 the
        // handler must have stored an empty list.
        EXPECT_EQ(a.values, std::vector<void*>(all.begin(), all.begin() + n)) << n;
    }

    // Emptying one table leaves the others of the same event alone.
    EventManager::RemoveHandler(GameEvent::OnJoker, &a, &Listener::OnEvent);
    EXPECT_FALSE(EventManager::HasEntry(GameEvent::OnJoker, 0));
    EXPECT_TRUE(EventManager::HasEntry(GameEvent::OnJoker, 1));
    log.clear();
    // This one adds nothing to the log because its table is empty, so the one-value call is the
    // sole entry.
    EventManager::Broadcast(GameEvent::OnJoker);
    EventManager::Broadcast(GameEvent::OnJoker, all[0]);
    EXPECT_EQ(log, Log{"a/1"});

    EventManager::RemoveHandler(GameEvent::OnJoker, &a, &Listener::OnValue);
    EventManager::RemoveHandler(GameEvent::OnJoker, &a, &Listener::OnTwo);
    EventManager::RemoveHandler(GameEvent::OnJoker, &a, &Listener::OnThree);
    EventManager::RemoveHandler(GameEvent::OnJoker, &a, &Listener::OnFour);
}

TEST_F(EventManagerTest, HandlersAreCalledInRegistrationOrder) {
    // Registered as c, a, b so that call order cannot be mistaken for order by name or by address.
    EventManager::AddHandler(GameEvent::OnWin, &c, &Listener::OnEvent);
    EventManager::AddHandler(GameEvent::OnWin, &a, &Listener::OnEvent);
    EventManager::AddHandler(GameEvent::OnWin, &b, &Listener::OnEvent);
    // A handler of another event; its text must not show up when OnWin is broadcast.
    EventManager::AddHandler(GameEvent::OnLose, &b, &Listener::OnOther);

    EventManager::Broadcast(GameEvent::OnWin);
    EXPECT_EQ(log, (Log{"c/0", "a/0", "b/0"}));

    EventManager::RemoveHandler(GameEvent::OnWin, &c, &Listener::OnEvent);
    EventManager::RemoveHandler(GameEvent::OnWin, &a, &Listener::OnEvent);
    EventManager::RemoveHandler(GameEvent::OnWin, &b, &Listener::OnEvent);
    EventManager::RemoveHandler(GameEvent::OnLose, &b, &Listener::OnOther);
}

TEST_F(EventManagerTest, HandlerRegisteredTwiceIsCalledTwiceUntilOneRemoval) {
    EventManager::AddHandler(GameEvent::OnWin, &a, &Listener::OnEvent);
    EventManager::AddHandler(GameEvent::OnWin, &a, &Listener::OnEvent);
    EventManager::Broadcast(GameEvent::OnWin);
    EXPECT_EQ(log, (Log{"a/0", "a/0"}));

    // Takes out one of the two registrations, so adds and removals have to be paired one for one.
    EventManager::RemoveHandler(GameEvent::OnWin, &a, &Listener::OnEvent);
    log.clear();
    EventManager::Broadcast(GameEvent::OnWin);
    EXPECT_EQ(log, Log{"a/0"});

    EventManager::RemoveHandler(GameEvent::OnWin, &a, &Listener::OnEvent);
}

TEST_F(EventManagerTest, RemovalTakesOutTheLastOccurrence) {
    EventManager::AddHandler(GameEvent::OnWin, &a, &Listener::OnEvent);
    EventManager::AddHandler(GameEvent::OnWin, &b, &Listener::OnEvent);
    EventManager::AddHandler(GameEvent::OnWin, &a, &Listener::OnEvent);

    // From a, b, a this leaves a, b. Taking out the first occurrence would leave b, a and change
    // the call order.
    EventManager::RemoveHandler(GameEvent::OnWin, &a, &Listener::OnEvent);
    EventManager::Broadcast(GameEvent::OnWin);
    EXPECT_EQ(log, (Log{"a/0", "b/0"}));

    EventManager::RemoveHandler(GameEvent::OnWin, &a, &Listener::OnEvent);
    EventManager::RemoveHandler(GameEvent::OnWin, &b, &Listener::OnEvent);
}

TEST_F(EventManagerTest, LastRemovalDropsTheEntryAndAnAddMakesItAfresh) {
    EventManager::AddHandler(GameEvent::OnLose, &a, &Listener::OnEvent);
    EventManager::RemoveHandler(GameEvent::OnLose, &b, &Listener::OnEvent);  // not registered
    // Removing a handler that was not in the list must not drop the entry that still holds another
    // one.
    EXPECT_TRUE(EventManager::HasEntry(GameEvent::OnLose, 0));

    EventManager::RemoveHandler(GameEvent::OnLose, &a, &Listener::OnEvent);
    EXPECT_FALSE(EventManager::HasEntry(GameEvent::OnLose, 0));
    EventManager::Broadcast(GameEvent::OnLose);
    EXPECT_TRUE(log.empty());

    // The dropped entry must not block the event: a later add creates it again, and the earlier
    // handler does not come back with it.
    EventManager::AddHandler(GameEvent::OnLose, &b, &Listener::OnEvent);
    EXPECT_TRUE(EventManager::HasEntry(GameEvent::OnLose, 0));
    EventManager::Broadcast(GameEvent::OnLose);
    EXPECT_EQ(log, Log{"b/0"});

    EventManager::RemoveHandler(GameEvent::OnLose, &b, &Listener::OnEvent);
}

TEST_F(EventManagerTest, HandlerMadeAfreshRemovesTheRegisteredOne) {
    // Handlers compare by object and method, not by identity, so a caller need not keep the one it
    // registered in order to remove it.
    EventManager::AddHandler(GameEvent::OnSetSlotBaggage,
                             EventManager::Handler1(&a, &Listener::OnValue));

    // Same object with another method, or same method on another object: not the registered one.
    EventManager::RemoveHandler(GameEvent::OnSetSlotBaggage, &b, &Listener::OnValue);
    // OnEvent takes no values, so this removal is aimed at the zero-value table and the one-value
    // entry stays.
    EventManager::RemoveHandler(GameEvent::OnSetSlotBaggage, &a, &Listener::OnEvent);
    EXPECT_TRUE(EventManager::HasEntry(GameEvent::OnSetSlotBaggage, 1));

    EventManager::RemoveHandler(GameEvent::OnSetSlotBaggage,
                                EventManager::Handler1(&a, &Listener::OnValue));
    EXPECT_FALSE(EventManager::HasEntry(GameEvent::OnSetSlotBaggage, 1));
}

TEST_F(EventManagerTest, HandlerAddedDuringABroadcastWaitsForTheNextOne) {
    bool added = false;
    a.action = [&] {
        // Without the flag the second broadcast would register b again, and the single removal at
        // the end would leave one behind for TearDown to find.
        if (!added) {
            added = true;
            EventManager::AddHandler(GameEvent::OnJoker, &b, &Listener::OnEvent);
        }
    };
    EventManager::AddHandler(GameEvent::OnJoker, &a, &Listener::OnEvent);

    EventManager::Broadcast(GameEvent::OnJoker);
    // The running broadcast calls the list as it stood when it began, so b is not reached yet.
    EXPECT_EQ(log, Log{"a/0"});
    log.clear();
    EventManager::Broadcast(GameEvent::OnJoker);
    EXPECT_EQ(log, (Log{"a/0", "b/0"}));

    EventManager::RemoveHandler(GameEvent::OnJoker, &a, &Listener::OnEvent);
    EventManager::RemoveHandler(GameEvent::OnJoker, &b, &Listener::OnEvent);
}

TEST_F(EventManagerTest, HandlerRemovedDuringABroadcastIsStillCalledByIt) {
    // a takes out b, which comes later, and itself: the entry goes while its list is being called.
    a.action = [this] {
        EventManager::RemoveHandler(GameEvent::OnJoker, &b, &Listener::OnEvent);
        EventManager::RemoveHandler(GameEvent::OnJoker, &a, &Listener::OnEvent);
    };
    EventManager::AddHandler(GameEvent::OnJoker, &a, &Listener::OnEvent);
    EventManager::AddHandler(GameEvent::OnJoker, &b, &Listener::OnEvent);

    EventManager::Broadcast(GameEvent::OnJoker);
    // b is called although a has already removed it. A handler's object therefore has to stay
    // usable until the running broadcast ends, even after its removal.
    EXPECT_EQ(log, (Log{"a/0", "b/0"}));
    // Both removals took effect at once in the table, which is why this test needs none at its
    // end.
    EXPECT_FALSE(EventManager::HasEntry(GameEvent::OnJoker, 0));
    log.clear();
    EventManager::Broadcast(GameEvent::OnJoker);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventManagerTest, NestedBroadcastCompletesInsideItsHandler) {
    int item = 0;
    bool nested = false;
    a.action = [&] {
        // The inner OnWin calls a again, so without this flag the broadcasts would nest without
        // end.
        if (!nested) {
            nested = true;
            EventManager::Broadcast(GameEvent::OnWin);
            EventManager::Broadcast(GameEvent::OnSetSlotBaggage, &item);
        }
        log.push_back("a done");
    };
    EventManager::AddHandler(GameEvent::OnWin, &a, &Listener::OnEvent);
    EventManager::AddHandler(GameEvent::OnWin, &b, &Listener::OnEvent);
    EventManager::AddHandler(GameEvent::OnSetSlotBaggage, &c, &Listener::OnValue);

    EventManager::Broadcast(GameEvent::OnWin);
    // The outer call logs a/0, then the inner OnWin runs to its end with a/0, a done, b/0, then
    // c/1 follows. Only after that does the outer handler finish with a done, and the outer
    // broadcast goes on to b/0.
    EXPECT_EQ(log, (Log{"a/0", "a/0", "a done", "b/0", "c/1", "a done", "b/0"}));
    EXPECT_EQ(c.values, std::vector<void*>{&item});

    EventManager::RemoveHandler(GameEvent::OnWin, &a, &Listener::OnEvent);
    EventManager::RemoveHandler(GameEvent::OnWin, &b, &Listener::OnEvent);
    EventManager::RemoveHandler(GameEvent::OnSetSlotBaggage, &c, &Listener::OnValue);
}

}  // namespace
