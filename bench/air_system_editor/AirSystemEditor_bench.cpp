// The air-system editor on a 100-zone VAV system (10 spaces a zone, every zone panel per
// zone, fan-powered boxes with reheat and zone heating units, user-defined sizing): opened
// from the main window, the Zone Components and Sizing Data tabs loaded, and OK, which
// walks every zone of every panel and of the sizing grid before it saves.
#include <benchmark/benchmark.h>

#include <string>

#include "app/editors/air_system/tests/SystemEditorFixture.h"

namespace {

using namespace m44;
using m44::editors::frmSystem;
using m44::forms::testing::FormDriver;

constexpr int kZones = 100;
constexpr int kSpacesPerZone = 10;

class EditorRun : public editors::testing::SystemEditorTest {
  public:
    void TestBody() override {}
    void Up() { SetUp(); }
    void Down() { TearDown(); }

    // A saved system as the editor makes it; its index, or 0 when OK refused it.
    std::int16_t Prepare() {
        Start();
        Register(true);
        const auto fan = AddSchedule("Fan hours", 1);
        std::vector<std::int16_t> spaces;
        for (int i = 1; i <= kZones * kSpacesPerZone; ++i)
            spaces.push_back(AddSpace("Space " + std::to_string(i)));
        frmSystem& ed = Open("SystemNew");
        FormDriver e = Ed();
        e.EnterText("txtName", "Large VAV");
        e.Select("cmbEquipClass", "Packaged Rooftop Units");
        e.Select("cmbSystemType", "VAV");
        e.EnterText("txtNumZones", std::to_string(kZones));
        e.SelectTab("SSTab1", 1);
        auto& a = *ed.DataObject();
        a.SizingData().SetSizingDataMode(m44::SizingDataMode::UserModified);
        a.SizingData().SetSupplyAirflow(60000.0f);
        for (int z = 1; z <= kZones; ++z) {
            auto& zd = a.Zone(z);
            zd.SetName("Zone " + std::to_string(z));
            for (int k = 1; k <= kSpacesPerZone; ++k) {
                zd.SetSpaceIndex(spaces[static_cast<size_t>((z - 1) * kSpacesPerZone + k - 1)], k);
                zd.SetSpaceMultiplier(1, k);
            }
            zd.SetSameForAllZones(false);
            zd.SetTerminalSameForAllZones(false);
            zd.SetHeatingUnitSameForAllZones(false);
            zd.SetTerminalType(z % 2 == 0 ? SupplyTerminal::SeriesFanPoweredBox
                                          : SupplyTerminal::VAVBoxReheat);
            zd.SetHasReheatCoil(true);
            zd.SetTerminalSupplyTemp(110.0f);
            zd.SetHeatingUnitType(z % 3 == 0 ? ZoneHeatingUnit::FanCoilOATControl
                                             : ZoneHeatingUnit::BaseboardOATControl);
            zd.SetHeatingUnitTripTemp(30.0f);
            zd.SetHeatingUnitSupplyTemp(110.0f);
            auto& sz = a.ZoneSizing(z);
            sz.SetSupplyAirflow(500.0f);
            sz.SetTerminalFanAirflow(200.0f);
            sz.SetHeatingUnitCapacity(5.0f);
            sz.SetReheatCoilCapacity(5.0f);
        }
        e.SelectTab("SSTab1", 2);
        e.Focus("QZTChkBx1", 14);
        e.Select("cboZoneTStatSched", "Fan hours");
        (void)fan;
        e.SelectTab("SSTab1", 3);
        e.Click("cmdOK");
        if (ed.IsLoaded()) return 0;
        return ed.DataObject()->Index();
    }

    // One opening with both zone tabs loaded and OK; false when OK did not save.
    bool OpenAndOk(std::int16_t index) {
        frmSystem& ed = Open("Syst" + std::to_string(index));
        FormDriver e = Ed();
        e.SelectTab("SSTab1", 2);
        e.SelectTab("SSTab1", 3);
        e.Click("cmdOK");
        return !ed.IsLoaded();
    }
};

void BM_OpenLoadAndOk(benchmark::State& st) {
    EditorRun run;
    run.Up();
    const std::int16_t index = run.Prepare();
    if (index == 0) {
        st.SkipWithError("the prepared system was refused on OK");
        run.Down();
        return;
    }
    for (auto _ : st) {
        if (!run.OpenAndOk(index)) {
            st.SkipWithError("OK did not save");
            break;
        }
    }
    st.counters["sec_per_zone"] =
        benchmark::Counter(static_cast<double>(st.iterations()) * kZones,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    run.Down();
}
BENCHMARK(BM_OpenLoadAndOk)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
