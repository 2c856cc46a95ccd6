// AIManager: the customer rows of the scene. Brings the level's next customer in, moves rows up,
// and answers the questions the rest of the game asks about the places.
//
// What it promises:
// - allRow is filled once, at creation, from the objects tagged "AIRowController" in the order
//   the scene query gives them (the order in which the scene made them); it never changes.
// - Places are scanned depth by depth: the front places of all rows in allRow order, then the
//   second places, and so on. So the next customer joins the shortest row, the first such row
//   on a tie. Rows are expected to be equally long; a shorter row is simply skipped at the
//   depths it lacks, so no scan ever reads past the end of a row.
// - Only front places count for the merge lookups (AvailableAI, CanMerge, FrontAITypes); a
//   customer still walking to a front place already counts.
// - SpawnAI consumes the head of LevelManager::stickmanList only when it makes a customer: with
//   no free place or an empty queue it does nothing, and the head is tried again next time. The
//   new customer claims its place itself when it starts.
// - With no rows: AvailableSlot is empty, IsAllSlotNull true, FrontAITypes empty, CanMerge false.
#pragma once

#include <vector>

#include "core/InstanceManager.h"
#include "data/BaggageType.h"
#include "platform/Ref.h"

class AIRowControl;
class AIRowSlot;
class AIStateManager;

class AIManager : public InstanceManager<AIManager> {
public:
    // Rows live as long as the scene.
    std::vector<AIRowControl*> allRow;

    void SpawnAI();
    // The place the next customer will take, or nullptr when every place is held.
    AIRowSlot* AvailableSlot() const;
    // The front customer who wants the kind (first row in allRow order), or empty.
    engine::Ref<AIStateManager> AvailableAI(BaggageType baggageType) const;
    bool CanMerge(BaggageType baggageType) const;
    // One entry per row, in allRow order: the kind wanted at its front place, None when free.
    std::vector<BaggageType> FrontAITypes() const;
    // The same into `kinds` (cleared first), for a caller that asks every frame and keeps it.
    void FrontAITypes(std::vector<BaggageType>& kinds) const;
    bool IsAllSlotNull() const;
    void UpdateRow();
    // The level's last customer has been served: set by the win test (AIStateManager), never
    // cleared in this scene. From then on the level is won and the bar's lose rule stays quiet.
    bool IsLevelServed() const { return levelServed_; }
    void SetLevelServed() { levelServed_ = true; }

protected:
    void Awake() override;

private:
    void SetAllRowList();
    // The place at `depth` of the row, or nullptr when the row is shorter.
    static AIRowSlot* PlaceAt(const AIRowControl& row, std::size_t depth);
    // Places in scan order (depth by depth across rows) until `visit` returns true; that place
    // is returned, else nullptr.
    template <class Visit>
    AIRowSlot* ScanPlaces(Visit visit) const;

    bool levelServed_ = false;
};
