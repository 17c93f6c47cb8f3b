#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sluice::bench {

// The one-line summary printed last: "bench: key=value key=value ...", in the order added.
// Add a figure with one more Add call; a figure that was not measured prints as n/a.
class BenchSummary {
  public:
    void Add(std::string key, double value) { entries.emplace_back(std::move(key), value); }
    std::string Line() const;

  private:
    std::vector<std::pair<std::string, double>> entries;
};

}  // namespace sluice::bench
