/*
 * Gathers the rows once in Awake, then answers every question by reading the places' AIType, so
 * the places themselves are the only record of who stands where. Questions about the whole scene
 * go through ScanPlaces with a different test each, while the merge lookups read just depth 0 of
 * each row. SpawnAI ties the level's queue to the free places, and UpdateRow passes the call on to
 * each row.
 */
#include "customers/AIManager.h"

#include <algorithm>

#include "core/AIFactory.h"
#include "core/TagHolder.h"
#include "customers/AIRowControl.h"
#include "customers/AIRowSlot.h"
#include "customers/AIStateManager.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"

void AIManager::Awake() {
    SetAllRowList();
}

void AIManager::SetAllRowList() {
    for (engine::SceneObject* object :
         engine::Engine::Current().FindObjectsWithTag(TagHolder::AIRowController_Tag)) {
        if (auto* row = object->GetComponent<AIRowControl>()) {
            allRow.push_back(row);
        }
    }
}

AIRowSlot* AIManager::PlaceAt(const AIRowControl& row, std::size_t depth) {
    return depth < row.AIRowSlots.size() ? row.AIRowSlots[depth] : nullptr;
}

template <class Visit>
AIRowSlot* AIManager::ScanPlaces(Visit visit) const {
    // The longest row sets the number of passes. With two rows of three places, two held in the
    // first and one in the second, depth 0 finds both held, depth 1 finds the first row held and
    // the second free, and that place is returned.
    std::size_t depthCount = 0;
    for (const AIRowControl* row : allRow) {
        depthCount = std::max(depthCount, row->AIRowSlots.size());
    }
    for (std::size_t depth = 0; depth < depthCount; ++depth) {
        for (const AIRowControl* row : allRow) {
            AIRowSlot* place = PlaceAt(*row, depth);
            if (place != nullptr && visit(*place)) {
                return place;
            }
        }
    }
    return nullptr;
}

void AIManager::SpawnAI() {
    LevelManager* level = LevelManager::Instance();
    // All three tests must pass before front() is read, which is undefined on an empty list. The
    // kind is copied out, so erasing the head afterwards cannot affect it.
    if (level == nullptr || AvailableSlot() == nullptr || level->stickmanList.empty()) {
        return;
    }
    const BaggageType kind = level->stickmanList.front();
    engine::Ref<engine::SceneObject> product;
    AIFactoryStatic::AIFactory::SpawnAI(kind, Object().GetTransform().Position(),
                                        engine::kIdentityRotation, product);
    level->stickmanList.erase(level->stickmanList.begin());
}

AIRowSlot* AIManager::AvailableSlot() const {
    return ScanPlaces([](const AIRowSlot& place) { return place.AIType == BaggageType::None; });
}

engine::Ref<AIStateManager> AIManager::AvailableAI(BaggageType baggageType) const {
    for (const AIRowControl* row : allRow) {
        const AIRowSlot* front = PlaceAt(*row, 0);
        if (front != nullptr && front->AIType == baggageType) {
            return front->CurrentAI;
        }
    }
    return nullptr;
}

// Asked for None, this is true when some front place is free, because a free place reads None.
bool AIManager::CanMerge(BaggageType baggageType) const {
    return std::any_of(allRow.begin(), allRow.end(), [baggageType](const AIRowControl* row) {
        const AIRowSlot* front = PlaceAt(*row, 0);
        return front != nullptr && front->AIType == baggageType;
    });
}

std::vector<BaggageType> AIManager::FrontAITypes() const {
    std::vector<BaggageType> kinds;
    FrontAITypes(kinds);
    return kinds;
}

void AIManager::FrontAITypes(std::vector<BaggageType>& kinds) const {
    kinds.clear();
    kinds.reserve(allRow.size());
    for (const AIRowControl* row : allRow) {
        const AIRowSlot* front = PlaceAt(*row, 0);
        kinds.push_back(front != nullptr ? front->AIType : BaggageType::None);
    }
}

// Searches for a held place; finding none means that all are free.
bool AIManager::IsAllSlotNull() const {
    return ScanPlaces([](const AIRowSlot& place) { return place.AIType != BaggageType::None; }) ==
           nullptr;
}

void AIManager::UpdateRow() {
    for (AIRowControl* row : allRow) {
        row->UpdateRow();
    }
}
