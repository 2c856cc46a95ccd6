#include "level/LevelManager.h"

#include <algorithm>
#include <limits>

#include "customers/AIManager.h"
#include "data/GameData.h"
#include "data/LevelDataSO.h"
#include "level/ConveyorBelt.h"

namespace {
constexpr int kItemsPerCustomer = 3;
constexpr int kFillerCount = 100;
}  // namespace

std::int32_t LevelManager::PlayedLevel(const GameData& data) {
    const LevelDataSO* table = data.AllSo.LevelDataSO;
    const auto rows =
        table != nullptr ? static_cast<std::int32_t>(table->Levels.size()) : std::int32_t{0};
    if (rows < 1) {
        return 1;
    }
    return std::clamp(data.levelCount, std::int32_t{1}, rows);
}

std::int32_t LevelManager::CustomerCount(const GameData& data) {
    const LevelDataSO* table = data.AllSo.LevelDataSO;
    if (table == nullptr || table->Levels.empty()) {
        return 0;
    }
    const Level& row = table->Levels[static_cast<std::size_t>(PlayedLevel(data) - 1)];
    std::int64_t count = 0;
    for (const LevelStickmanProperty& group : row.LevelStickmanProperty) {
        count += std::max(group.StickManCount, std::int32_t{0});
    }
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
}

void LevelManager::Start() {
    CreateStickmanList();
    InvokeRepeating(&LevelManager::SpawnStickman, 0.1f, 2.0f);
    InvokeRepeating(&LevelManager::SpawnBaggage, 0.5f, 0.5f);
}

void LevelManager::SpawnStickman() {
    if (AIManager* manager = AIManager::Instance()) {
        manager->SpawnAI();
    }
}

void LevelManager::SpawnBaggage() {
    if (ConveyorBelt* belt = ConveyorBelt::Instance()) {
        belt->SpawnBaggage();
    }
}

void LevelManager::CreateStickmanList() {
    const std::int32_t level = PlayedLevel(*gameData);
    const LevelDataSO* table = gameData->AllSo.LevelDataSO;
    if (table != nullptr && !table->Levels.empty()) {
        const Level& row = table->Levels[static_cast<std::size_t>(level - 1)];
        for (const ::LevelStickmanProperty& group : row.LevelStickmanProperty) {
            for (std::int32_t n = 0; n < group.StickManCount; ++n) {
                stickmanList.push_back(group.StickManType);
            }
        }
        for (const ::LevelStickmanProperty& group : row.LevelStickmanProperty) {
            for (std::int32_t n = 0; n < kItemsPerCustomer * group.StickManCount; ++n) {
                baggageList.push_back(group.StickManType);
            }
        }
    }
    ShuffleList(baggageList);

    for (int n = 0; n < kFillerCount; ++n) {
        otherBaggageList.push_back(static_cast<BaggageType>(
            engine::Random::Range(static_cast<int>(BaggageType::Burger), kBaggageTypeCount)));
    }

    // The first level keeps the authored arrival order so it can teach the game.
    if (level == 1) {
        return;
    }

    // Each step draws from the whole list, not the untouched tail: orders are not equally likely,
    // and that is the customer order the game has always had.
    const int customers = static_cast<int>(stickmanList.size());
    for (int i = 0; i < customers; ++i) {
        const int r = engine::Random::Range(0, customers);
        std::swap(stickmanList[static_cast<std::size_t>(i)],
                  stickmanList[static_cast<std::size_t>(r)]);
    }

    // The head of the main list is what the belt serves first: draw it uniformly from the whole
    // list so an early stretch of one kind is not a matter of the sort's bias.
    engine::SystemRandom generator;
    const int items = static_cast<int>(baggageList.size());
    const int head = static_cast<int>(static_cast<double>(items) * 0.1);
    for (int i = 0; i < head; ++i) {
        const int r = generator.Next(i, items);
        std::swap(baggageList[static_cast<std::size_t>(i)],
                  baggageList[static_cast<std::size_t>(r)]);
    }
}
