#include "baggage/SlotManager.h"

#include <algorithm>
#include <cstddef>

#include "baggage/Baggage.h"
#include "baggage/Slot.h"
#include "core/EventManager.h"
#include "core/SoundCue.h"
#include "customers/AIManager.h"
#include "platform/Borrowed.h"

void SlotManager::OnEnable() {
    EventManager::AddHandler(GameEvent::OnSetSlotBaggage, this, &SlotManager::OnSetSlotBaggage);
    // Room for a full bar now, with the scene, rather than in play.
    allBaggage.reserve(allSlot.size());
}

void SlotManager::OnDisable() {
    EventManager::RemoveHandler(GameEvent::OnSetSlotBaggage, this, &SlotManager::OnSetSlotBaggage);
}

void SlotManager::OnSetSlotBaggage(void* baggage) {
    auto* item = static_cast<Baggage*>(baggage);
    if (item == nullptr) {
        return;
    }
    allBaggage.emplace_back(item);
    Invoke(&SlotManager::MergeControl, kMergeControlDelay);
    PlaceBaggage(*item);
}

void SlotManager::PlaceBaggage(Baggage& baggage) {
    const int count = static_cast<int>(allSlot.size());
    for (int i = 0; i < count; ++i) {
        Slot& place = *allSlot[static_cast<std::size_t>(i)];
        if (place.IsOpenAndFree()) {
            baggage.SetSlot(place);
            return;
        }
        const bool nextHoldsKind =
            i + 1 < count &&
            allSlot[static_cast<std::size_t>(i + 1)]->baggageType == baggage.baggageType;
        if (place.baggageType == baggage.baggageType && !nextHoldsKind) {
            if (i + 1 < count) {
                InsertAt(baggage, i + 1);
            }
            return;
        }
    }
}

void SlotManager::InsertAt(Baggage& baggage, int index) {
    const int lastOpen = LastOpenIndex();
    if (lastOpen < index) {
        // Only locked places lie ahead: nothing can make room here.
        return;
    }
    int end = lastOpen;
    if (!allSlot[static_cast<std::size_t>(lastOpen)]->IsFree()) {
        // Only inside the window after a merge: shift just the run behind the insertion point
        // into the first hole after it, so nothing is pushed onto a taken or locked place.
        end = -1;
        for (int k = index; k < lastOpen; ++k) {
            if (allSlot[static_cast<std::size_t>(k)]->IsOpenAndFree()) {
                end = k;
                break;
            }
        }
        if (end < 0) {
            return;
        }
    }
    // From the far end, so each target place has already been vacated.
    for (int k = end - 1; k >= index; --k) {
        Slot& from = *allSlot[static_cast<std::size_t>(k)];
        if (Baggage* moved = from.Baggage.Get()) {
            moved->SetSlot(*allSlot[static_cast<std::size_t>(k + 1)]);
        }
    }
    baggage.SetSlot(*allSlot[static_cast<std::size_t>(index)]);
}

int SlotManager::LastOpenIndex() const {
    for (int i = static_cast<int>(allSlot.size()) - 1; i >= 0; --i) {
        if (!allSlot[static_cast<std::size_t>(i)]->isLock) {
            return i;
        }
    }
    return -1;
}

void SlotManager::MergeControl() {
    // Kinds in order of first commit, with their counts.
    engine::Borrowed counts(counts_);
    for (const engine::Ref<Baggage>& item : allBaggage) {
        if (!item) {
            continue;
        }
        auto found = std::find_if(counts->begin(), counts->end(), [&item](const auto& entry) {
            return entry.first == item->baggageType;
        });
        if (found == counts->end()) {
            counts->emplace_back(item->baggageType, 1);
        } else {
            ++found->second;
        }
    }
    engine::Borrowed candidates(candidates_);
    for (const auto& [kind, count] : *counts) {
        if (count >= 3) {
            candidates->push_back(kind);
        }
    }

    if (!candidates->empty()) {
        AIManager* customers = AIManager::Instance();
        engine::Borrowed wanted(wanted_);
        customers->FrontAITypes(*wanted);
        auto isWanted = [&wanted](BaggageType kind) {
            return std::find(wanted->begin(), wanted->end(), kind) != wanted->end();
        };
        // Last first, then first, second, ...; a lone survivor stays chosen.
        std::size_t chosen = candidates->size() - 1;
        while (!isWanted((*candidates)[chosen]) && candidates->size() > 1) {
            candidates->erase(candidates->begin() + static_cast<std::ptrdiff_t>(chosen));
            chosen = 0;
        }
        const BaggageType kind = (*candidates)[chosen];

        engine::Borrowed mergeObj(mergeObj_);
        for (const engine::Ref<Baggage>& item : allBaggage) {
            if (item && item->baggageType == kind) {
                mergeObj->push_back(item);
                if (mergeObj->size() == 3) {
                    break;
                }
            }
        }
        if (customers->CanMerge(kind)) {
            Merge(*mergeObj);
            return;
        }
    }

    // A level whose last customer has been served is won, even while the bar fills in the second
    // before the win is announced.
    const AIManager* customers = AIManager::Instance();
    const bool won = customers != nullptr && customers->IsLevelServed();
    if (!CanAddBaggage() && !won) {
        EventManager::Broadcast(GameEvent::OnLose);
    }
}

void SlotManager::Merge(std::span<const engine::Ref<Baggage>> mergeObj) {
    if (mergeObj.size() < 3) {
        return;
    }
    const engine::Vec3 mergePoint =
        mergeObj[1] ? mergeObj[1]->GetTransform().Position() : engine::Vec3(0.0f);
    for (const engine::Ref<Baggage>& item : mergeObj) {
        auto found = std::find(allBaggage.begin(), allBaggage.end(), item);
        if (found != allBaggage.end()) {
            allBaggage.erase(found);
        }
    }
    SoundCue::Play(Sound::Merge);
    for (std::size_t i = 0; i < 3; ++i) {
        if (Baggage* item = mergeObj[i].Get()) {
            item->Merge(mergePoint, i != 1);
        }
    }
    Invoke(&SlotManager::SlotSort, kSlotSortDelay);
}

bool SlotManager::CanAddBaggage() const {
    return std::any_of(allSlot.begin(), allSlot.end(),
                       [](const Slot* place) { return place->IsOpenAndFree(); });
}

void SlotManager::SlotSort() {
    std::erase_if(allBaggage, [](const engine::Ref<Baggage>& item) { return !item; });

    // Free every place first, so laying an item never lands on a place another item still holds.
    for (Slot* place : allSlot) {
        place->ClearSlot();
    }
    std::size_t next = 0;
    while (next < allSlot.size() && allSlot[next]->isLock) {
        ++next;
    }
    for (const engine::Ref<Baggage>& item : allBaggage) {
        while (next < allSlot.size() && allSlot[next]->isLock) {
            ++next;
        }
        if (next >= allSlot.size()) {
            break;
        }
        item->SetSlot(*allSlot[next]);
        ++next;
    }
}
