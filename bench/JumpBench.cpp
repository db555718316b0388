// The cost of the jump's frame step in flight and of a whole jump, next to its floor: the four
// ground-height evaluations a frame may need. Prints the ratios at the end; the aim is 3 or less.
#include "app/GameEvents.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "engine/SpriteFrameCache.h"
#include "game/GameManager.h"
#include "core/Jump.h"
#include "core/JumpSite.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr float kDt = 1.0f / 60;

// A game manager over a throw-away settings store. Two players: the jump then grants no
// experience, so no landing saves the settings and the figures show the jump alone.
GameManager* game() {
    static GameManager* gm = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "vorlo-bench-XXXXXX").string();
        if (!mkdtemp(folder.data())) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        // The game's own sounds and frames, as the launcher loads them.
        kite::Files::setAssetDir(VORLO_ASSET_DIR);
        kite::SpriteFrameCache::instance().loadAtlas("sprites_0-hd.plist");
        // Timings of the jump alone: no sound device.
        kite::Audio::instance().recordOnly();
        kite::Files::setWritableDir(folder);
        kite::Settings::instance().open(folder);
        kite::Clock::setVirtual(1766448000);
        GameManager* manager = GameManager::getInstance();
        manager->gameManagerInit();
        manager->set_nrOfPlayers(2);
        manager->set_nrOfRounds(10);
        manager->set_gameMode(0);
        manager->onGameReset();
        return manager;
    }();
    return gm;
}

void post(const char* name) {
    kite::Vec2 at{240, 160};
    kite::EventDispatcher::instance().post(name, &at);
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
    GameManager* gm = game();
    Jump* jump = gm->get_jump();
    const JumpSite* site = gm->get_jumpSite();
    jump->jumpReset();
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
        jump->onTick(kDt);
        i = i + 1 < heights.size() ? i + 1 : 0;
    }
}
BENCHMARK(BM_FlightFrame)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WholeJump(benchmark::State& state) {
    GameManager* gm = game();
    Jump* jump = gm->get_jump();
    const JumpSite* site = gm->get_jumpSite();
    long frames = 0;
    for (auto _ : state) {
        // Every jump costs energy; a start needs some.
        gm->set_energy(GameManager::kFullEnergy);
        jump->jumpReset();
        post(GameEvents::EVENT_TOUCH_BEGAN);
        post(GameEvents::EVENT_TOUCH_ENDED);
        bool tapped = false;
        bool released = false;
        for (int i = 0; i < 100000 && !(jump->get_phase() >= 4 && jump->get_speed() <= 0); ++i) {
            if (!tapped && jump->get_x() >= site->idealTakeoffX) {
                post(GameEvents::EVENT_TOUCH_BEGAN);
                tapped = true;
            }
            if (!released && jump->get_airState() == 1 && jump->get_y() - jump->get_groundY() < 0.3f) {
                post(GameEvents::EVENT_TOUCH_ENDED);
                released = true;
            }
            gm->onTick(kDt);
            jump->onTick(kDt);
            ++frames;
        }
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeJump)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Keeps each benchmark's median time per iteration in nanoseconds (the machine is shared; the
// median of five runs steadies the ratios), and the frames of a whole jump.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") {
                continue;
            }
            const double toNs = run.time_unit == benchmark::kMicrosecond   ? 1e3
                                : run.time_unit == benchmark::kMillisecond ? 1e6
                                                                           : 1.0;
            ns[run.run_name.function_name] = run.GetAdjustedRealTime() * toNs;
            const auto frames = run.counters.find("frames");
            if (frames != run.counters.end()) {
                framesPerJump = frames->second.value;
            }
        }
    }
    std::map<std::string, double> ns;
    double framesPerJump = 0;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double floor = reporter.ns["BM_GroundFour"];
    const double frame = reporter.ns["BM_FlightFrame"];
    const double jump = reporter.ns["BM_WholeJump"];
    if (floor > 0 && frame > 0) {
        std::printf("flight frame step %.1f ns, four ground heights %.1f ns: ratio %.2f (aim <= 3)\n", frame,
                    floor, frame / floor);
    }
    if (floor > 0 && jump > 0 && reporter.framesPerJump > 0) {
        const double perFrame = jump / reporter.framesPerJump;
        std::printf("whole jump %.1f us over %.0f frames, %.1f ns a frame: ratio %.2f (aim <= 3)\n",
                    jump / 1e3, reporter.framesPerJump, perFrame, perFrame / floor);
    }
    return 0;
}
