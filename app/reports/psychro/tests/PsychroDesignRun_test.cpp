// The psychrometric reports through the report run (CIDOReport::BuildReport, design mode),
// with design results stored by hand through the result classes: the tables at the cooling
// peak and the heating design on a page of their own, the chart picture, and the systems the
// chart refuses.
#include <gtest/gtest.h>

#include "app/reports/psychro/RegisterPsychro.h"
#include "app/reports/tests/ReportRunFixture.h"
#include "engines/design_load/CDesignLoad.h"
#include "engines/design_load/results/ResultContainers.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemData.h"

namespace m44::qzt::testing {

class PsychroRun : public ReportRun {
  protected:
    long NewSystem(const std::string& name, long type) {
        forms::testing::FormDriver d(Main());
        d.ClickNode("TreeView1", "Syst");
        editors[4]->nextName = name;
        d.ClickItem("ListView1", "SystemNew");
        d.DblClickItem("ListView1", "SystemNew");
        const long index = editors[4]->lastIndex;
        auto a = Open(index);
        a->General().SetSystemType(KindFromStored<SystemType>(type));
        a->SupplyFan().SetConfiguration(FanConfiguration::DrawThrough);
        a->CoolingCoil().SetPresent(true);
        EXPECT_TRUE(a->Save());
        a->Database()->Close();
        return index;
    }
    std::shared_ptr<items::AirSystemData> Open(long index) {
        auto a = std::make_shared<items::AirSystemData>();
        a->SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        a->SetWorkFolder(state->paths.g_szSystemFolder);
        a->SetFilePrefix(state->paths.g_szSystemFilePrefix);
        a->SetLoadParts(items::aspAll);
        EXPECT_TRUE(a->Load(static_cast<std::int16_t>(index)));
        return a;
    }
    // Results stored by hand: July 15:00 and the heating design, with the coil's peak.
    void SaveResults(long index, long coolMonth) {
        auto a = Open(index);
        designload::CDesignLoad dl;
        dl.SetAirSystem(a);
        auto common = std::make_shared<designload::CDLCommonData>();
        common->SetWorkPath(WorkFolder() + "/");
        common->SetDesLoadFilePrefix("QZT42D");
        dl.Setup(common);
        dl.SSAir()->SetCoolCoilMonth(coolMonth);
        dl.SSAir()->SetCoolCoilHour(15);
        designload::SysPsychroRecord r{};
        r.VentDB = 95;
        r.VentSH = 0.0140f;
        r.VentCFM = 1000;
        r.MixDB = 80;
        r.MixSH = 0.0105f;
        r.MixCFM = 4000;
        r.CoolCoilDB = 55;
        r.CoolCoilSH = 0.0088f;
        r.CoolCoilCFM = 4000;
        r.CoolCoilSens = 60000;
        r.SupplyFanDB = 57;
        r.SupplyFanSH = 0.0088f;
        r.SupplyFanCFM = 4000;
        r.ZoneDB = 75;
        r.ZoneSH = 0.0093f;
        r.ZoneCFM = 4000;
        dl.SPAir()->SPAirClg(7, 15)->SetStruct(r);
        r.VentDB = -40;
        r.VentSH = 0.0001f;
        dl.SPAir()->SPAirHtg()->SetStruct(r);
        ASSERT_TRUE(dl.Save());
        a->Database()->Close();
    }
    std::string Shown(const std::string& file) const {
        for (const auto& s : shown)
            if (s.find("|" + file + "\n") != std::string::npos) return s;
        ADD_FAILURE() << file << " not shown";
        return {};
    }
};

TEST_F(PsychroRun, TablesAndChartThroughTheDesignRun) {
    RegisterPsychroReports(services);
    StartWithDriver();
    const long vav = NewSystem("A VAV", 8), wshp = NewSystem("B Heat Pumps", 14),
               none = NewSystem("C No Cooling", 8);
    SaveResults(vav, 7);
    SaveResults(wshp, 7);
    SaveResults(none, 0);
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
    const std::string tables = Shown(file(vav, "PS-T.RTF"));
    const auto cooling = tables.find("July DESIGN COOLING DAY, 1500");
    const auto brk = tables.find("PAGE BREAK");
    const auto heating = tables.find("WINTER DESIGN HEATING");
    ASSERT_NE(cooling, std::string::npos) << tables;
    ASSERT_NE(heating, std::string::npos) << tables;
    EXPECT_LT(cooling, brk);
    EXPECT_LT(brk, heating);
    EXPECT_NE(tables.find("\"-40.0\"", heating), std::string::npos) << "the heating record";
    const std::string chart = Shown(file(vav, "PS-G.RTF"));
    EXPECT_NE(chart.find("landscape"), std::string::npos);
    EXPECT_NE(chart.find("PICTURE code 1 9x6 in"), std::string::npos) << chart;
    EXPECT_NE(chart.find("title line 2 \"Data for: July DESIGN COOLING DAY, 1500||\""),
              std::string::npos);
    EXPECT_NE(Shown(file(wshp, "PS-G.RTF"))
                  .find("The psychrometric graph cannot be generated for this type of system."),
              std::string::npos);
    // No cooling peak: the heating tables alone, without a leading break; no chart.
    const std::string noneTables = Shown(file(none, "PS-T.RTF"));
    EXPECT_EQ(noneTables.find("PAGE BREAK"), std::string::npos);
    EXPECT_NE(noneTables.find("WINTER DESIGN HEATING"), std::string::npos);
    const std::string noneChart = Shown(file(none, "PS-G.RTF"));
    EXPECT_NE(noneChart.find("no cooling data is available"), std::string::npos);
    EXPECT_EQ(noneChart.find("PICTURE"), std::string::npos);
}

}  // namespace m44::qzt::testing
