// SlotManager: the slot bar. Places committed items next to their kind, merges three of a kind
// that a front customer wants, declares the level lost when the bar is full and nothing merges,
// and closes the bar up after a merge.
//
// Commit (OnSetSlotBaggage, the item's OnSetSlotBaggage broadcast): the item joins allBaggage
// (commit order, never rearranged), MergeControl is scheduled 0.2 s of game time later (one call
// per commit), and the item takes the first free open place unless a place holding its kind
// comes first; then it joins the end of that first run and the places after the run move one to
// the right. Example, five open places: Cake, Burger, -, -, - plus a Cake gives Cake, Cake,
// Burger, -, -.
//
// MergeControl: the kinds with at least three items, in order of first commit, are tried last,
// then first, second, ...; the first one that a front customer wants (AIManager::FrontAITypes)
// is chosen, and when one candidate is left it stays chosen whether wanted or not. If
// AIManager::CanMerge confirms it, its first three committed items merge. Otherwise, if no open
// place is free, OnLose is broadcast (again at every such run). A bar with a free open place
// never loses, and neither does a level whose last customer has been served
// (AIManager::IsLevelServed): it is won, though the win comes a second later.
//
// Merge: the second item's position is the merge point and it is the delivered one; the three
// leave allBaggage (items not in it, from the belt or newly made, are simply not found) and
// SlotSort follows 0.3 s of game time later: the surviving items close up from the first open
// place in commit order.
//
// The bar's invariant, kept at all times (between any two calls, also inside the 0.3 s window
// after a merge): a place records at most one item; a recorded item's CurrentSlot is that place;
// a free place has kind None and no item. How:
// - Baggage::SetSlot frees the item's old place only if that place still records the item, and
//   a place it moves onto forgets any other item first.
// - SlotSort frees every place first, then lays the surviving items of allBaggage one by one on
//   the open places from the first open one; places left over read free. Nothing is moved onto a
//   place that still records an item, so nothing is displaced.
// - The shift that makes room for an insertion moves items right from the far end, so each
//   target place has already been vacated. When the last open place is taken, which only
//   happens in the window after a merge (holes lie before it), the shift moves only the run of
//   taken places behind the insertion point, into the first hole after it; no item is ever
//   pushed onto a taken or a locked place. Otherwise (always outside that window) it is the plain
//   shift.
// Locked places are expected to form one block at the end of allSlot (or the start); placing,
// CanAddBaggage and SlotSort skip them, and SlotSort never indexes past the last place.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "core/InstanceManager.h"
#include "data/BaggageType.h"
#include "platform/Ref.h"
#include "platform/SceneMemory.h"

class Baggage;
class Slot;

class SlotManager : public InstanceManager<SlotManager> {
public:
    static constexpr float kMergeControlDelay = 0.2f;
    static constexpr float kSlotSortDelay = 0.3f;

    // Editor-set: the places in bar order, index 0 first.
    std::vector<Slot*> allSlot;
    // Committed items not yet merged or sent back, in commit order.
    std::vector<engine::Ref<Baggage>> allBaggage;

    // Handler of GameEvent::OnSetSlotBaggage; the value is the committed Baggage.
    void OnSetSlotBaggage(void* baggage);
    void MergeControl();
    // Exactly three items; [1] is the merge point and the delivered item.
    void Merge(std::span<const engine::Ref<Baggage>> mergeObj);
    bool CanAddBaggage() const;
    void SlotSort();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceBaggage(Baggage& baggage);
    void InsertAt(Baggage& baggage, int index);
    int LastOpenIndex() const;

    // MergeControl's working lists, kept across scenes for their capacity.
    static inline engine::SceneVector<std::pair<BaggageType, int>> counts_;
    static inline engine::SceneVector<BaggageType> candidates_;
    static inline std::vector<BaggageType> wanted_;
    static inline engine::SceneVector<engine::Ref<Baggage>> mergeObj_;
};
