// The sizing summaries of the design-load benchmark's 100-zone VAV system (one perimeter
// office per zone, calculated once before timing) and of a 1,000-space variant (100 zones of
// ten spaces, results set by hand): each report's body written into a section and the section
// written to its RTF file. Time = wall time per report.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/core/AppState.h"
#include "app/reports/CSysReports.h"
#include "app/reports/frmReport.h"
#include "app/reports/sizing/SizingSummaries.h"
#include "engines/design_load/CDesignLoad.h"
#include "engines/design_load/results/ResultContainers.h"
#include "engines/design_load/results/ResultRecords.h"
#include "engines/design_load/testing/DesignLoadProject.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/items/SpaceData.h"
#include "platform/report/ReportDocument.h"
#include "platform/runtime/testing/TempDir.h"

namespace {

using namespace m44;
using namespace m44::qzt;

// A report class holding a loaded system and its design results, in a temporary project.
struct Sample {
    // Order matters here: state and viewer take their host from ui, r is built on state and
    // viewer, and project works in the folder of dir.
    forms::testing::FormTestHost ui;
    m44::testing::TempDir dir;
    AppState state{ui.Host()};
    // Default services, with no editor backend or picture renderer supplied.
    frmReport viewer{ui.Host(), ReportViewerServices{}};
    CSysReports r{state, viewer};
    designload::testing::DesignLoadProject project{dir.path()};
    std::shared_ptr<designload::CDesignLoad> load;

    Sample() {
        // Done before the unit captions are handed to the report class on the next line.
        RegisterDerivedUnits(state);
        r.SetLemvor(&state.input.UnitCaption());
        r.InitNameTables(true);
        project.CityWeather();
        state.paths.g_szDesignWeatherFile = project.Path("QZT42DWT.DAT");
        state.paths.g_szIndexDb = project.Path("QZT42INX.MDB");
    }
    // Loads `system` (saved first) into the report class and its results from the file.
    void Take(const std::shared_ptr<items::AirSystemData>& system) {
        // Folder and prefix are set before Save(), and the same pair is given to the report's own
        // system below, so that Load() with the saved index finds what was just written.
        system->SetWorkFolder(dir.Str());
        system->SetFilePrefix("A");
        system->Save();
        auto& sys = r.AirSystem();
        sys.SetDatabase(project.Db());
        sys.SetWorkFolder(dir.Str());
        sys.SetFilePrefix("A");
        // Selects what Load() reads, so it has to come first.
        sys.SetLoadParts(items::aspAll);
        sys.Load(system->Index());
        // A new load bound to the report's copy of the system, not to the one passed in. Only
        // Setup() runs here, no results are read: Offices100 calls Load() afterwards, and
        // Spaces1000 fills the results in itself.
        load = std::make_shared<designload::CDesignLoad>();
        load->SetAirSystem(r.AirSystemPtr());
        load->Setup(project.Common());
        r.SetDesignLoad(load);
    }
};

// The design-load benchmark's system, calculated and saved, then loaded as a report loads it.
Sample& Offices100() {
    // The lambda runs once, on the first call; later calls return the same sample, so the system
    // is built and calculated a single time for all the benchmarks that use it.
    static Sample* s = [] {
        auto* sample = new Sample;
        std::int16_t offices[100];
        // The second argument cycles through 1 to 16: i = 15 gives 16, i = 16 gives 1 again, and i
        // = 99 gives 4.
        for (int i = 0; i < 100; ++i)
            offices[i] = sample->project.PerimeterOffice("Office " + std::to_string(i + 1),
                                                         static_cast<std::int16_t>(i % 16 + 1));
        // Zones are numbered from 1 and the array from 0, hence z - 1.
        auto system = sample->project.VavSystem(100, [&](int z) { return offices[z - 1]; });
        system->SetWorkFolder(sample->dir.Str());
        system->SetFilePrefix("A");
        system->Save();
        // This object only produces the results and saves them. The sample reads them back through
        // a second CDesignLoad, the way a report meets them.
        designload::CDesignLoad calc;
        calc.SetAirSystem(system);
        calc.Setup(sample->project.Common());
        if (!calc.Calculate() || !calc.Save()) return sample;
        sample->Take(system);
        sample->load->Load();
        return sample;
    }();
    return *s;
}

// 100 zones of ten spaces each, every result set by hand (no calculation of 1,000 spaces).
Sample& Spaces1000() {
    static Sample* s = [] {
        auto* sample = new Sample;
        // One inner list per zone, holding the indexes that Add() returns for its ten spaces. The
        // names run from "Space 1" (z = 0, k = 0) to "Space 1000" (z = 99, k = 9).
        std::vector<std::vector<std::int16_t>> zones(100);
        for (int z = 0; z < 100; ++z)
            for (int k = 0; k < 10; ++k) {
                items::SpaceData sp;
                sp.New();
                sp.SetName("Space " + std::to_string(z * 10 + k + 1));
                zones[static_cast<std::size_t>(z)].push_back(sample->project.Add(sp));
            }
        auto system = sample->project.System(SystemType::VAV, zones);
        // Must come before the results are set: it creates sample->load, and its Setup() provides
        // the zones and spaces walked below.
        sample->Take(system);
        auto& load = *sample->load;
        designload::SSAirRecord ss{};
        ss.CoolCoilUsed = ss.HeatCoilUsed = ss.SupplyFanUsed = ss.ReturnFanUsed = -1;
        ss.VentDataUsed = -1;
        ss.CoolCoilTot = 390.5f;
        ss.CoolCoilSens = 270.0f;
        ss.CoolCoilCFM = 10000.0f;
        ss.CoolCoilMonth = 7;
        ss.CoolCoilHour = 15;
        ss.HeatCoilTot = 150.0f;
        ss.VentSizingMethod = VentilationSizingMethod::MultipleSpaces;
        load.SSAir()->SetStruct(ss);
        // These collections count from 1, so the loops run up to and including Count().
        for (long z = 1; z <= load.DLZones().Count(); ++z) {
            designload::TerminalSizingRecord ts{};
            ts.CoolingMonth = 7;
            ts.CoolingHour = 15;
            // A new object for each zone, so that no two zones share one sizing result; the spaces
            // below are handled the same way.
            auto t = std::make_shared<designload::CCTerminalSizing>();
            t->SetStruct(ts);
            load.TSZones().Item(z)->SetTerminalSizing(t);
            auto& spaces = load.DLZones().Item(z)->DLSpaces();
            for (long k = 1; k <= spaces.Count(); ++k) {
                // Every space gets the same figures and the same result name, so the work per
                // space is uniform.
                designload::SpaceDesignRecord rec{};
                rec.Name = "Space";
                rec.ClgSensible = 4.0f;
                rec.AirFlow = 180.0f;
                rec.FloorArea = 150.0f;
                rec.DesignMonth = 7;
                rec.DesignHour = 15;
                rec.MaxOccupancy = 1.0f;
                auto sp = std::make_shared<designload::CCSpace>();
                sp->SetStruct(rec);
                spaces.Item(k)->SetSpace(sp);
            }
        }
        return sample;
    }();
    return *s;
}

// Runs one report body repeatedly on a sample that is already built. The sample and its document
// are reused, and each iteration opens its own section under the same file name.
void Report(benchmark::State& st, Sample& s, void (*body)(CSysReports&), const char* file) {
    auto& d = *s.r.DocumentObject();
    for (auto _ : st) {
        bool ok = false;
        d.BeginSection(file, s.dir.Str(), "Title", "Project", "Company", "QZT", "4.2", 1, ok);
        s.r.SetDocumentDefaults();
        body(s.r);
        // Inside the loop, so that writing the file counts in the measured time.
        d.EndSection(true, 0);
    }
}

// The sample is an argument, so it is built before Report() enters its timed loop. Whichever
// benchmark runs first pays for the building, outside its figure.
void BM_SSS_100Zones(benchmark::State& st) {
    Report(st, Offices100(), MakeSystemSizingSummary, "A1SSS.RTF");
}
void BM_ZSS_100Zones(benchmark::State& st) {
    Report(st, Offices100(), MakeZoneSizingSummary, "A1ZSS.RTF");
}
void BM_VSZ_100Zones(benchmark::State& st) {
    Report(st, Offices100(), MakeVentilationSummary, "A1VSZ.RTF");
}
// Uses the hand-filled sample, which is created only if one of the 1,000-space cases is run.
void BM_SSS_1000Spaces(benchmark::State& st) {
    Report(st, Spaces1000(), MakeSystemSizingSummary, "A2SSS.RTF");
}
void BM_ZSS_1000Spaces(benchmark::State& st) {
    Report(st, Spaces1000(), MakeZoneSizingSummary, "A2ZSS.RTF");
}
void BM_VSZ_1000Spaces(benchmark::State& st) {
    Report(st, Spaces1000(), MakeVentilationSummary, "A2VSZ.RTF");
}
// Real time rather than CPU time is reported and sets the iteration count, so waiting on the disk
// is included.
BENCHMARK(BM_SSS_100Zones)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZSS_100Zones)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VSZ_100Zones)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SSS_1000Spaces)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZSS_1000Spaces)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VSZ_1000Spaces)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
