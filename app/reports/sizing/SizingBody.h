// What the three sizing summaries share: the steps runner, the body every block reads
// (document, system, design results, unit services), and the system information block.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/AppState.h"
#include "app/input/InputServices.h"
#include "app/input/UnitServices.h"
#include "app/reports/CSysReports.h"
#include "app/reports/DesignText.h"
#include "app/reports/ReportText.h"
#include "engines/design_load/CDesignLoad.h"
#include "engines/design_load/results/ResultContainers.h"
#include "engines/design_load/results/ResultRecords.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Types.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportTable.h"
#include "platform/runtime/Error.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Strings.h"

namespace m44::qzt::sizing {

using designload::CCSSAir;
using designload::CCTerminalSizing;
using report::Missing;
using report::ReportDocument;
using report::ReportGrid;

constexpr long kRed = 255L;
constexpr long kBlockKeep = 0x4000L;
constexpr long kBlockLast = 0x8000L;
constexpr double kRowHeight = 0.15625;  // 5/32 in

// A result object the calculator did not give (a zone outside its collections, a missing
// terminal record): reading a member of it fails as a missing object does.
template <class T>
T& Need(const std::shared_ptr<T>& p) {
    if (!p) Raise(errObjectVariableNotSet);
    return *p;
}

// Runs the steps of a body: directly (an error ends the body) or under the zone summary's
// trap (a failed step writes nothing and the body goes on).
struct Steps {
    StepTrap* trap = nullptr;
    template <class F>
    void operator()(F&& f) {
        if (trap)
            trap->Step(std::forward<F>(f));
        else
            f();
    }
    template <class F>
    bool Test(F&& f) {
        return trap ? trap->Test(std::forward<F>(f)) : static_cast<bool>(f());
    }
};

// What every block reads: the document, the system, the results and the unit services.
struct Body {
    explicit Body(CSysReports& rep)
        : r(rep), d(*rep.DocumentObject()), sys(rep.AirSystem()), in(rep.State().input) {}
    CSysReports& r;
    ReportDocument& d;
    items::AirSystemData& sys;
    app::InputServices& in;

    designload::CDesignLoad& Load() {
        designload::CDesignLoad* p = r.DesignLoad();
        if (!p) Raise(errObjectVariableNotSet);
        return *p;
    }
    CCSSAir& SS() { return Need(Load().SSAir()); }
    designload::CCWthr& Wthr() { return Need(Load().Weather()); }
    CCTerminalSizing& Terminal(int zone) {
        return Need(Need(Load().TSZone(static_cast<std::int16_t>(zone))).TerminalSizing());
    }
    designload::CCSpace& Space(int zone, int slot) {
        auto& z = Need(Load().DLZone(static_cast<std::int16_t>(zone)));
        return Need(Need(z.DLSpace(static_cast<std::int16_t>(slot))).Space());
    }
    bool InchPound() {
        app::clsUnitCaption* u = r.Lemvor();
        return (u ? u->UnitType() : in.UnitCaption().UnitType()) == 0;
    }
    std::string U(int code) { return UnitText(r, code); }
    std::string V(float stored, int code, const char* pattern) {
        return DisplayValue(in, stored, code, pattern);
    }
    void Line(const std::string& label, const std::string& value, const std::string& unit,
              bool tabbed, report::Opt<long> colour = Missing) {
        WriteDataLine(d, label, value, unit, tabbed, Missing, colour);
    }
    void Message(const std::string& text) { WriteHeading(d, text, 8.0, kRed, true); }
};

// A horsepower (550 ft·lbf/s) in kilowatts: brake horsepower is an inch-pound unit, so
// the SI reports show a fan's shaft power in kilowatts.
inline constexpr double kKilowattsPerHorsepower = 550.0 * 0.3048 * 4.4482216152605 / 1000.0;

// A unit caption in parentheses, as the table headings show it.
inline std::string InParens(const std::string& s) { return "(" + s + ")"; }

// The red line that stands for a report whose design weather cannot be loaded.
void WriteWeatherNotLoaded(ReportDocument& d);
// The system's design weather, loaded into `w`; false when it cannot be.
bool LoadDesignWeather(Body& b, items::WeatherData& w);
// The system information block that both the system and the zone summaries open with.
void WriteSystemInformation(Body& b, items::WeatherData& w, Steps& step, bool zoneSummary);

}  // namespace m44::qzt::sizing
