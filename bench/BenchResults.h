#pragma once

#include <map>
#include <string>
#include <vector>

namespace sluice::bench {

// Per-iteration timings of every benchmark that ran, in milliseconds, kept for the summary.
class BenchResults {
  public:
    static BenchResults& Get();

    void Add(const std::string& name, double ms) { samples[name].push_back(ms); }
    bool Has(const std::string& name) const { return samples.count(name) > 0; }
    double Median(const std::string& name) const { return Percentile(name, 50); }
    // Nearest-rank percentile; NaN when the benchmark did not run.
    double Percentile(const std::string& name, double percent) const;

  private:
    std::map<std::string, std::vector<double>> samples;
};

}  // namespace sluice::bench
