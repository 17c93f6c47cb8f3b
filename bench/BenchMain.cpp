// Runs the benchmarks, then prints the one-line summary of the figures that matter.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "BenchResults.h"
#include "BenchRun.h"
#include "BenchSummary.h"

int main(int argc, char** argv) {
    // --smoke: a few iterations of everything, so CI sees every benchmark run to its end.
    sluice::bench::BenchRun run;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            run = sluice::bench::BenchRun::Smoke();
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    sluice::bench::RegisterLevelBenchmarks(run);
    sluice::bench::RegisterSceneBenchmarks(run);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    using sluice::bench::BenchResults;
    const BenchResults& r = BenchResults::Get();
    sluice::bench::BenchSummary summary;
    // The level's frames are digging frames: one capsule cut each, as while the player digs.
    summary.Add("frame600_ms", r.Median("level600_dig"));
    summary.Add("frame600_p99_ms", r.Percentile("level600_dig", 99));
    summary.Add("frame2000_ms", r.Median("level2000_dig"));
    summary.Add("overhead_vs_box2d", r.Median("level600_idle") / r.Median("level600_bare"));
    summary.Add("pyramid820_ms", r.Median("pyramid820"));
    summary.Add("capsule_cut_ms", r.Median("capsule_cut"));
    summary.Add("capsule_cut_p99_ms", r.Percentile("capsule_cut", 99));
    // The same ring subtracted from the same blocks by Clipper alone, before each cut.
    summary.Add("capsule_vs_clipper", r.Median("capsule_cut") / r.Median("capsule_clipper"));
    summary.Add("surface600_ms", r.Median("surface600"));
    // The whole game scene while a finger digs (software rasterising timed apart).
    summary.Add("scene_frame600_ms", r.Median("scene600_drag"));
    // The same frame at more particles, and the game's physics alone on the same bodies (Box2D
    // with the game's filters, and the liquid solver).
    for (int n : {600, 1000, 2000, 4000}) {
        std::string count = std::to_string(n);
        if (n != 600)
            summary.Add("scene_frame" + count + "_ms", r.Median("scene" + count + "_drag"));
        summary.Add("physics" + count + "_ms", r.Median("physics" + count));
    }
    summary.Add("scene_vs_physics600", r.Median("scene600_drag") / r.Median("physics600"));
    summary.Add("scene_vs_physics4000", r.Median("scene4000_drag") / r.Median("physics4000"));
    summary.Add("scene4000_vs_1000", r.Median("scene4000_drag") / r.Median("scene1000_drag"));
    // The same with a bomb's bricks flying out and a wheel turning; the ratio is this run's.
    summary.Add("mechanisms600_ms", r.Median("mechanisms600_drag"));
    summary.Add("mechanisms_vs_scene", r.Median("mechanisms600_drag") / r.Median("scene600_drag"));
    std::printf("%s\n", summary.Line().c_str());
    return 0;
}
