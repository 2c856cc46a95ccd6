// The periodic save of the five progress files, against a plain write and rename of the file it
// changes. Budget: a save that changed the balance costs at most 1.5 times writing GameData.txt
// plainly (fopen, fwrite, fclose, rename); a save that changed nothing costs a stat per file.
#include <cstdio>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "data/AllSaveManager.h"
#include "data/GameAssets.h"
#include "platform/Storage.h"

namespace {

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

// What a save that changed the balance must do at least: GameData.txt written and renamed.
void BM_PlainWriteAndRenameChanged(benchmark::State& state) {
    const std::string folder = BenchFolder();
    engine::Storage::SetPersistentDataPath(folder);
    static GameAssets assets;
    LoadAuthoredContent(BELTBISTRO_ASSETS_DIR, assets);
    AllSaveManager::Save(assets.gameData);
    const std::string path = folder + "/GameData.txt";
    const std::string temporary = path + ".tmp";
    std::string text;
    engine::Storage::ReadAllText(path, text);
    for (auto _ : state) {
        std::FILE* file = std::fopen(temporary.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        std::rename(temporary.c_str(), path.c_str());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlainWriteAndRenameChanged);

}  // namespace

BENCHMARK_MAIN();
