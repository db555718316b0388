// The cost of the rules' jump step in flight and of a whole jump, next to its floor: the four
// ground-height evaluations a step may need. Prints the ratios at the end; the aim is 1.5 or less.
// It runs the rules alone, as vorlo-sim and the server do.
#include "core/GameRules.h"
#include "core/Jump.h"
#include "core/JumpSite.h"

#include "MedianReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Two players: the jump then grants no experience and the figures show the jump alone.
GameRules& rules() {
    static GameRules* r = [] {
        auto* made = new GameRules();
        made->set_nrOfPlayers(2);
        made->set_nrOfRounds(10);
        made->set_gameMode(0);
        made->onGameReset();
        return made;
    }();
    return *r;
}

void BM_GroundFour(benchmark::State& state) {
    const JumpSite site(JUMP_SITE_XL);
    float x = 4;
    for (auto _ : state) {
        benchmark::DoNotOptimize(site.calculateGroundY(x));
        benchmark::DoNotOptimize(site.calculateGroundY(x - 0.06f));
        benchmark::DoNotOptimize(site.calculateGroundY(x));
        benchmark::DoNotOptimize(site.calculateGroundY(x + 0.01f));
        x = x < 8 ? x + 0.001f : 4;
    }
}
BENCHMARK(BM_GroundFour)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FlightFrame(benchmark::State& state) {
    Jump* jump = rules().get_jump();
    const JumpSite* site = rules().get_jumpSite();
    jump->jumpReset(1);
    // Points of the flight high above the slope, worked out beforehand so that the loop measures
    // the frame step alone.
    std::vector<float> heights;
    for (int i = 0; i < 4000; ++i) {
        heights.push_back(site->calculateGroundY(4 + 0.001f * i) + 5);
    }
    size_t i = 0;
    for (auto _ : state) {
        // Back to a flying point before every frame.
        jump->set_phase(2);
        jump->set_airState(1);
        jump->set_x(4 + 0.001f * i);
        jump->set_y(heights[i]);
        jump->set_speed(250);
        jump->set_sink(0.01f);
        jump->set_flightAngle(15);
        jump->step();
        i = i + 1 < heights.size() ? i + 1 : 0;
    }
}
BENCHMARK(BM_FlightFrame)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WholeJump(benchmark::State& state) {
    GameRules& gm = rules();
    Jump* jump = gm.get_jump();
    const JumpSite* site = gm.get_jumpSite();
    const kite::Vec2 at{240, 160};
    long frames = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        // Every jump costs energy; a start needs some.
        gm.set_energy(GameRules::kFullEnergy);
        gm.setUpJump(seed++);
        gm.touchBegan(at);
        gm.touchEnded(at);
        bool tapped = false;
        bool released = false;
        for (int i = 0; i < 100000 && !jump->hasStopped(); ++i) {
            if (!tapped && jump->get_x() >= site->idealTakeoffX) {
                gm.touchBegan(at);
                tapped = true;
            }
            if (!released && jump->get_airState() == 1 && jump->get_y() - jump->get_groundY() < 0.3f) {
                gm.touchEnded(at);
                released = true;
            }
            gm.step();
            ++frames;
        }
    }
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeJump)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double floor = reporter.ns["BM_GroundFour"];
    const double frame = reporter.ns["BM_FlightFrame"];
    const double jump = reporter.ns["BM_WholeJump"];
    if (floor > 0 && frame > 0) {
        std::printf("flight step %.1f ns, four ground heights %.1f ns: ratio %.2f (aim <= 1.5)\n", frame,
                    floor, frame / floor);
        std::printf("figure: flight step; %.1f; %.1f; ns; <= 1.5\n", frame, floor);
    }
    const double steps = reporter.counters["BM_WholeJump/steps"];
    if (floor > 0 && jump > 0 && steps > 0) {
        const double perFrame = jump / steps;
        std::printf("whole jump %.1f us over %.0f steps, %.1f ns a step: ratio %.2f (aim <= 1.5)\n",
                    jump / 1e3, steps, perFrame, perFrame / floor);
        std::printf("figure: a whole jump's step; %.1f; %.1f; ns; <= 1.5\n", perFrame, floor);
    }
    return 0;
}
