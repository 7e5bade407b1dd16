// Psychrometric report benchmarks: the chart of a 2-fan dual duct system with every state
// point drawn and written as its RTF picture, per July design hour and for a -40 F heating
// design; and the tables of a 100-zone terminal-unit system, cooling and heating, to RTF.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/core/AppState.h"
#include "app/reports/CSysReports.h"
#include "app/reports/ReportOptions.h"
#include "app/reports/frmReport.h"
#include "app/reports/psychro/PsychroChart.h"
#include "app/reports/psychro/PsychroTables.h"
#include "engines/design_load/CDesignLoad.h"
#include "engines/design_load/results/ResultContainers.h"
#include "engines/design_load/testing/DesignLoadProject.h"
#include "platform/forms/testing/FormTestHost.h"
#include "platform/report/RtfWriter.h"
#include "platform/report/qt/ReportOutput.h"
#include "platform/report/testing/ReportTesting.h"
#include "platform/runtime/testing/TempDir.h"

namespace {

using namespace m44;
using namespace m44::qzt;

// Every state point of a 2-fan dual duct system carries air and load.
designload::SysPsychroRecord Fullest(float outdoorDb, float outdoorSh) {
    // Value-initialized, so a field that nothing below sets stays at its empty default.
    designload::SysPsychroRecord r{};
    // Fills one state point through references, in the order DB, SH, CFM. All of them are floats,
    // so swapped arguments would still compile.
    auto set = [](float& db, float& sh, float& cfm, float d, float s, float c) {
        db = d;
        sh = s;
        cfm = c;
    };
    set(r.VentDB, r.VentSH, r.VentCFM, outdoorDb, outdoorSh, 2000);
    set(r.VentRecDB, r.VentRecSH, r.VentRecCFM, outdoorDb - 5, outdoorSh, 2000);
    set(r.PreheatDB, r.PreheatSH, r.PreheatCFM, outdoorDb + 2, outdoorSh, 2000);
    set(r.PrecoolDB, r.PrecoolSH, r.PrecoolCFM, outdoorDb - 8, outdoorSh * 0.95f, 2000);
    set(r.MixDB, r.MixSH, r.MixCFM, 78, 0.0100f, 10000);
    set(r.SupplyFanDB, r.SupplyFanSH, r.SupplyFanCFM, 80, 0.0100f, 10000);
    set(r.CoolCoilDB, r.CoolCoilSH, r.CoolCoilCFM, 55, 0.0088f, 8000);
    set(r.HumidDB, r.HumidSH, r.HumidCFM, 56, 0.0092f, 8000);
    set(r.ColdDuctDB, r.ColdDuctSH, r.ColdDuctCFM, 57, 0.0092f, 8000);
    set(r.ZoneDB, r.ZoneSH, r.ZoneCFM, 75, 0.0093f, 10000);
    set(r.PlenumDB, r.PlenumSH, r.PlenumCFM, 77, 0.0093f, 9000);
    set(r.BypassDB, r.BypassSH, r.BypassCFM, 70, 0.0093f, 500);
    set(r.ReturnDuctDB, r.ReturnDuctSH, r.ReturnDuctCFM, 77.5f, 0.0093f, 9000);
    set(r.ReturnFanDB, r.ReturnFanSH, r.ReturnFanCFM, 78, 0.0093f, 9000);
    set(r.SupplyFan2DB, r.SupplyFan2SH, r.SupplyFan2CFM, 79, 0.0093f, 2000);
    set(r.HeatCoilDB, r.HeatCoilSH, r.HeatCoilCFM, 100, 0.0093f, 2000);
    set(r.HotDuctDB, r.HotDuctSH, r.HotDuctCFM, 98, 0.0093f, 2000);
    // The loads do not depend on the outdoor arguments. Two records from this function differ only
    // in the Vent, VentRec, Preheat and Precool points: outdoorDb 95 with outdoorSh 0.0140 gives
    // VentRecDB 90, PreheatDB 97, PrecoolDB 87 and PrecoolSH 0.0133.
    r.VentRecSens = 5000;
    r.PreheatSens = 2000;
    r.PrecoolSens = 8000;
    r.CoolCoilSens = 200000;
    r.CoolCoilLat = 40000;
    r.HumidLat = 3000;
    r.ColdDuctSens = 2000;
    r.HeatCoilSens = 40000;
    // Negative because the air cools along this duct, from 100 at HeatCoilDB to 98 at HotDuctDB;
    // the cold duct warms from 56 to 57 and has a positive load.
    r.HotDuctSens = -1000;
    return r;
}

// A program state with a project folder, its design weather, and a viewer.
struct Bench {
    Bench() : project(dir.path()) {
        state.input.EnsureUnitCnv();
        auto w = project.CityWeather(14.696f, 7, 7);
        state.paths.g_szDesignWeatherFile = w.DesignDataFileName();
        // services is filled before the viewer is constructed from it, so the viewer starts with
        // both the backend and the renderer. The backend is held by plain address and must live as
        // long as the viewer.
        services.editorBackend = &backend;
        services.pictureRenderer = report::qt::MakeChartRenderer();
        viewer = std::make_unique<frmReport>(state.host, services);
        viewer->Load();
        load = std::make_shared<designload::CDesignLoad>();
        // Fills all 24 hours of month 7, so each hour the chart benchmark asks for has a record.
        // Hours 6 to 18 get 95 and the others 80: h = 5 gives 80, h = 6 gives 95, h = 19 gives 80.
        for (int h = 0; h < 24; ++h)
            load->SPAir()
                ->SPAirClg(7, static_cast<std::int16_t>(h))
                ->SetStruct(Fullest(80 + 15 * (h >= 6 && h <= 18 ? 1 : 0), 0.0140f));
        load->SPAir()->SPAirHtg()->SetStruct(Fullest(-40, 0.0002f));
    }
    // Gives the caller a new report object over the shared state, viewer, options and load, so
    // changes to its air system end with it while changes to the shared objects carry over. The
    // result must not outlive this Bench.
    std::unique_ptr<CSysReports> Reports() {
        auto r = std::make_unique<CSysReports>(state, *viewer);
        r->InitNameTables(true);
        r->SetLemvor(&state.input.UnitCaption());
        r->SetReportOptions(&options);
        r->SetDesignLoad(load);
        items::AirSystemData& a = r->AirSystem();
        a.SetDatabase(project.Db());
        return r;
    }
    // Members are built in this order and destroyed in reverse: state needs host, project needs
    // dir, and viewer needs state and services. Moving a line can leave one of them using an
    // object that does not exist yet.
    m44::testing::TempDir dir;
    forms::testing::FormTestHost host;
    AppState state{host.Host()};
    designload::testing::DesignLoadProject project;
    report::testing::RecordingEditorBackend backend;
    ReportViewerServices services;
    std::unique_ptr<frmReport> viewer;
    ReportOptions options;
    std::shared_ptr<designload::CDesignLoad> load;
};

// Built on the first call and then shared by both benchmarks, so the options, the zones and the
// load changed by one are seen by the other.
Bench& Shared() {
    static Bench b;
    return b;
}

// Turns on the components whose state points Fullest() fills; the numbers themselves come from the
// load. It has to be applied to each new report object, since Reports() starts with a new one.
void Configure2FanDualDuct(items::AirSystemData& a) {
    a.General().SetSystemType(SystemType::TwoFanDualDuctVAV);
    a.General().SetEquipmentClass(EquipmentClass::Undefined);
    a.VentReclaim().SetPresent(true);
    a.PreheatCoil().SetPresent(true);
    a.PreheatCoil().SetPosition(false);
    a.PrecoolCoil().SetPresent(true);
    a.PrecoolCoil().SetPosition(false);
    a.SupplyFan().SetConfiguration(FanConfiguration::BlowThrough);
    a.CoolingCoil().SetPresent(true);
    a.Humidifier().SetPresent(true);
    a.SupplyDuct().SetHeatGainPercent(5);
    a.SupplyDuct().SetLeakagePercent(5);
    a.ReturnPlenum().SetReturnVia(true);
    a.ReturnFan().SetFanType(FanType::ForwardCurved);
}

// Argument: the July design hour 0..23, or -1 for the heating design.
void BM_ChartToRtfPicture(benchmark::State& st) {
    // Comes before Shared(), whose first call makes the chart renderer.
    report::qt::EnsureApplication();
    Bench& b = Shared();
    // Argument -1 becomes month 0, hour 0; argument 15 becomes month 7, hour 15.
    const long month = st.range(0) < 0 ? 0 : 7, hour = st.range(0) < 0 ? 0 : st.range(0);
    for (auto _ : st) {
        auto r = b.Reports();
        Configure2FanDualDuct(r->AirSystem());
        bool ok = false;
        r->DocumentObject()->BeginSection("A1PS-G.RTF", b.dir.Str(), "Psychrometric Analysis", "P",
                                          "C", "QZT", "4.2", 1, ok);
        if (!MakePsychroChart(*r, month, hour)) st.SkipWithError("chart refused");
        r->DocumentObject()->InsertPicture(b.viewer->GraphClipboard().GetData(3), nullptr, 1, true);
        // The viewer outlives this iteration, so its clipboard is emptied before the next chart is
        // drawn.
        b.viewer->GraphClipboard().Clear();
        // The renderer is passed because the section holds a picture; the table benchmark has none
        // and passes null.
        std::string rtf = report::WriteRtf(*r->DocumentObject()->CurrentSection(),
                                           b.services.pictureRenderer.get());
        benchmark::DoNotOptimize(rtf);
    }
}
BENCHMARK(BM_ChartToRtfPicture)->DenseRange(-1, 23)->Unit(benchmark::kMillisecond);

// The tables of a 100-zone terminal-unit system, cooling at the peak then heating, to RTF.
void BM_TablesOf100ZonesToRtf(benchmark::State& st) {
    Bench& b = Shared();
    b.options.SystemDesign().SetForPeakHour(7, true);
    // auto makes a copy, so the new month and hour reach the load only through SetStruct. Hour 15
    // is one of the hours filled with outdoor air at 95.
    auto ss = b.load->SSAir()->Struct();
    ss.CoolCoilMonth = 7;
    ss.CoolCoilHour = 15;
    b.load->SSAir()->SetStruct(ss);
    // Tops the list up to 100 instead of adding 100: the library may call this function more than
    // once, and the load is shared between the calls.
    while (b.load->HLZones().Count() < 100)
        b.load->HLZones().Add(std::make_shared<designload::CCHLZone>());
    for (auto _ : st) {
        auto r = b.Reports();
        items::AirSystemData& a = r->AirSystem();
        a.General().SetSystemType(SystemType::FourPipeFanCoil);
        a.General().SetEquipmentClass(EquipmentClass::TerminalUnits);
        // The count is set before the zones are named; zones are numbered from 1.
        a.General().SetNumberOfZones(100);
        for (int z = 1; z <= 100; ++z) a.Zone(z).SetName("Zone " + std::to_string(z));
        bool ok = false;
        r->DocumentObject()->BeginSection("A1PS-T.RTF", b.dir.Str(), "System Psychrometrics", "P",
                                          "C", "QZT", "4.2", 1, ok);
        MakeSystemPsychrometrics(*r, ok, false);
        MakeSystemPsychrometrics(*r, ok, true);
        std::string rtf = report::WriteRtf(*r->DocumentObject()->CurrentSection(), nullptr);
        benchmark::DoNotOptimize(rtf);
    }
}
BENCHMARK(BM_TablesOf100ZonesToRtf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
