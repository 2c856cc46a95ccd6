/*
 * Keeps five handler tables, one for each number of values from zero to four; the overloads pick
 * the table from the handler's type or the number of values sent. Adding and removing edit a list
 * in place while the table is its sole owner. CallAll takes a second share of the list for as long
 * as it runs, and an add or remove made meanwhile stores a changed copy instead. That is why
 * handlers may add, remove or broadcast during a broadcast without disturbing the loop that called
 * them.
 */
#include "core/EventManager.h"

#include <cstddef>
#include <utility>

namespace {

// Built on first use and never destroyed, so neither the order of static initialisation nor that of
// destruction at exit can leave a caller with a table that is not there.
template <class TableType>
TableType& ImmortalTable() {
    // The static is only a reference, so no destructor runs at exit. Each handler type makes its
    // own instantiation, and so its own table.
    static TableType& table = *new TableType();
    return table;
}

template <class List>
std::shared_ptr<List> MakeList(List&& handlers) {
    return std::allocate_shared<List>(engine::SceneAllocator<List>(), std::move(handlers));
}

template <class TableType, class H>
void AddTo(TableType& table, GameEvent gameEvent, const H& handler) {
    auto entry = table.find(gameEvent);
    // A count of one means that no broadcast is walking this list, so push_back cannot invalidate
    // a running loop's iterators.
    if (entry != table.end() && entry->second.use_count() == 1) {
        entry->second->push_back(handler);
        return;
    }
    // Stays empty for an event without an entry, whose first list then holds just the new handler.
    typename TableType::mapped_type::element_type handlers;
    if (entry != table.end()) {
        // Doubled when full, so the copies of a growing list come in a few sizes whose blocks
        // scene memory reuses.
        const auto& old = *entry->second;
        // A list of 3 with capacity 4 keeps 4; a full list of 4 gets 9. The added 1 gives a list
        // of capacity 0 room for the new handler.
        handlers.reserve(old.size() < old.capacity() ? old.capacity() : 2 * old.capacity() + 1);
        handlers.assign(entry->second->begin(), entry->second->end());
    }
    handlers.push_back(handler);
    auto list = MakeList(std::move(handlers));
    if (entry != table.end()) {
        // Drops only the table's share; a broadcast still running keeps the old list until it
        // ends.
        entry->second = std::move(list);
    } else {
        table.emplace(gameEvent, std::move(list));
    }
}

template <class TableType, class H>
void RemoveFrom(TableType& table, GameEvent gameEvent, const H& handler) {
    auto entry = table.find(gameEvent);
    if (entry == table.end()) {
        return;
    }
    const auto& old = *entry->second;
    // The size stands for "not found", since no index can equal it.
    std::size_t last = old.size();
    // Searching from the back takes out the latest duplicate: removing A from A, B, A leaves A, B.
    // The test comes before the decrement, so the unsigned index is never used below zero.
    for (std::size_t i = old.size(); i-- > 0;) {
        if (old[i] == handler) {
            last = i;
            break;
        }
    }
    if (last == old.size()) {
        return;
    }
    if (entry->second.use_count() == 1) {
        // The entry stays even when this empties the list, and its capacity serves the next add.
        entry->second->erase(entry->second->begin() + static_cast<std::ptrdiff_t>(last));
        return;
    }
    typename TableType::mapped_type::element_type handlers;
    // Keeps the old capacity, so the copy has the same room for later adds as the list it
    // replaces.
    handlers.reserve(old.capacity());
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (i != last) {
            handlers.push_back(old[i]);
        }
    }
    entry->second = MakeList(std::move(handlers));
}

template <class TableType, class... Values>
void CallAll(const TableType& table, GameEvent gameEvent, Values... values) {
    auto entry = table.find(gameEvent);
    if (entry == table.end()) {
        return;
    }
    // Our own reference keeps the list alive while handlers replace or drop the entry.
    const auto list = entry->second;
    // A handler added by one of these calls goes into the replacement list, so this loop does not
    // reach it; one removed by them is still called.
    for (const auto& handler : std::as_const(*list)) {
        handler(values...);
    }
}

template <class TableType>
bool HoldsHandlers(const TableType& table, GameEvent gameEvent) {
    // Finding the entry is not enough, because RemoveFrom can leave an empty list behind.
    const auto entry = table.find(gameEvent);
    return entry != table.end() && !entry->second->empty();
}

}  // namespace

EventManager::Table<EventManager::Handler>& EventManager::eventTable() {
    return ImmortalTable<Table<Handler>>();
}
// Holds handlers of one untyped value; the endings of these table names tell the number of values,
// not their type.
EventManager::Table<EventManager::Handler1>& EventManager::eventTableFloat() {
    return ImmortalTable<Table<Handler1>>();
}
EventManager::Table<EventManager::Handler2>& EventManager::eventTableDouble() {
    return ImmortalTable<Table<Handler2>>();
}
EventManager::Table<EventManager::Handler3>& EventManager::eventTableTriple() {
    return ImmortalTable<Table<Handler3>>();
}
EventManager::Table<EventManager::Handler4>& EventManager::eventTableQuadra() {
    return ImmortalTable<Table<Handler4>>();
}

void EventManager::AddHandler(GameEvent gameEvent, const Handler& handler) {
    AddTo(eventTable(), gameEvent, handler);
}
void EventManager::AddHandler(GameEvent gameEvent, const Handler1& handler) {
    AddTo(eventTableFloat(), gameEvent, handler);
}
void EventManager::AddHandler(GameEvent gameEvent, const Handler2& handler) {
    AddTo(eventTableDouble(), gameEvent, handler);
}
void EventManager::AddHandler(GameEvent gameEvent, const Handler3& handler) {
    AddTo(eventTableTriple(), gameEvent, handler);
}
void EventManager::AddHandler(GameEvent gameEvent, const Handler4& handler) {
    AddTo(eventTableQuadra(), gameEvent, handler);
}

void EventManager::RemoveHandler(GameEvent gameEvent, const Handler& handler) {
    RemoveFrom(eventTable(), gameEvent, handler);
}
void EventManager::RemoveHandler(GameEvent gameEvent, const Handler1& handler) {
    RemoveFrom(eventTableFloat(), gameEvent, handler);
}
void EventManager::RemoveHandler(GameEvent gameEvent, const Handler2& handler) {
    RemoveFrom(eventTableDouble(), gameEvent, handler);
}
void EventManager::RemoveHandler(GameEvent gameEvent, const Handler3& handler) {
    RemoveFrom(eventTableTriple(), gameEvent, handler);
}
void EventManager::RemoveHandler(GameEvent gameEvent, const Handler4& handler) {
    RemoveFrom(eventTableQuadra(), gameEvent, handler);
}

void EventManager::Broadcast(GameEvent gameEvent) {
    CallAll(eventTable(), gameEvent);
}
// A null value still counts as one value: it goes to the one-value handlers and not to those that
// take none.
void EventManager::Broadcast(GameEvent gameEvent, void* value) {
    CallAll(eventTableFloat(), gameEvent, value);
}
void EventManager::Broadcast(GameEvent gameEvent, void* value1, void* value2) {
    CallAll(eventTableDouble(), gameEvent, value1, value2);
}
void EventManager::Broadcast(GameEvent gameEvent, void* value1, void* value2, void* value3) {
    CallAll(eventTableTriple(), gameEvent, value1, value2, value3);
}
void EventManager::Broadcast(GameEvent gameEvent, void* value1, void* value2, void* value3,
                             void* value4) {
    CallAll(eventTableQuadra(), gameEvent, value1, value2, value3, value4);
}

bool EventManager::HasEntry(GameEvent gameEvent, int valueCount) {
    switch (valueCount) {
        case 0:
            return HoldsHandlers(eventTable(), gameEvent);
        case 1:
            return HoldsHandlers(eventTableFloat(), gameEvent);
        case 2:
            return HoldsHandlers(eventTableDouble(), gameEvent);
        case 3:
            return HoldsHandlers(eventTableTriple(), gameEvent);
        case 4:
            return HoldsHandlers(eventTableQuadra(), gameEvent);
        default:
            return false;
    }
}
