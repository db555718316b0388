// The server's check of one counted jump (decode its Base64 record, check hill and seed, play it to
// its end) against playing the same jump with the rules alone. Prints the ratio; the aim is 1.2 or
// less.
#include "MedianReporter.h"
#include "ReplayCheck.h"
#include "core/CountedSeed.h"
#include "core/JumpPlayback.h"
#include "core/JumpRecord.h"
#include "engine/Base64.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

const std::string kSecret = "2OYH7LAZ0MB-B8SAG0N8JL-OHGKI6AL1";

JumpRecord counted() {
    JumpRecord r;
    r.mode = 2;
    r.energy = 4000;
    // The seed comes from the same secret, tournament 12 and jump 0 that BM_CheckOnTheServer hands
    // to ReplayCheck::play; change one side alone and the record no longer carries the seed of the
    // jump it is checked as.
    r.seed = CountedSeed::of(kSecret, 12, 0);
    // Item times rise from 0 to 480: a tap at 0 and 1, then a press at 330 that slides 30 units in
    // y at 360 and lifts at 480.
    r.items = {{0, JumpRecord::Kind::Down, {240, 160}},
               {1, JumpRecord::Kind::Up, {240, 160}},
               {330, JumpRecord::Kind::Down, {240, 160}},
               {360, JumpRecord::Kind::Move, {240, 190}},
               {480, JumpRecord::Kind::Up, {240, 190}}};
    return r;
}

void BM_PlayInTheRules(benchmark::State& state) {
    const JumpRecord record = counted();
    for (auto _ : state) {
        JumpPlayback playback;
        playback.playRecord(record, 20000);
        // Handing the frame count to DoNotOptimize keeps the compiler from dropping the play as
        // unused work.
        benchmark::DoNotOptimize(playback.get_frames());
    }
}
BENCHMARK(BM_PlayInTheRules)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CheckOnTheServer(benchmark::State& state) {
    // Recording and encoding happen once, before the timed loop, so the loop times the check
    // alone.
    const std::string replay = kite::base64Encode(counted().encode());
    for (auto _ : state) {
        vorlo::server::ReplayCheck::Played played;
        benchmark::DoNotOptimize(vorlo::server::ReplayCheck::play(replay, kSecret, 12, 0, played));
    }
}
BENCHMARK(BM_CheckOnTheServer)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The keys must match the benchmark functions' names. The figures are nanoseconds, so dividing
    // by 1e3 prints microseconds: 250000 becomes 250.0.
    const double play = reporter.ns["BM_PlayInTheRules"];
    const double check = reporter.ns["BM_CheckOnTheServer"];
    // Both must be above zero, which also keeps the ratio from dividing by zero.
    if (play > 0 && check > 0) {
        std::printf("server check %.1f us, the rules' own play %.1f us: ratio %.2f (aim <= 1.2)\n",
                    check / 1e3, play / 1e3, check / play);
        std::printf("figure: server check of a record; %.1f; %.1f; us; <= 1.2\n", check / 1e3, play / 1e3);
    }
    return 0;
}
