// Counts the program's calls of the global operator new (new[] too). A test program that
// links the library `platform_runtime_counting_allocator` has its global allocator replaced
// by this counting one, for tests that hold a hot path to no allocation at all; the count is
// the program's, so such tests live in programs of their own or among tests that do not mind.
#pragma once

namespace m44::testing {

// Allocations made so far by the whole program.
long AllocationCount();

}  // namespace m44::testing
