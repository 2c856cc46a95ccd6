// The periodic save of the progress files against a plain write and rename of the same bytes.
// Budget: the save costs at most twice the plain writes.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "data/AllSaveManager.h"
#include "data/GameAssets.h"
#include "data/JokerKinds.h"
#include "platform/Storage.h"

namespace {

// The progress files: GameData's and one per joker of the joker table.
std::vector<std::string> ProgressFiles() {
    std::vector<std::string> files = {"GameData.txt"};
    for (const JokerKind& joker : kJokerKinds) {
        files.push_back(std::string(joker.fileName) + ".txt");
    }
    return files;
}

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
    for (const std::string& name : ProgressFiles()) {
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
