/*
 * Holds one process-wide store of timings and reads percentiles from it.
 */
#include "BenchResults.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sluice::bench {

BenchResults& BenchResults::Get() {
    static BenchResults results;
    return results;
}

double BenchResults::Percentile(const std::string& name, double percent) const {
    auto it = samples.find(name);
    if (it == samples.end() || it->second.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::vector<double> sorted = it->second;
    std::sort(sorted.begin(), sorted.end());
    // Ranks count from 1: 600 samples at 50 percent give rank 300, index 299. The clamp keeps 0
    // percent at the first sample.
    size_t rank = static_cast<size_t>(std::ceil(percent / 100.0 * sorted.size()));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace sluice::bench
