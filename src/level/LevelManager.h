// LevelManager: decides at the start of a scene what the current level consists of, then drives
// it with two repeating timers.
//
// What it promises:
// - Start composes the level once, before either timer fires: stickmanList (one kind per customer,
//   in arrival order), baggageList (three items per customer; for every kind three times as many
//   entries as stickmanList holds) and otherBaggageList (100 filler kinds, never None). The lists
//   are only appended to and reordered here; other behaviours consume them from the front.
// - The first level keeps its customers in the authored order of the groups; later levels shuffle
//   them, and draw the first tenth of baggageList (truncated) uniformly from the whole list.
// - "SpawnStickman" repeats first after 0.1 s, then every 2 s of game time; "SpawnBaggage" first
//   after 0.5 s, then every 0.5 s. Nothing stops them before the scene ends.
// - The level number comes from a save file and may be anything: a number below 1 plays level 1,
//   one beyond the table plays the last row, and the level played is that clamped number (so a
//   stored 0 composes as the first level). An empty table composes an empty level. The belt uses
//   the same number (PlayedLevel), so both agree on what "level 1" means.
// - The item shuffle hands a random comparison to a sort written to stay in bounds and terminate
//   whatever the comparison answers; std::sort must never see it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/InstanceManager.h"
#include "data/BaggageType.h"
#include "platform/Random.h"

class GameData;

class LevelManager : public InstanceManager<LevelManager> {
public:
    // Editor-set: the one GameData asset of the run (the same one GameManager holds).
    GameData* gameData = nullptr;
    // Editor-set, 1 to 100: the belt's chance in percent of drawing from baggageList.
    std::int32_t mainBaggageRatio = 50;
    std::vector<BaggageType> stickmanList;
    std::vector<BaggageType> baggageList;
    std::vector<BaggageType> otherBaggageList;

    void SpawnStickman();
    void SpawnBaggage();

    // The level number that is played for the stored one: clamped into 1..the number of rows of
    // the level table (1 when the table is empty).
    static std::int32_t PlayedLevel(const GameData& data);
    // The customers of the level played: the sum of its groups' counts above 0 (0 without a
    // table), so the number of serves that wins it.
    static std::int32_t CustomerCount(const GameData& data);

protected:
    void Start() override;

private:
    void CreateStickmanList();

    // Merge sort driven by a comparison that answers -1, 0 or +1 at random for each call. Every
    // merge takes one element per comparison from one of its two runs until a run is spent, so it
    // stays in bounds and ends after fewer than n log n comparisons whatever the answers; unlike an
    // insertion sort, whose passes stop at the first "not less", it carries entries across the
    // whole list, so the order really is mixed.
    template <class T>
    static void ShuffleList(std::vector<T>& list) {
        const std::size_t n = list.size();
        std::vector<T> merged(n);
        for (std::size_t width = 1; width < n; width *= 2) {
            for (std::size_t left = 0; left < n; left += 2 * width) {
                const std::size_t middle = std::min(left + width, n);
                const std::size_t right = std::min(left + 2 * width, n);
                std::size_t a = left;
                std::size_t b = middle;
                std::size_t out = left;
                while (a < middle && b < right) {
                    merged[out++] = engine::Random::Range(-1, 2) <= 0 ? list[a++] : list[b++];
                }
                while (a < middle) {
                    merged[out++] = list[a++];
                }
                while (b < right) {
                    merged[out++] = list[b++];
                }
            }
            list.swap(merged);
        }
    }
};
