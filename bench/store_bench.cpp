// What the store costs a frame. Goals: a read within 1 µs (reads come from memory), and the
// end-of-frame commit of a frame that wrote 10 values within 2 ms at the median.
//
// The commit is timed for both durabilities, each commit on its own, and reported as the median
// and the 99th percentile besides the mean, since one slow frame matters more than the average.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

class ScratchFile {
public:
    ScratchFile() {
        std::string pattern = (fs::temp_directory_path() / "kickduel-bench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::temp_directory_path();
    }
    ~ScratchFile() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path file() const { return dir_ / "progress.db"; }

private:
    fs::path dir_;
};

// A store holding what the game stores: fifteen keys, two of them 20-character strings.
void fill(kd::SqliteStore& store) {
    for (int i = 0; i < 13; ++i) store.setInt("key" + std::to_string(i), i);
    store.setString("Characterskey", "10000000000000000000");
    store.setString("Charactersvideokey", "00000000000000000000");
    store.commit();
}

void BM_ReadInt(benchmark::State& state) {
    ScratchFile scratch;
    kd::SqliteStore store(scratch.file());
    fill(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt("key7", 0));
}
BENCHMARK(BM_ReadInt);

void BM_ReadString(benchmark::State& state) {
    ScratchFile scratch;
    kd::SqliteStore store(scratch.file());
    fill(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.getString("Characterskey", "10000000000000000000"));
}
BENCHMARK(BM_ReadString);

void commitTenWrites(benchmark::State& state, kd::SqliteStore::Durability durability) {
    ScratchFile scratch;
    kd::SqliteStore store(scratch.file(), durability);
    fill(store);
    std::vector<double> micros;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < 10; ++i) store.setInt("key" + std::to_string(i), frame * 10 + i);
        auto start = std::chrono::steady_clock::now();
        bool saved = store.commit();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (!saved) state.SkipWithError("commit failed");
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
}

void BM_CommitTenWrites_ProcessCrash(benchmark::State& state) {
    commitTenWrites(state, kd::SqliteStore::Durability::ProcessCrash);
}
BENCHMARK(BM_CommitTenWrites_ProcessCrash)->Unit(benchmark::kMicrosecond);

void BM_CommitTenWrites_PowerLoss(benchmark::State& state) {
    commitTenWrites(state, kd::SqliteStore::Durability::PowerLoss);
}
BENCHMARK(BM_CommitTenWrites_PowerLoss)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
