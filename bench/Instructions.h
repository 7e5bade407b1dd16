// Marks the measured work for an instruction count under callgrind
// (`valgrind --tool=callgrind --collect-atstart=no`, as fresh_runs.py --callgrind runs it):
// only what runs inside a Measured scope is counted, so the count leaves out the set-up of
// the project. Outside valgrind, or where its header is not installed, it does nothing.
//
// Under valgrind the program also says at its end how many measured scopes it ran, one a
// run: Google Benchmark runs a case once more than the iterations it reports while it finds
// how many to make, and the count is of every run.
#pragma once

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>

#include <cstdio>
#define M44_BENCH_TOGGLE_COLLECT() CALLGRIND_TOGGLE_COLLECT
#define M44_BENCH_UNDER_VALGRIND() (RUNNING_ON_VALGRIND != 0)
#else
#define M44_BENCH_TOGGLE_COLLECT() ((void)0)
#define M44_BENCH_UNDER_VALGRIND() false
#endif

namespace m44::bench {

inline long& MeasuredRuns() {
    static long runs = 0;
    return runs;
}

class Measured {
  public:
    Measured() {
        ++MeasuredRuns();
        M44_BENCH_TOGGLE_COLLECT();
    }
    ~Measured() { M44_BENCH_TOGGLE_COLLECT(); }
    Measured(const Measured&) = delete;
    Measured& operator=(const Measured&) = delete;
};

// Read by fresh_runs.py from the program's error output.
struct MeasuredRunsReport {
    ~MeasuredRunsReport() {
#if __has_include(<valgrind/callgrind.h>)
        if (M44_BENCH_UNDER_VALGRIND() && MeasuredRuns() > 0)
            std::fprintf(stderr, "m44 bench measured runs: %ld\n", MeasuredRuns());
#endif
    }
};
inline MeasuredRunsReport measuredRunsReport;

}  // namespace m44::bench
