// Marks the measured work for an instruction count under callgrind
// (`valgrind --tool=callgrind --collect-atstart=no`, as fresh_runs.py --callgrind runs it):
// only what runs inside a Measured scope is counted, so the count leaves out the set-up of
// the project. Outside valgrind, or where its header is not installed, it does nothing.
#pragma once

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define M44_BENCH_TOGGLE_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define M44_BENCH_TOGGLE_COLLECT() ((void)0)
#endif

namespace m44::bench {

class Measured {
  public:
    Measured() { M44_BENCH_TOGGLE_COLLECT(); }
    ~Measured() { M44_BENCH_TOGGLE_COLLECT(); }
    Measured(const Measured&) = delete;
    Measured& operator=(const Measured&) = delete;
};

}  // namespace m44::bench
