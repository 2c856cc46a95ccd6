// The periodic save of the five progress files against a plain write and rename of the same bytes.
// Budget: the save costs at most twice the plain writes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "data/AllSaveManager.h"
#include "data/GameAssets.h"
#include "platform/Storage.h"

namespace {

const char* const kFiles[] = {"GameData.txt", "HintJokerDataSO.txt", "BackJokerDataSO.txt",
                              "TimeJokerDataSO.txt", "ShuffleJokerDataSO.txt"};

std::string BenchFolder() {
    const auto path =
        std::filesystem::temp_directory_path() / ("beltbistro-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path.string();
}

void BM_PeriodicSave(benchmark::State& state) {
    const std::string folder = BenchFolder();
    engine::Storage::SetPersistentDataPath(folder);
    static GameAssets assets;
    LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, assets);
    // Every save carries a new balance, so every file of progress is written.
    for (auto _ : state) {
        assets.gameData.totalMoney += 1.0f;
        AllSaveManager::Save(assets.gameData);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PeriodicSave);

// The common case of a periodic save: nothing changed since the last one.
void BM_PeriodicSaveUnchanged(benchmark::State& state) {
    const std::string folder = BenchFolder();
    engine::Storage::SetPersistentDataPath(folder);
    static GameAssets assets;
    LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, assets);
    AllSaveManager::Save(assets.gameData);
    for (auto _ : state) {
        AllSaveManager::Save(assets.gameData);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PeriodicSaveUnchanged);

void BM_PlainWriteAndRename(benchmark::State& state) {
    const std::string folder = BenchFolder();
    engine::Storage::SetPersistentDataPath(folder);
    static GameAssets assets;
    LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, assets);
    AllSaveManager::Save(assets.gameData);
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* name : kFiles) {
        std::string text;
        engine::Storage::ReadAllText(folder + "/" + name, text);
        files.emplace_back(folder + "/" + name, text);
    }
    for (auto _ : state) {
        for (const auto& [path, text] : files) {
            const std::string temporary = path + ".tmp";
            std::FILE* file = std::fopen(temporary.c_str(), "wb");
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
            std::rename(temporary.c_str(), path.c_str());
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlainWriteAndRename);

}  // namespace

BENCHMARK_MAIN();
