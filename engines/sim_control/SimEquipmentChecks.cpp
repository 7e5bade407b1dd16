// Checks of an air system's own configuration before its calculation: a single-zone type
// with more zones, a stored value outside its editor's limits, and, for a simulation, packaged
// equipment whose design capacity or power the user has not entered (nothing sizes them; the year
// would run with no energy), and a two-pipe fan coil whose cooling and heating seasons overlap.
#include <string>

#include "engines/sim_control/CSimControl.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/EditorLimits.h"
#include "platform/items/airsystem/HeatingUnits.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::simcontrol {

void CSimControl::CheckSystemEquipment(const items::AirSystemData& sys, bool simulation,
                                       long& count) {
    const auto& g = sys.General();
    const SystemType type = g.SystemType();
    const int zones = g.NumberOfZones();
    if ((IsSingleZoneType(type)) && zones > 1) Record(215, sys, count);
    // Every value the editor holds to limits, inside them: a stored system that bypassed the
    // editor (import, translation, another program) would otherwise design and run at its
    // word. One entry per value, naming the field, the value and the limits.
    for (const items::LimitBreach& b : items::EditorLimitBreaches(sys, simulation))
        RecordWith(222, sys, count, items::DescribeBreach(b, [this](double v, int code) {
                       return Quantity(v, code, "0.0#", "0.0#");
                   }));
    if (!simulation) return;

    // One entry per value left at zero, its text naming the value and the unit.
    const auto need = [&](float value, const std::string& what) {
        if (value > 0.0f) return;
        const long before = m_RptErr->Count();
        Record(216, sys, count);
        if (m_RptErr->Count() == before) return;
        auto e = m_RptErr->Item(m_RptErr->Count());
        const std::string& d = e->Description();
        const auto at = d.find('@');
        if (at != std::string::npos) e->SetDescription(d.substr(0, at) + what + d.substr(at + 1));
    };
    const auto dx = [&](const auto& part, const std::string& unit) {
        need(part.GrossCapacity(), "gross capacity of the " + unit);
        need(part.CompressorPower(), "compressor power of the " + unit);
    };
    const bool terminal = g.EquipmentClass() == EquipmentClass::TerminalUnits;
    const auto& pc = sys.PrecoolCoil();
    if (pc.Present() && pc.PrecoolSource() == CoolingSource::AirCooledDX)
        dx(pc, terminal ? "vent cooling unit" : "precool unit");
    // A unit that only reheats for the dehumidifier (its coil unticked) is held and billed as
    // its coil's: its capacity too must be entered.
    const auto& ph = sys.PreheatCoil();
    if (items::PreheatUnitRuns(sys) && IsCombustion(ph.PreheatSource()))
        need(ph.HeatingCapacity(),
             "heating capacity of the " +
                 std::string(terminal ? "vent heating unit" : "preheat unit"));
    const auto& cc = sys.CoolingCoil();
    const auto& hc = sys.HeatingCoil();
    if (!terminal) {
        if (cc.Present() && IsDXCooling(cc.Source())) dx(cc, "central cooling unit");
        const bool heater = items::CentralHeatingUnitRuns(sys);
        if (heater && hc.Source() == HeatSource::AirSourceHeatPump) dx(hc, "central heating unit");
        if (heater && IsCombustion(hc.Source()))
            need(hc.HeatingCapacity(), "heating capacity of the central heating unit");
        return;
    }
    // A two-pipe fan coil has one water loop, chilled or hot: a month in which both its
    // terminal cooling and its terminal heating are available would let its units heat and
    // cool in the same hour. One entry, naming the months both allow.
    if (IsTwoPipe(type) && cc.Present() && hc.Present()) {
        static const char* const kMonths[12] = {"January",   "February", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};
        std::string both;
        for (int m = 1; m <= 12; ++m)
            if (cc.MonthAvailable(m) && hc.MonthAvailable(m))
                both += (both.empty() ? "" : ", ") + std::string(kMonths[m - 1]);
        if (!both.empty()) {
            const long before = m_RptErr->Count();
            Record(218, sys, count);
            if (m_RptErr->Count() != before) {
                auto e = m_RptErr->Item(m_RptErr->Count());
                const std::string& d = e->Description();
                const auto at = d.find('@');
                if (at != std::string::npos)
                    e->SetDescription(d.substr(0, at) + both + d.substr(at + 1));
            }
        }
    }
    const bool loop = type == SystemType::WaterSourceHeatPump;
    for (int z = 1; z <= zones; ++z) {
        const auto& zd = sys.Zone(z);
        const std::string of = " of the terminal unit of zone " + std::to_string(z);
        if (loop || (cc.Present() && cc.Source() == CoolingSource::AirCooledDX)) {
            need(zd.TermCoolingGrossCapacity(), "gross cooling capacity" + of);
            need(zd.TermCoolingCompressorPower(), "cooling compressor power" + of);
        }
        if (loop || (hc.Present() && hc.Source() == HeatSource::AirSourceHeatPump)) {
            need(zd.TermHeatingGrossCapacity(), "gross heating capacity" + of);
            need(zd.TermHeatingCompressorPower(), "heating compressor power" + of);
        }
        if (hc.Present() && IsCombustion(hc.Source()))
            need(zd.TermCombustionCapacity(), "heating capacity" + of);
    }
}

}  // namespace m44::simcontrol
