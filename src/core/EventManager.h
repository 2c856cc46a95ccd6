// EventManager: the static event bus through which behaviours without references to each other
// talk.
//
// A handler is an (object, member function) pair taking zero to four untyped values (void*). There
// is one table per number of values; a broadcast reaches only the handlers of its event in the
// table that matches its number of values, in registration order, and all of them before it
// returns.
//
// Promises:
// - A handler registered twice is called twice; RemoveHandler takes out its last occurrence only. A
//   handler made afresh for the same object and member function equals the registered one.
// - An event has an entry in a table only while its list is non-empty.
// - Add and remove never change a list in place: they store a new list. So a running broadcast
//   keeps calling the list it started with — handlers added meanwhile wait for the next broadcast,
//   handlers removed meanwhile are still called — and a handler may itself add, remove or
//   broadcast.
// - Broadcasting allocates nothing: one lookup, a shared-pointer copy, one call per handler.
//   Adding and removing allocate the new list.
// - The tables can be used from static initialisation on and are never destroyed, so code running
//   at any point of the program's life may use the bus. Nothing about a broadcast is remembered.
// - Removing from an event without an entry, or removing a handler that is not registered, does
//   nothing. Main thread only; no locks.
//
// Whoever registers a handler removes it before its object goes away: the bus cannot tell.
//
// The game's own events carry no value or one (OnSetSlotBaggage, the item); the tables for two to
// four values are part of the bus as the game's design gives it, and stay though nothing in the
// game broadcasts on them yet.
#pragma once

#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/GameEvent.h"
#include "platform/BoundMethod.h"
#include "platform/SceneMemory.h"

class EventManager {
public:
    using Handler = engine::BoundMethod<>;
    using Handler1 = engine::BoundMethod<void*>;
    using Handler2 = engine::BoundMethod<void*, void*>;
    using Handler3 = engine::BoundMethod<void*, void*, void*>;
    using Handler4 = engine::BoundMethod<void*, void*, void*, void*>;

    EventManager() = delete;

    static void AddHandler(GameEvent gameEvent, const Handler& handler);
    static void AddHandler(GameEvent gameEvent, const Handler1& handler);
    static void AddHandler(GameEvent gameEvent, const Handler2& handler);
    static void AddHandler(GameEvent gameEvent, const Handler3& handler);
    static void AddHandler(GameEvent gameEvent, const Handler4& handler);

    static void RemoveHandler(GameEvent gameEvent, const Handler& handler);
    static void RemoveHandler(GameEvent gameEvent, const Handler1& handler);
    static void RemoveHandler(GameEvent gameEvent, const Handler2& handler);
    static void RemoveHandler(GameEvent gameEvent, const Handler3& handler);
    static void RemoveHandler(GameEvent gameEvent, const Handler4& handler);

    static void Broadcast(GameEvent gameEvent);
    static void Broadcast(GameEvent gameEvent, void* value);
    static void Broadcast(GameEvent gameEvent, void* value1, void* value2);
    static void Broadcast(GameEvent gameEvent, void* value1, void* value2, void* value3);
    static void Broadcast(GameEvent gameEvent, void* value1, void* value2, void* value3,
                          void* value4);

    // Shorthands that build the handler: EventManager::AddHandler(GameEvent::OnWin, this,
    // &UIManager::OnWin). The object is taken as a pointer to the class that declares the member
    // function, so the same pair always builds the same handler whatever the caller's pointer type;
    // pair AddHandler and RemoveHandler through these (or build both handlers the same way).
    template <class C, class... Values>
    static void AddHandler(GameEvent gameEvent, std::type_identity_t<C>* object,
                           void (C::*method)(Values...)) {
        static_assert(TakesUntypedValues<Values...>, "a handler takes zero to four void*");
        AddHandler(gameEvent, engine::BoundMethod<Values...>(object, method));
    }

    template <class C, class... Values>
    static void RemoveHandler(GameEvent gameEvent, std::type_identity_t<C>* object,
                              void (C::*method)(Values...)) {
        static_assert(TakesUntypedValues<Values...>, "a handler takes zero to four void*");
        RemoveHandler(gameEvent, engine::BoundMethod<Values...>(object, method));
    }

    // For diagnostics and tests: whether the table of handlers taking valueCount values (0 to 4)
    // holds a handler for gameEvent. Any other valueCount has none. An event whose last handler
    // went keeps its empty list (one per event at most), so handlers added again, as each level's
    // scene does, take no heap.
    static bool HasEntry(GameEvent gameEvent, int valueCount);

private:
    template <class... Values>
    static constexpr bool TakesUntypedValues = sizeof...(Values) <= 4 &&
                                               (std::is_same_v<Values, void*> && ...);

    // A broadcast holds on to the list it started with: a list is changed in place only while no
    // broadcast holds it (then it keeps its capacity), and replaced by a changed copy otherwise.
    // Lists live in the engine's scene memory, so a copy made during a broadcast (a handler added
    // by a panel opening on the very event) takes no heap either.
    template <class H>
    using Handlers = std::vector<H, engine::SceneAllocator<H>>;
    template <class H>
    using HandlerList = std::shared_ptr<Handlers<H>>;
    template <class H>
    using Table = std::map<GameEvent, HandlerList<H>>;

    static Table<Handler>& eventTable();
    static Table<Handler1>& eventTableFloat();
    static Table<Handler2>& eventTableDouble();
    static Table<Handler3>& eventTableTriple();
    static Table<Handler4>& eventTableQuadra();
};
