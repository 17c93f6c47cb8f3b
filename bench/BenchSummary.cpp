/*
 * Joins the figures into one line of text; a ratio with a NaN operand is itself NaN, so it also
 * prints as n/a.
 */
#include "BenchSummary.h"

#include <cmath>
#include <cstdio>

namespace sluice::bench {

std::string BenchSummary::Line() const {
    std::string line = "bench:";
    for (auto& [key, value] : entries) {
        char text[32];
        if (std::isnan(value))
            std::snprintf(text, sizeof text, "n/a");
        else
            std::snprintf(text, sizeof text, "%.3f", value);
        line += " " + key + "=" + text;
    }
    return line;
}

}  // namespace sluice::bench
