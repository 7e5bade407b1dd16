// A report class with a section open on a headless viewer, design results stored by hand
// through the result classes, and readers of what the section received.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/testing/ServicesFixture.h"
#include "app/input/UnitServices.h"
#include "app/reports/CSysReports.h"
#include "app/reports/ReportOptions.h"
#include "app/reports/frmReport.h"
#include "engines/design_load/CDesignLoad.h"
#include "engines/design_load/results/ResultContainers.h"
#include "platform/db/Engine.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/report/TextDump.h"
#include "platform/report/testing/ReportTesting.h"

namespace m44::qzt::testing {

// A VAV cooling hour: 1,000 cfm of outdoor air at 95 F mixed with return air to 4,000 cfm at
// 80 F, cooled to 55 F (60,000 Btu/h sensible), 57 F past the fan, a room at 75 F.
inline designload::SysPsychroRecord VavCoolingHour() {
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
    return r;
}

class PsychroBody : public ServicesTest {
  protected:
    void Open() {
        OpenProject();
        services.editorBackend = &backend;
        services.pictureRenderer = std::make_shared<report::testing::TestRenderer>();
        services.tempPath = [] { return std::string(); };
        viewer = std::make_unique<frmReport>(state->host, services);
        viewer->Load();
        rep = std::make_unique<CSysReports>(*state, *viewer);
        rep->InitNameTables(true);
        rep->SetLemvor(&state->input.UnitCaption());
        rep->SetReportOptions(&options);
        load = std::make_shared<designload::CDesignLoad>();
        rep->SetDesignLoad(load);
        NewSection();
    }
    // Opens the run on the cooling peak the design options name: July at `hour`.
    void OpenAtJulyPeak(long hour) {
        Open();
        Design().SetForPeakHour(7, false);
        Design().SetMonth(7, 7);
        Design().SetHour(7, static_cast<std::int16_t>(hour));
    }
    // Saves the project's design weather: city, location and elevation (ft).
    void SaveDesignWeather(const std::string& city, const std::string& location, float elevation) {
        items::WeatherData w;
        w.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        w.SetDesignDataFileName(state->paths.g_szDesignWeatherFile);
        w.SetCityName(city);
        w.SetLocationName(location);
        w.SetElevation(elevation);
        ASSERT_TRUE(w.Save(items::WeatherData::kDesign));
    }
    void NewSection() {
        bool ok = false;
        ++sections;
        rep->DocumentObject()->BeginSection("A1PS-T" + std::to_string(sections) + ".RTF",
                                            temp.Str(), "System Psychrometrics for S1", "P", "C",
                                            "QZT", "4.2", 1, ok);
        ASSERT_TRUE(ok);
    }
    void SI() { state->input.UnitCaption().UnitType(1); }
    designload::CCSSAir& SSAir() { return *load->SSAir(); }
    items::AirSystemData& Air() { return rep->AirSystem(); }
    SystemDesignOptions& Design() { return options.SystemDesign(); }
    // Stores the state points of a cooling hour (month 1..12) or of the heating design (0).
    void StoreState(long month, long hour, const designload::SysPsychroRecord& r) {
        if (month == 0)
            load->SPAir()->SPAirHtg()->SetStruct(r);
        else
            load->SPAir()->SPAirClg(month, static_cast<std::int16_t>(hour))->SetStruct(r);
    }
    void Peak(long month, long hour) {
        auto r = SSAir().Struct();
        r.CoolCoilMonth = static_cast<std::int16_t>(month);
        r.CoolCoilHour = static_cast<std::int16_t>(hour);
        SSAir().SetStruct(r);
    }
    // Zone results: one per zone, each hour record as given.
    void StoreZone(int zone, long month, long hour, const designload::HourlyZoneRecord& z) {
        while (load->HLZones().Count() < zone)
            load->HLZones().Add(std::make_shared<designload::CCHLZone>());
        auto h = std::make_shared<designload::CCHourlyZone>();
        h->SetStruct(z);
        auto hl = load->HLZones().Item(zone);
        if (month == 0)
            hl->SetHLZoneHtg(h);
        else
            hl->SetHLZoneClg(month, static_cast<std::int16_t>(hour), h);
    }
    const report::SectionContent& Content() const {
        return rep->DocumentObject()->CurrentSection()->Content();
    }
    std::string Dump() const {
        return report::DumpSection(*rep->DocumentObject()->CurrentSection());
    }
    // The tables of the section, each row as its cell texts.
    std::vector<std::vector<std::vector<std::string>>> Tables() const {
        std::vector<std::vector<std::vector<std::string>>> out;
        for (const auto& b : Content().body)
            if (auto* t = std::get_if<report::Table>(&b.content)) {
                out.emplace_back();
                for (const auto& row : t->rows) {
                    out.back().emplace_back();
                    for (const auto& c : row.cells) out.back().back().push_back(c.text);
                }
            }
        return out;
    }
    // The paragraph texts of the section in order.
    std::vector<std::string> Paragraphs() const {
        std::vector<std::string> out;
        for (const auto& b : Content().body)
            if (auto* p = std::get_if<report::Paragraph>(&b.content)) {
                std::string s;
                for (const auto& seg : p->segments)
                    for (const auto& r : seg.runs) s += r.text;
                out.push_back(s);
            }
        return out;
    }
    // Column 1 of the data rows of table t (the three header rows left out).
    std::vector<std::string> Components(int t = 0, int header = 3) const {
        std::vector<std::string> out;
        auto tables = Tables();
        if (t >= static_cast<int>(tables.size())) return out;
        for (std::size_t i = static_cast<std::size_t>(header); i < tables[t].size(); ++i)
            out.push_back(tables[t][i][0]);
        return out;
    }

    int sections = 0;
    ReportViewerServices services;
    report::testing::RecordingEditorBackend backend;
    std::unique_ptr<frmReport> viewer;
    std::unique_ptr<CSysReports> rep;
    ReportOptions options;
    std::shared_ptr<designload::CDesignLoad> load;
};

}  // namespace m44::qzt::testing
