// Checks of an air system's own configuration before its calculation: a single-zone type
// with more zones, and, for a simulation, packaged equipment whose design capacity or power
// the user has not entered (nothing sizes them; the year would run with no energy), and a
// two-pipe fan coil whose cooling and heating seasons overlap.
#include <string>

#include "engines/sim_control/CSimControl.h"
#include "platform/items/airsystem/AirSystemData.h"

namespace m44::simcontrol {

namespace {
bool Combustion(long source) { return source >= 4 && source <= 6; }
}  // namespace

void CSimControl::CheckSystemEquipment(const items::AirSystemData& sys, bool simulation,
                                       long& count) {
    const auto& g = sys.General();
    const long type = g.SystemType();
    const int zones = g.NumberOfZones();
    if ((type == 1 || type == 6) && zones > 1) Record(215, sys, count);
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
    const bool terminal = g.EquipmentClass() == 6;
    const auto& pc = sys.PrecoolCoil();
    if (pc.Present() && pc.Source() == 1) dx(pc, terminal ? "vent cooling unit" : "precool unit");
    const auto& ph = sys.PreheatCoil();
    if (ph.Present() && Combustion(ph.Source()))
        need(ph.HeatingCapacity(),
             "heating capacity of the " +
                 std::string(terminal ? "vent heating unit" : "preheat unit"));
    const auto& cc = sys.CoolingCoil();
    const auto& hc = sys.HeatingCoil();
    if (!terminal) {
        if (cc.Present() && (cc.Source() == 1 || cc.Source() == 2)) dx(cc, "central cooling unit");
        if (hc.Present() && hc.Source() == 1) dx(hc, "central heating unit");
        if (hc.Present() && Combustion(hc.Source()))
            need(hc.HeatingCapacity(), "heating capacity of the central heating unit");
        return;
    }
    // A two-pipe fan coil has one water loop, chilled or hot: a month in which both its
    // terminal cooling and its terminal heating are available would let its units heat and
    // cool in the same hour. One entry, naming the months both allow.
    if (type == 15 && cc.Present() && hc.Present()) {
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
    const bool loop = type == 14;
    for (int z = 1; z <= zones; ++z) {
        const auto& zd = sys.Zone(z);
        const std::string of = " of the terminal unit of zone " + std::to_string(z);
        if (loop || (cc.Present() && cc.Source() == 1)) {
            need(zd.TermCoolingGrossCapacity(), "gross cooling capacity" + of);
            need(zd.TermCoolingCompressorPower(), "cooling compressor power" + of);
        }
        if (loop || (hc.Present() && hc.Source() == 1)) {
            need(zd.TermHeatingGrossCapacity(), "gross heating capacity" + of);
            need(zd.TermHeatingCompressorPower(), "heating compressor power" + of);
        }
        if (hc.Present() && Combustion(hc.Source()))
            need(zd.TermCombustionCapacity(), "heating capacity" + of);
    }
}

}  // namespace m44::simcontrol
