// The weather report test fixture: a project opened on the shared services (no main window),
// the weather report run driven headless, and the sections it shows read back as the
// platform's text dump.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/core/testing/ServicesFixture.h"
#include "app/input/UnitServices.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/tests/ReadBack.h"
#include "app/reports/tests/ViewerCheck.h"
#include "app/reports/weather/RegisterWeatherReports.h"
#include "platform/db/Engine.h"
#include "platform/items/WeatherData.h"
#include "platform/report/TextDump.h"
#include "platform/report/testing/ReportTesting.h"

namespace m44::qzt::testing {

using forms::testing::FormDriver;

// Turns the member fields into one report run: a test fills the stored weather with Store, sets
// the ticks and the date range, then calls Run and checks the texts it returns. The options
// callback reads those fields through the captured fixture, so changes made between two runs take
// effect in the next one. Run empties the shown list first, so its result holds that run's
// sections alone.
class WeatherReports : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        OpenProject();
        UseHeadlessViewer(services, backend);
        // Stands in for the options dialog: copies the ticks and range, then returns 1 without
        // asking anyone.
        services.optionsDialog = [this](ReportOptions& o) {
            for (std::int16_t i = 0; i <= 7; ++i) o.Weather().SetReportSelected(i, ticked[i]);
            o.Weather().SetStart(startMonth, startDay);
            o.Weather().SetEnd(endMonth, endDay);
            return 1;
        };
        RegisterWeatherReports(services);
        RegisterReportDriver(*state, services);
        RecordShownDumps(*ui, *state, shown, keep, [this](CIDOReport& driver) {
            // Assigned rather than appended, so the log of an earlier recording is replaced.
            graphCommands = driver.Viewer()->repGraph.CommandLog();
        });
    }
    // The project's design weather as stored, changed by `change`.
    void Store(const std::function<void(items::WeatherData&)>& change) {
        items::WeatherData w;
        w.SetDatabase(db::OpenDatabase(state->paths.g_szIndexDb));
        w.SetDesignDataFileName(state->paths.g_szDesignWeatherFile);
        w.SetSimDataFileName(state->paths.g_szSimWeatherFile);
        w.SetSimHourlyFileName(state->paths.g_szHourlyWeatherFile);
        // Both parts are loaded before the change and saved after it, so a change may touch
        // either. A failed ASSERT leaves only this function; the calling test goes on.
        ASSERT_TRUE(w.Load(items::WeatherData::kDesign));
        ASSERT_TRUE(w.Load(items::WeatherData::kSimulation));
        change(w);
        ASSERT_TRUE(w.Save(items::WeatherData::kDesign));
        ASSERT_TRUE(w.Save(items::WeatherData::kSimulation));
        w.Database()->Close();
    }
    std::vector<std::string> Run(long mode) {
        shown.clear();
        state->reportDriver = state->plugins.reportDriver();
        // Shares the project's unit caption, so a unit system set between runs shows in the next
        // report.
        state->reportDriver->UnitCaption = &state->input.UnitCaption();
        // With all eight ticked, mode -1 yields eight sections and 0 only the four design ones.
        state->reportDriver->SetMode(static_cast<int>(mode));
        int m = 1;
        state->reportDriver->BuildReport(m, rcWeather, {}, true, false);
        return shown;
    }
    static bool Has(const std::string& s, const std::string& part) {
        return s.find(part) != std::string::npos;
    }
    static std::string ValueOf(const std::string& s, const std::string& label) {
        // The dump spells a tab as backslash and t. From "]City\tTestville" this returns
        // "Testville"; the bracket keeps the label from matching the tail of a longer one.
        const std::string key = "]" + label + "\\t";
        const auto at = s.find(key);
        if (at == std::string::npos) return {};
        return s.substr(at + key.size(), s.find('\n', at) - at - key.size());
    }
    static std::vector<std::string> Lines(const std::string& s, const std::string& part) {
        return LinesContaining(s, part);
    }

    ReportDriverServices services;
    report::testing::RecordingEditorBackend backend;
    // Indexes 0 to 3 are the design sections, 4 to 7 the simulation ones.
    std::array<bool, 8> ticked{};
    std::int16_t startMonth = 7, endMonth = 7, startDay = 1, endDay = 1;
    std::vector<std::string> shown;
    std::filesystem::path keep;      // where the shown sections are copied, when set
    std::vector<int> graphCommands;  // the graph control's codes over the run
};

}  // namespace m44::qzt::testing
