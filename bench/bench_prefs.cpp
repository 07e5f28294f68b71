// SqlitePrefs: cost of one committed write and of one read. Goal (release build): a SetInt
// at most 60 us (median of the repetitions). Build with the release preset to read it.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/SqlitePrefs.hpp"

namespace fs = std::filesystem;

namespace {

// A store in a fresh temporary folder, removed afterwards.
struct BenchStore {
  BenchStore() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/wr-bench-prefs-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = pattern;
    auto result = wr::SqlitePrefs::Open(dir);
    if (!result) std::abort();
    prefs = std::move(result.prefs);
  }
  ~BenchStore() {
    prefs.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
  std::unique_ptr<wr::SqlitePrefs> prefs;
};

void BM_SqlitePrefs_SetInt(benchmark::State& state) {
  BenchStore store;
  const std::string keys[] = {"Coins", "lvlunlock", "AdsToWatch3", "hasFreeSpin"};
  int i = 0;
  for (auto _ : state) {
    store.prefs->SetInt(keys[i & 3], i);  // a new value every time: a real commit each
    ++i;
  }
  if (store.prefs->FailedWrites() != 0) state.SkipWithError("writes failed");
}
BENCHMARK(BM_SqlitePrefs_SetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SqlitePrefs_GetInt(benchmark::State& state) {
  BenchStore store;
  for (int c = 0; c < 20; ++c) store.prefs->SetInt("Cars" + std::to_string(c), c);
  store.prefs->SetInt("Coins", 500);
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.prefs->GetInt("Coins"));
    benchmark::DoNotOptimize(store.prefs->GetInt("missing", 7));
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_SqlitePrefs_GetInt)->Repetitions(5)->ReportAggregatesOnly(true);

// A flushed write, as the writers that flush at once do: SetInt then Save.
void BM_SqlitePrefs_SetIntAndSave(benchmark::State& state) {
  BenchStore store;
  int i = 0;
  for (auto _ : state) {
    store.prefs->SetInt("lastReward", i++ % 7);
    store.prefs->Save();
  }
}
BENCHMARK(BM_SqlitePrefs_SetIntAndSave)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
