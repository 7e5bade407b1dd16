// Runs the benchmark's projects once each and leaves them on disk, for a before/after
// comparison of everything the runs store (fresh_runs.py --compare): the 5-zone office's
// building run, the 100-zone system's design run and the 100-zone office's building run,
// into <folder>/office5, <folder>/design100 and <folder>/year100.
#include <cstdio>
#include <filesystem>

#include "engines/sim_control/testing/OfficeRun.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sim_control_dump <empty folder>\n");
        return 2;
    }
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        int zones;
        bool design;
    };
    int failures = 0;
    for (const Case& c :
         {Case{"office5", 5, false}, Case{"design100", 100, true}, Case{"year100", 100, false}}) {
        const fs::path folder = fs::path(argv[1]) / c.name;
        fs::create_directories(folder);
        m44::bench::OfficeRun run(folder.string(), c.zones);
        if (!run.Built()) {
            std::fprintf(stderr, "%s: the project was not saved\n", c.name);
            ++failures;
            continue;
        }
        run.Reset();
        const std::string why = c.design ? run.RunDesign() : run.RunBuilding();
        if (!why.empty()) {
            std::fprintf(stderr, "%s: %s\n", c.name, why.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
