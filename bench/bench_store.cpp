// Settings store latencies: a durable write (WAL + synchronous=FULL, the shipped setting), the
// same write with synchronous=NORMAL for comparison, a cached read, a write of the value a key
// already holds (the energy meter does one per frame), and the disk's own cost of one small
// append plus fsync in the same folder, to compare the durable write with.
//
//   build-<you>/bench/bench_store [--benchmark_min_time=2]
// The files go to $HF_BENCH_DIR (default /tmp), which should sit on the disk being judged.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/store/settings_store.h"

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    const char* base = std::getenv("HF_BENCH_DIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/hf-bench-store-XXXXXX";
    if (!mkdtemp(tmpl.data())) std::abort();
    path = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// A store with a realistic few dozen keys, like a player's settings after some play.
std::unique_ptr<SettingsStore> OpenFilled(const fs::path& dir, bool relaxed) {
  engine::Log::SetEcho(false);
  auto store = SettingsStore::Open(dir / "settings.db");
  if (relaxed) store->UseRelaxedSyncForBenchmark();
  for (int i = 1; i <= 40; ++i) store->SetString("Mission_" + std::to_string(i), "False");
  store->SetInt("Coin_Count", 0);
  store->SetInt("Energy_Count", 9);
  return store;
}

void DurableWrite(benchmark::State& state, bool relaxed) {
  TempDir dir;
  auto store = OpenFilled(dir.path, relaxed);
  int coins = 0;
  for (auto _ : state) store->SetInt("Coin_Count", ++coins);
  const auto io = store->Io();
  state.counters["syncs/write"] =
      benchmark::Counter(static_cast<double>(io.syncs), benchmark::Counter::kAvgIterations);
  state.counters["fileWrites/write"] =
      benchmark::Counter(static_cast<double>(io.writes), benchmark::Counter::kAvgIterations);
}

void BM_DurableWrite_Full(benchmark::State& state) { DurableWrite(state, false); }
void BM_Write_Normal(benchmark::State& state) { DurableWrite(state, true); }

void BM_DurableTimeTextWrite_Full(benchmark::State& state) {
  TempDir dir;
  auto store = OpenFilled(dir.path, false);
  int n = 0;
  const std::string texts[2] = {"2024-03-09 17:05:00", "2024-03-09 17:11:00"};
  for (auto _ : state) store->SetString("Energy_CDEnd", texts[++n & 1]);
}

void BM_CachedRead(benchmark::State& state) {
  TempDir dir;
  auto store = OpenFilled(dir.path, false);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("Energy_Count"));
}

void BM_SameValueWrite(benchmark::State& state) {
  TempDir dir;
  auto store = OpenFilled(dir.path, false);
  const auto before = store->Io();
  for (auto _ : state) store->SetInt("Energy_Count", 9);
  const auto after = store->Io();
  state.counters["disk_ops"] =
      static_cast<double>((after.writes - before.writes) + (after.syncs - before.syncs) +
                          (after.reads - before.reads));
}

// What the disk charges for the smallest durable commit: append one 4 KiB page, then fsync.
void BM_DiskAppend4KAndFsync(benchmark::State& state) {
  TempDir dir;
  const std::string file = (dir.path / "fsync.bin").string();
  int fd = open(file.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  if (fd < 0) {
    state.SkipWithError("cannot create the fsync file");
    return;
  }
  char page[4096] = {};
  off_t offset = 0;
  for (auto _ : state) {
    page[0]++;
    if (pwrite(fd, page, sizeof page, offset) != static_cast<ssize_t>(sizeof page)) std::abort();
    offset = (offset + 4096) % (4096 * 256);  // a log that wraps, like a checkpointed WAL
    if (fsync(fd) != 0) std::abort();
  }
  close(fd);
}

}  // namespace

BENCHMARK(BM_DurableWrite_Full)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DiskAppend4KAndFsync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DurableTimeTextWrite_Full)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Write_Normal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CachedRead)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_SameValueWrite)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
