// The psychrometric reports through the report run (CIDOReport::BuildReport, design mode),
// with design results stored by hand through the result classes: the tables at the cooling
// peak and the heating design on a page of their own, the chart picture, and the systems the
// chart refuses.
#include <gtest/gtest.h>

#include "app/reports/psychro/RegisterPsychro.h"
#include "app/reports/psychro/tests/PsychroFixture.h"
#include "app/reports/tests/ReportRunFixture.h"
#include "engines/design_load/CDesignLoad.h"
#include "engines/design_load/results/ResultContainers.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemData.h"

namespace m44::qzt::testing {

class PsychroRun : public ReportRun {
  protected:
    long NewSystem(const std::string& name, long type) {
        const long index = ReportRun::NewSystem(name);
        ChangeSystem(index, [type](items::AirSystemData& a) {
            a.General().SetSystemType(KindFromStored<SystemType>(type));
            a.SupplyFan().SetConfiguration(FanConfiguration::DrawThrough);
            a.CoolingCoil().SetPresent(true);
        });
        return index;
    }
    // Results stored by hand: July 15:00 and the heating design, with the coil's peak.
    void SaveResults(long index, long coolMonth) {
        StoreDesignResults(index, [coolMonth](designload::CDesignLoad& dl) {
            dl.SSAir()->SetCoolCoilMonth(coolMonth);
            dl.SSAir()->SetCoolCoilHour(15);
            designload::SysPsychroRecord r = VavCoolingHour();
            dl.SPAir()->SPAirClg(7, 15)->SetStruct(r);
            r.VentDB = -40;
            r.VentSH = 0.0001f;
            dl.SPAir()->SPAirHtg()->SetStruct(r);
        });
    }
};

TEST_F(PsychroRun, TablesAndChartThroughTheDesignRun) {
    RegisterPsychroReports(services);
    StartWithDriver();
    const long vav = NewSystem("A VAV", 8), wshp = NewSystem("B Heat Pumps", 14),
               none = NewSystem("C No Cooling", 8);
    ASSERT_NO_FATAL_FAILURE(SaveResults(vav, 7));
    ASSERT_NO_FATAL_FAILURE(SaveResults(wshp, 7));
    ASSERT_NO_FATAL_FAILURE(SaveResults(none, 0));
    onDialog = [](ReportOptions& o) {
        auto& d = o.SystemDesign();
        d.SetTableSelected(7, true);
        d.SetGraphSelected(7, true);
        d.SetForPeakHour(7, true);
    };
    ExpectViewer();
    Run(rmDesign, rcSystems, {double(vav), double(wshp), double(none)});
    ASSERT_EQ(viewerShown, 1);
    const auto file = [](long i, const char* code) { return "A" + std::to_string(i) + code; };
    const std::string tables = ShownSection(file(vav, "PS-T.RTF"));
    const auto cooling = tables.find("July DESIGN COOLING DAY, 1500");
    const auto brk = tables.find("PAGE BREAK");
    const auto heating = tables.find("WINTER DESIGN HEATING");
    ASSERT_NE(cooling, std::string::npos) << tables;
    ASSERT_NE(heating, std::string::npos) << tables;
    EXPECT_LT(cooling, brk);
    EXPECT_LT(brk, heating);
    EXPECT_NE(tables.find("\"-40.0\"", heating), std::string::npos) << "the heating record";
    const std::string chart = ShownSection(file(vav, "PS-G.RTF"));
    EXPECT_NE(chart.find("landscape"), std::string::npos);
    EXPECT_NE(chart.find("PICTURE code 1 9x6 in"), std::string::npos) << chart;
    EXPECT_NE(chart.find("title line 2 \"Data for: July DESIGN COOLING DAY, 1500||\""),
              std::string::npos);
    EXPECT_NE(ShownSection(file(wshp, "PS-G.RTF"))
                  .find("The psychrometric graph cannot be generated for this type of system."),
              std::string::npos);
    // No cooling peak: the heating tables alone, without a leading break; no chart.
    const std::string noneTables = ShownSection(file(none, "PS-T.RTF"));
    EXPECT_EQ(noneTables.find("PAGE BREAK"), std::string::npos);
    EXPECT_NE(noneTables.find("WINTER DESIGN HEATING"), std::string::npos);
    const std::string noneChart = ShownSection(file(none, "PS-G.RTF"));
    EXPECT_NE(noneChart.find("no cooling data is available"), std::string::npos);
    EXPECT_EQ(noneChart.find("PICTURE"), std::string::npos);
}

}  // namespace m44::qzt::testing
