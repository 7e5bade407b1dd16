// Test support: a design-load run over a sample project in a temporary folder, with the
// calculator's events recorded.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engines/design_load/CDesignLoad.h"
#include "engines/design_load/testing/DesignLoadProject.h"
#include "platform/runtime/testing/TempDir.h"

namespace m44::designload::testing {

// Humidity ratio (lb/lb) of air at dry bulb t (F), relative humidity rh (percent) and pressure
// p (psia), worked as by hand: the saturation pressure over water of the ASHRAE Handbook of
// Fundamentals (2017, ch. 1, eq. 6, inch-pound constants) and W = 0.621945 pw / (p - pw).
inline double HandHumidityRatio(double p, double t, double rh) {
    const double T = t + 459.67;  // R
    const double pws =
        std::exp(-1.0440397e4 / T - 11.294650 - 2.7022355e-2 * T + 1.2890360e-5 * T * T -
                 2.4780681e-9 * T * T * T + 6.5459673 * std::log(T));
    const double pw = rh / 100.0 * pws;
    return 0.621945 * pw / (p - pw);
}

struct ProgressRecorder : IProgressSink {
    std::vector<std::string> sent;
    long SetText(const std::string& m) override {
        sent.push_back(m);
        return 1;
    }
};

class DesignRun {
  public:
    DesignRun() : project(dir.path()) {
        calc.OnError.Connect([this](const ErrorEventArgs& e) { errors.push_back(e); });
    }
    // Runs the calculator over `system` (the project's common data unless given).
    bool Calculate(std::shared_ptr<items::AirSystemData> system,
                   std::shared_ptr<CDLCommonData> common = nullptr) {
        calc.SetAirSystem(std::move(system));
        calc.Setup(common ? common : project.Common());
        return calc.Calculate();
    }
    // The run went through every phase without an event.
    bool SpacePhaseCompleted() const { return errors.empty(); }
    std::string Events() const {
        std::string s;
        for (const auto& e : errors)
            s += e.ClassName + " " + e.Method + " " + std::to_string(e.Number) + " " +
                 e.Description + "\n";
        return s;
    }

    m44::testing::TempDir dir;
    DesignLoadProject project;
    CDesignLoad calc;
    std::vector<ErrorEventArgs> errors;
};

// A calculator over a system of equipment-only spaces of the given floor areas, zone by zone
// (each space asking `oa` cfm of outdoor air), with empty working tables at a site pressure:
// ready for the sizing phase without the space phase, on loads set by hand. `prepare` sets the
// system up before the calculator takes it.
struct SizingBench {
    DesignRun run;
    std::shared_ptr<items::AirSystemData> sys;
    CDesignLoad& calc = run.calc;

    SizingBench(SystemType type, const std::vector<std::vector<float>>& zoneAreas, float oa,
                float psia, const std::function<void(items::AirSystemData&)>& prepare = {}) {
        std::vector<std::vector<std::int16_t>> zones;
        int n = 0;
        for (const auto& areas : zoneAreas) {
            zones.emplace_back();
            for (float a : areas)
                zones.back().push_back(
                    run.project.EquipmentSpace("S" + std::to_string(++n), a, 0.0f, 0, 0, oa));
        }
        sys = run.project.System(type, zones);
        if (prepare) prepare(*sys);
        calc.SetAirSystem(sys);
        calc.Setup(run.project.Common());
        calc.SetSitePressure(psia);
        calc.CreateRunTables();
    }
    SpaceDesignRecord& Space(int k) { return calc.Tables().SpaceRecords.at(k - 1); }
};

}  // namespace m44::designload::testing
