// Test support: a sample project with a simulation year, the common data naming its files,
// and a run of the annual simulation that records its events and progress commands.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engines/annual_sim/CAirSysAnnual.h"
#include "engines/design_load/testing/DesignLoadProject.h"
#include "engines/sim_control/CSCCommonData.h"
#include "platform/items/HourlySeries.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::annualsim::testing {

struct RecordingSink : IProgressSink {
    std::vector<std::string> messages;
    long SetText(const std::string& m) override {
        messages.push_back(m);
        return 1;
    }
};

struct AnnualFixture {
    m44::testing::TempDir dir;
    designload::testing::DesignLoadProject project{dir.path()};
    std::vector<ErrorEventArgs> errors;
    RecordingSink sink;

    AnnualFixture() {
        auto w = project.CityWeather(14.696f);
        (void)w;
    }
    // Fills a simulation's common data from the project's files.
    void Fill(simcontrol::CSCCommonData& c) const {
        auto d = project.Common();
        c.Populate(d->IndexDBName(), "", "", d->DesWthFileName(), d->SpaceFileName(),
                   d->ScheduleFileName(), d->ShadeFileName(), d->DoorFileName(), d->WallFileName(),
                   d->WindowFileName(), d->RoofFileName(), project.TowerFile(),
                   project.BoilerFile(), "", "", "", project.SimWeatherFile(), d->WorkPath(),
                   "QZT42", "QZT42D", false, 0, 0);
    }
    // A calculator for `system`, hooked to this fixture's error list and progress sink.
    std::unique_ptr<CAirSysAnnual> Make(const std::shared_ptr<items::AirSystemData>& system) {
        auto calc = std::make_unique<CAirSysAnnual>();
        calc->OnError.Connect([this](const ErrorEventArgs& e) { errors.push_back(e); });
        calc->SetAirSystem(system);
        calc->SetProgressHwnd(&sink);
        Fill(*calc->GetCommonData());
        return calc;
    }
    // Sum of an output's series over the year.
    static double YearSum(items::AirSystemData& a, int id) {
        double s = 0.0;
        auto item = a.OutputItem(id);
        for (int h = 1; h <= 8760; ++h) s += item.Value(h);
        return s;
    }
    static void ChooseOutputs(items::AirSystemData& a, const std::vector<int>& ids) {
        a.General().SetOutputCount(static_cast<std::int16_t>(ids.size()));
        for (std::size_t i = 0; i < ids.size(); ++i)
            a.General().SetOutputFlag(static_cast<std::int16_t>(ids[i]), static_cast<int>(i + 1));
        // A list of the test's own choosing (SetOutputFlags would build the configuration's).
        if (!items::PrepareOutputSeries(a.Outputs(), static_cast<int>(ids.size()),
                                        [&a](int i) { return a.General().OutputFlag(i); }))
            throw std::runtime_error("output list refused");
    }
};

// A tower of the project whose every month's water is `t` F: an open loop's source water, or
// a water-cooled unit's condenser water. Saved; its index.
inline std::int16_t SourceWater(AnnualFixture& f, float t) {
    items::TowerData tower;
    tower.SetDatabase(f.project.Db());
    tower.SetDataFile(f.project.TowerFile());
    if (!tower.Load(f.project.Tower(3))) throw std::runtime_error("tower not loaded");
    for (int m = 1; m <= 13; ++m) tower.SetMonthlyWaterTemp(t, m);
    if (!tower.Save()) throw std::runtime_error("tower not saved");
    return tower.Index();
}

}  // namespace m44::annualsim::testing
