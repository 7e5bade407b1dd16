// A run of one report category through the report driver, headless: a simulation control
// that always succeeds, the sections the viewer was shown with (each checked to keep within
// the page) recorded before the viewer closes, and the stored simulation weather the runs
// read. On the started program (`SectionRun`) or on the shared services alone, without the
// main window (`SectionRunOn<ServicesTest>`).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "app/core/testing/ServicesFixture.h"
#include "app/reports/CIDOReport.h"
#include "app/reports/tests/ViewerCheck.h"
#include "app/testing/MainFixture.h"
#include "engines/sim_control/CSCCommonData.h"
#include "platform/db/Engine.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/items/WeatherData.h"
#include "platform/report/TextDump.h"
#include "platform/report/testing/ReportTesting.h"
#include "platform/weather/SimWeatherYear.h"

namespace m44::qzt::testing {

// A simulation control whose every run succeeds without errors.
struct PassingSimControl : ISimControl {
    bool CreateSimContext(const simcontrol::CSCCommonData&, simcontrol::ReportOptionKind&,
                          const std::vector<double>&) override {
        return true;
    }
    SimCtrlResult Run() override { return SC_OK; }
    std::vector<CSimCtlErrStruct> GetSimError() const override { return {}; }
};

template <class Base>
class SectionRunOn : public Base {
    static constexpr bool kWithMainWindow = std::is_base_of_v<MainWindowTest, Base>;

  protected:
    // Starts the program (or opens a project on the services) with the category's reports
    // (`registerReports`) and the driver.
    void StartSections(void (*registerReports)(ReportDriverServices&)) {
        if constexpr (kWithMainWindow)
            this->Start();
        else
            this->OpenProject();
        UseHeadlessViewer(services, backend);
        services.optionsDialog = [this](ReportOptions& o) {
            if (onDialog) onDialog(o);
            return 1;
        };
        services.simControl = [] { return std::make_unique<PassingSimControl>(); };
        registerReports(services);
        RegisterReportDriver(*this->state, services);
        this->ui->OnModal("frmReport", [this](forms::testing::FormDriver& v) {
            ++viewerShown;
            const auto [driver, doc] = ViewerShows(*this->state, true);
            ASSERT_NE(doc, nullptr);
            shown.clear();
            for (int i = 1; i <= doc->Count(); ++i)
                shown.push_back(doc->Section(i).FileName() + "|" + doc->Section(i).Title() + "\n" +
                                report::DumpSection(doc->Section(i)));
            WhileShown(*doc, *driver);
            v.form().Unload();
        });
    }
    // Called while the viewer shows the sections (their files exist until it closes).
    virtual void WhileShown(report::ReportDocument&, CIDOReport&) {}
    // Runs the driver on `selection` of `category` in report mode `mode`, to the viewer.
    void RunCategory(int mode, int category, std::vector<double> selection) {
        this->state->reportDriver = this->state->plugins.reportDriver();
        this->state->reportDriver->UnitCaption = &this->state->input.UnitCaption();
        if constexpr (kWithMainWindow) this->state->reportDriver->SetOwner(&this->Main());
        this->state->reportDriver->BuildReport(mode, category, selection, true, false);
    }
    // A stored simulation weather of `city` whose January 1 falls on `janOne` (0 Sunday):
    // every hour `dryBulb` F with the humidity ratio `humidityRatio`.
    void StoreSimulationWeather(std::int16_t janOne, const std::string& city, float dryBulb,
                                float humidityRatio) {
        items::WeatherData w;
        w.SetDatabase(db::OpenDatabase(this->state->paths.g_szIndexDb));
        w.SetDesignDataFileName(this->state->paths.g_szDesignWeatherFile);
        w.SetSimDataFileName(this->state->paths.g_szSimWeatherFile);
        w.SetSimHourlyFileName(this->state->paths.g_szHourlyWeatherFile);
        ASSERT_TRUE(w.Load(items::WeatherData::kSimulation, 0));
        weather::SimWeatherSite site;
        site.city = city;
        weather::SimWeatherHours hours;
        hours.Resize();
        std::fill(hours.dryBulb.begin(), hours.dryBulb.end(), dryBulb);
        std::fill(hours.humidityRatio.begin(), hours.humidityRatio.end(), humidityRatio);
        w.SetSimulationWeather(site, hours);
        w.SetSimCityName(city);
        w.SetJanFirstDay(janOne);
        ASSERT_TRUE(w.Save(items::WeatherData::kSimulation));
        w.Database()->Close();
    }

    ReportDriverServices services;
    report::testing::RecordingEditorBackend backend;
    std::function<void(ReportOptions&)> onDialog;
    int viewerShown = 0;
    std::vector<std::string> shown;
};

using SectionRun = SectionRunOn<MainWindowTest>;

}  // namespace m44::qzt::testing
