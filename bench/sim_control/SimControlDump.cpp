// Runs the benchmark's projects once each and leaves them on disk, for a before/after
// comparison of everything the runs store (fresh_runs.py --compare): the 5-zone office's
// building run, the 100-zone system's design run of 100 and of 1,200 spaces and the 100-zone
// office's building run, into <folder>/office5, <folder>/design100, <folder>/design1200 and
// <folder>/year100.
// With --unrun, it leaves the projects the benchmark's runs of a project an earlier process
// left on disk open (the *FromDisk cases), as built, everything due and nothing run:
// <folder>/office5 (no weather year kept, as BM_OfficeUnkept), <folder>/design100,
// <folder>/design300 and <folder>/design1200 (the 100-zone system of one, three and 12 spaces
// a zone) and
// <folder>/year100 (the 100-zone office, its weather year kept, as BM_Year100).
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engines/sim_control/testing/OfficeRun.h"

int main(int argc, char** argv) {
    const bool unrun = argc == 3 && std::strcmp(argv[1], "--unrun") == 0;
    // An option it does not know (--help) is no folder to fill.
    if ((argc != 2 || argv[1][0] == '-') && !unrun) {
        std::fprintf(stderr, "usage: sim_control_dump [--unrun] <empty folder>\n");
        return 2;
    }
    namespace fs = std::filesystem;
    if (unrun) {
        struct Unrun {
            const char* name;
            int zones;
            int spacesPerZone;
            bool keptWeather;
        };
        int failures = 0;
        for (const Unrun& c :
             {Unrun{"office5", 5, 1, false}, Unrun{"design100", 100, 1, false},
              Unrun{"design300", 100, 3, false}, Unrun{"design1200", 100, 12, false},
              Unrun{"year100", 100, 1, true}}) {
            const fs::path folder = fs::path(argv[2]) / c.name;
            fs::create_directories(folder);
            m44::bench::OfficeRun run(folder.string(), c.zones, c.spacesPerZone);
            if (!run.Built() || (c.keptWeather && !run.KeepWeatherYear())) {
                std::fprintf(stderr, "%s: the project was not saved\n", c.name);
                ++failures;
                continue;
            }
            run.Reset();
        }
        return failures == 0 ? 0 : 1;
    }
    struct Case {
        const char* name;
        int zones;
        bool design;
        int spacesPerZone;
    };
    int failures = 0;
    for (const Case& c : {Case{"office5", 5, false, 1}, Case{"design100", 100, true, 1},
                          Case{"design1200", 100, true, 12}, Case{"year100", 100, false, 1}}) {
        const fs::path folder = fs::path(argv[1]) / c.name;
        fs::create_directories(folder);
        m44::bench::OfficeRun run(folder.string(), c.zones, c.spacesPerZone);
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
