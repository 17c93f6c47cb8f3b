// Runs the benchmarks, then prints the one-line summary of the figures that matter.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "BenchResults.h"
#include "BenchSummary.h"

int main(int argc, char** argv) {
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
    summary.Add("overhead_vs_box2d", r.Median("level600_idle") / r.Median("bare600"));
    summary.Add("pyramid820_ms", r.Median("pyramid820"));
    summary.Add("capsule_cut_ms", r.Median("capsule_cut"));
    summary.Add("capsule_cut_p99_ms", r.Percentile("capsule_cut", 99));
    summary.Add("surface600_ms", r.Median("surface600"));
    // The whole game scene while a finger digs (software rasterising timed apart).
    summary.Add("scene_frame600_ms", r.Median("scene600_drag"));
    // The same with a bomb's bricks flying out and a wheel turning; the ratio is this run's.
    summary.Add("mechanisms600_ms", r.Median("mechanisms600_drag"));
    summary.Add("mechanisms_vs_scene", r.Median("mechanisms600_drag") / r.Median("scene600_drag"));
    std::printf("%s\n", summary.Line().c_str());
    return 0;
}
