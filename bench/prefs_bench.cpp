// Cost of one progress write (committed to the SQLite file) and one cached read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PrefStore.h"

namespace {

// A store on a fresh file in a temp dir, removed afterwards.
struct BenchStore {
    std::filesystem::path dir;
    std::unique_ptr<engine::PrefStore> store;

    BenchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data()) ? pattern : "";
        std::string problem;
        store = engine::PrefStore::openFile((dir / "progress.db").string(), &problem);
        if (!store->isPersistent()) throw std::runtime_error(problem);
        for (int level = 1; level <= 30; ++level) {  // a realistically filled store
            store->setInt("LevelRank_" + std::to_string(level), -1);
            store->setFloat("BestTime_" + std::to_string(level), 61.5f);
        }
    }
    ~BenchStore() {
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_SetInt(benchmark::State& state) {
    BenchStore b;
    const std::string key = "TotalCoins";
    int value = 0;
    for (auto _ : state) b.store->setInt(key, ++value);
}
BENCHMARK(BM_SetInt);

void BM_GetInt(benchmark::State& state) {
    BenchStore b;
    const std::string key = "LevelRank_17";
    for (auto _ : state) benchmark::DoNotOptimize(b.store->getInt(key, 0));
}
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
