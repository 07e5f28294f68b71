// The autoplay bot plays the whole career headless, from the tutorial to the last level that
// has a file, on a fresh store: the real seconds it takes (goal: at most 60 s for levels 1 to
// 20 on one core, release) and, for each level, its real seconds and game seconds per real
// second. Run it on one core: taskset -c 0 build/bench/bench/bench_bot

#include <memory>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "app/AutoplayRun.hpp"
#include "app/Game.hpp"
#include "platform/Engine.hpp"
#include "platform/SceneManager.hpp"

namespace {

void BM_WholeCareer(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    auto game = wr::Game::Create(wr::GameOptions{}, error);
    if (!game) {
      state.SkipWithError(error.c_str());
      return;
    }
    wr::Engine::Get().scenes().SetWaitForBackground(true);
    wr::AutoplayOptions career;
    career.requested = true;
    career.firstLevel = 1;
    std::ostringstream out, err;
    wr::AutoplayRun run(*game, career, out, err);
    const int status = run.RunHeadless();
    state.PauseTiming();
    for (const wr::AutoplayLevelResult& r : run.results()) {
      // Appended rather than "L" + ...: GCC 12 warns falsely (-Wrestrict) on that concatenation.
      std::string level = "L";
      level += std::to_string(r.level);
      state.counters[level + "_real_s"] = r.realSeconds;
      state.counters[level + "_x"] = r.realSeconds > 0 ? r.playSeconds / r.realSeconds : 0;
    }
    state.counters["all_complete"] = status == 0 ? 1 : 0;
    game.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WholeCareer)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
