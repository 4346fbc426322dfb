// The start-up cost of synthesizing every clip, whole and by group.
//
//   build/release/bench/bench_audio                  the timings
//   build/release/bench/bench_audio --wav-dir DIR    writes every clip to DIR/<name>.wav instead,
//                                                    for listening or `sox DIR/x.wav -n stat`
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/audio/wav_file.h"
#include "game/audio/sound_bank.h"
#include "game/audio/sound_recipes.h"

namespace {

// The bank is local to the loop body, so each timed iteration pays for freeing the clips as well
// as making them.
void BM_MakeEveryClip(benchmark::State& state) {
  for (auto _ : state) {
    game::SoundBank bank = game::SoundBank::Make();
    benchmark::DoNotOptimize(bank.bmgClips.data());
  }
}
BENCHMARK(BM_MakeEveryClip)->Unit(benchmark::kMillisecond);

// One iteration makes the whole group, four clips for each impact variant and one for each cheer
// level, so the reported time is the group's sum and grows with either count.
void BM_MakeBallAndCrowd(benchmark::State& state) {
  for (auto _ : state) {
    for (int v = 0; v < game::sounds::kImpactVariants; ++v) {
      benchmark::DoNotOptimize(game::sounds::FloorImpact(v));
      benchmark::DoNotOptimize(game::sounds::NetSwish(v));
      benchmark::DoNotOptimize(game::sounds::RingClank(v));
      benchmark::DoNotOptimize(game::sounds::BoardThud(v));
    }
    for (int l = 0; l < game::sounds::kCheerLevels; ++l)
      benchmark::DoNotOptimize(game::sounds::Cheer(l));
  }
}
BENCHMARK(BM_MakeBallAndCrowd)->Unit(benchmark::kMillisecond);

void BM_MakeMenuMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(game::sounds::MenuMusic());
}
BENCHMARK(BM_MakeMenuMusic)->Unit(benchmark::kMillisecond);

void BM_MakeSearchMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(game::sounds::SearchMusic());
}
BENCHMARK(BM_MakeSearchMusic)->Unit(benchmark::kMillisecond);

// Returns the process exit code: 0 when every clip is saved, 1 at the first failed save, which
// leaves the files already written in place.
int WriteWavs(const std::filesystem::path& dir) {
  std::error_code ec;
  // The error_code overload keeps a failure here from throwing, and a folder that already exists
  // is no error.
  std::filesystem::create_directories(dir, ec);
  for (const auto& clip : game::SoundBank::Make().All()) {
    std::string error;
    if (!engine::WavFile::Save(*clip, dir / (clip->Name() + ".wav"), &error)) {
      std::cerr << "bench_audio: " << error << "\n";
      return 1;
    }
    std::cout << clip->Name() << "\t" << clip->Length() << " s\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // This scan must come before the benchmark library reads the arguments, since --wav-dir is not
  // one of its flags and would be rejected below with exit code 2.
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--wav-dir") == 0) {
      if (i + 1 >= argc) {
        std::cerr << "bench_audio: --wav-dir needs a folder\n";
        return 2;
      }
      return WriteWavs(argv[i + 1]);
    }
  benchmark::Initialize(&argc, argv);
  // Initialize has removed the flags it knows from argv, so whatever is left beyond the program
  // name is a mistake.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
