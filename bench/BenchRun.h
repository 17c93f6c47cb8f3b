#pragma once

namespace sluice::bench {

// How many timed iterations each benchmark runs: the full run measures, the smoke run (CI,
// --smoke) only shows that every benchmark still runs to its end.
struct BenchRun {
    int frames = 600;    // engine frames and physics steps
    int cuts = 600;      // terrain cuts
    int surfaces = 200;  // liquid surfaces built
    int renders = 120;   // frames rasterised in software

    static BenchRun Smoke() { return {5, 5, 5, 3}; }
};

void RegisterLevelBenchmarks(const BenchRun& run);
void RegisterSceneBenchmarks(const BenchRun& run);

}  // namespace sluice::bench
