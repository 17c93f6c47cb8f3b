#pragma once

#include <time.h>

#include <chrono>

namespace sluice::bench {

// The running thread's CPU time as a std::chrono clock. The machines the benchmarks run on are
// shared: a pinned core still runs other processes now and then, and wall time would count
// their turns as ours.
struct CpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<CpuClock>;
    static constexpr bool is_steady = true;

    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec));
    }
};

}  // namespace sluice::bench
