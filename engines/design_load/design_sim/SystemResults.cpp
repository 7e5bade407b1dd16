// Results of a simulated design hour at the system level: the latent infiltration corrected
// for the simulated zone humidity, the system load breakdowns, the hourly system summary, the
// psychrometric state points, and the month of the heating design condition.
#include "engines/design_load/design_sim/DesignSimWork.h"
#include "engines/design_load/space_loads/SpaceWork.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/psychro/CPsychrometrics.h"

namespace m44::designload {

namespace st = systranslate;

namespace {
// Turns the engine's result for one design hour into the system's reported records. The
// infiltration part of the latent loads is first corrected for the simulated zone humidity; the
// cooling and heating breakdowns then read the corrected totals from m_run, so that step must come
// before them for the same hour. The two breakdowns share the same zone sums and heat split but
// use opposite signs: cooling is positive in one, heating in the other. The finished records are
// handed to the report objects for loads, hourly summary and state points.
constexpr double kFanHeat = 3412.121;  // Btu/h per kW
constexpr float kMBH = 0.001f;         // Btu/h to thousands

// Humidity ratio of zone air at its dry bulb (F) and relative humidity (percent).
double ZoneHumidityRatio(double p, float t, float rhPercent) {
    // The relative humidity is in percent, 50 and not 0.5, and becomes a vapor pressure before it
    // becomes a ratio.
    const CPsychrometrics& psy = Psychrometrics();
    return psy.HumidityRatio(p, psy.VaporPressure(p, rhPercent, psy.SatPressure(t)));
}

// The zone sums the two breakdowns share.
struct ZoneSums {
    // Held in double so that adding many zones does not build up single-precision rounding.
    // Extraction and cooling are positive when heat is removed, unit heat when it is added.
    double er = 0, termClgSens = 0, termClgLat = 0, unitHeat = 0;
};
// A convective system's coil loads are its zone panels': the engine also sums them into the
// central coil, which such a system does not have, so they would count twice. Its heating panels
// are its terminal heating (the engine sums them as zone heat): the terminal heating rows, the
// terminal heating design load and the hot-water plant designed from it carry them, as the
// annual simulation's terminal heating does.
bool PanelsOnly(const items::AirSystemData& a) {
    // The cooling, heating and hourly records all ask this one function, so the panels' load lands
    // in the same row in each of them.
    return a.General().SystemType() == SystemType::ConvectiveCoolingHeating;
}

// The hour's terminal heat and the zone heat beside it (zone heating units, outdoor-controlled
// units), Btu/h.
struct HeatSplit {
    // Both parts are positive heat; the cooling breakdown negates them when it stores them.
    double terminal = 0, zone = 0;
};
// The total is the same either way, only the division differs. With 8,000 of space heat, no
// terminal heat and 3,000 from units, panels give 8,000 terminal and 3,000 zone; other systems
// give 0 and 11,000.
HeatSplit SplitHeat(bool panels, const st::SeoRecord& e, double unitHeat) {
    if (panels) return {static_cast<double>(e.QSpaceHeat) + e.QTermHeat, unitHeat};
    return {e.QTermHeat, static_cast<double>(e.QSpaceHeat) + unitHeat};
}

// A tempering ventilation system's zone floats (the engine reports no extraction for it), yet
// its tempered supply air still warms or cools the zone by what it carries between the supply
// and the zone temperature; that is the zone's conditioning, without which the system rows miss
// what the tempering coils add to the air beyond the outdoor air's load on the floated zone.
ZoneSums SumZones(const DesignSimWork& s, bool tempering, double rhoCp) {
    ZoneSums z;
    for (int i = 1; i <= s.n; ++i) {
        const st::CzsRecord& c = s.czs(i);
        // Positive when the supply is cooler than the zone: 1,000 CFM at 65 F into a 75 F zone
        // with a rhoCp of 1.08 extracts 10,800 Btu/h. Supply air warmer than the zone gives a
        // negative value, which is heating.
        z.er += tempering ? rhoCp * c.VZone * (static_cast<double>(c.TZone) - s.seo.TColdDeck)
                          : static_cast<double>(c.ER);
        z.termClgSens += c.CoolCoilSens;
        // The state carries total and sensible cooling, so the latent part is their difference.
        z.termClgLat += static_cast<double>(c.CoolCoilTot) - c.CoolCoilSens;
        z.unitHeat += s.zoneUnitHeat(i);
    }
    return z;
}
}  // namespace

// Takes the correction off the infiltration load, then rebuilds safety and total from the result;
// the order matters because each step uses the one before. With infiltration 3,000, correction
// 1,200, people 1,000, misc 200 and a factor of 0.1: infiltration 1,800, safety 300, total 3,300.
// The arguments are changed in place, so a second call on the same load would subtract the
// correction again.
void CDesignLoad::CalcInfilCorrection(float& infil, float correction, float people, float misc,
                                      float& safety, float& total, float factor) {
    infil = Sng(static_cast<double>(infil) - correction);
    safety = Sng((static_cast<double>(infil) + people + misc) * factor);
    total = Sng(static_cast<double>(people) + infil + misc + safety);
}

// Corrects the latent infiltration by each zone's simulated humidity ratio times its latent UA,
// for spaces, zones and system in turn. A cooling day touches the one month and hour passed in;
// any other dayType corrects the single set of heating loads.
void CDesignLoad::UpdateLatentLds(DesignSimWork& s, int month, int hour, int dayType,
                                  float factor) {
    Guard("UpdateLatentLds()", [&] {
        const items::AirSystemData& as = *m_AirSystem;
        const double p = m_sngBaroPressure;
        // Runs on through all zones without restarting, because the per-space tables are indexed
        // by it. Each space must advance it, even one that is not corrected, or the later zones
        // would read other spaces' values.
        long k = 0;  // space reference number
        if (dayType == 0) {
            const std::size_t cell = MH(month, hour);
            CoolingLoadsRecord& sys = m_run.SysClgLoads[cell];
            // Infiltration is summed again from the corrected zones below. The people and misc
            // loads are left alone, as humidity does not change them here.
            sys.InfilClgLat = 0.0f;
            sys.SafeClgLat = 0.0f;
            sys.TotClgLat = 0.0f;
            for (int z = 1; z <= s.n; ++z) {
                const st::CzsRecord& c = s.czs(z);
                // All spaces of a zone share its one simulated state, so the ratio is worked out
                // once per zone.
                const double w = ZoneHumidityRatio(p, c.TZone, c.ZoneRH);
                CCDLZone& dz = *m_DLZones.Item(z);
                double sumUA = 0.0;
                const int spaces = as.Zone(z).SpaceCount();
                for (int j = 1; j <= spaces; ++j) {
                    const auto slot = static_cast<std::size_t>(k++);
                    // The table holds 288 cells per space, one for each month and hour: slot 2,
                    // cell 10 is element 2 x 288 + 10 = 586.
                    const float ua = m_run.SpaceLatUAs.at(slot * 288 + cell);
                    // A space's result is its own peak hour's: only that hour corrects it.
                    CCCoolingLoads& sl = *s.spaceCooling.at(slot);
                    if (sl.Struct().Month == month && sl.Struct().Hour == hour) {
                        CoolingLoadsRecord r = sl.Struct();
                        CalcInfilCorrection(r.InfilClgLat, Sng(w * ua), r.PeopleClgLat,
                                            r.MiscClgLat, r.SafeClgLat, r.TotClgLat, factor);
                        sl.SetStruct(r);
                    }
                    // Added in every hour, outside the peak test, since the zone has a record for
                    // each hour. A space with a multiplier of 3 counts three times here, while its
                    // own record above stays that of a single space.
                    sumUA += s.spaceMultiplier[slot] * ua;
                }
                CCCoolingLoads& zl = *dz.CoolingLoads(month, static_cast<std::int16_t>(hour));
                CoolingLoadsRecord r = zl.Struct();
                // The zone is corrected from its summed UA and not from its spaces' records, which
                // hold their own peak hours and cannot be added for this one.
                CalcInfilCorrection(r.InfilClgLat, Sng(Sng(sumUA) * w), r.PeopleClgLat,
                                    r.MiscClgLat, r.SafeClgLat, r.TotClgLat, factor);
                zl.SetStruct(r);
                sys.InfilClgLat = Sng(static_cast<double>(sys.InfilClgLat) + r.InfilClgLat);
            }
            // Uses the corrected infiltration just summed, so it has to come after the zone loop.
            const double sum =
                static_cast<double>(sys.InfilClgLat) + sys.PeopleClgLat + sys.MiscClgLat;
            // The system's safety is the air system's own factor, whatever was passed.
            sys.SafeClgLat = Sng(as.SafetyFactors().CoolingLatentPercent() * sum);
            sys.TotClgLat = Sng(sum + sys.SafeClgLat);
            // Leaves before the heating part, which works on a different set of records.
            return;
        }
        // The heating condition has no month or hour, so each space, zone and system has just one
        // record to correct.
        HeatingLoadsRecord& sys = m_run.SysHtgLoads;
        sys.InfilHtgLat = 0.0f;
        sys.SafeHtgLat = 0.0f;
        sys.TotHtgLat = 0.0f;
        for (int z = 1; z <= s.n; ++z) {
            const st::CzsRecord& c = s.czs(z);
            const double w = ZoneHumidityRatio(p, c.TZone, c.ZoneRH);
            const items::ZoneData& zd = as.Zone(z);
            CCDLZone& dz = *m_DLZones.Item(z);
            double sumUA = 0.0;
            for (int j = 1; j <= zd.SpaceCount(); ++j) {
                // Advanced before use here, hence the k - 1 below; the spaces are numbered in the
                // same order as in the cooling part.
                ++k;
                const float ua = m_run.SpaceHtgLatUAs.at(static_cast<std::size_t>(k - 1));
                CCHeatingLoads& sl = *dz.DLSpace(static_cast<std::int16_t>(j))->HeatingLoads();
                HeatingLoadsRecord r = sl.Struct();
                // The sign is reversed because moisture held in the zone adds to a heating load.
                // Taking away -1,700 turns a stored -500 into 1,200; with a factor of 0.1 the
                // safety is 120 and the total 1,320. People and misc are passed as zero, so they
                // give no credit.
                CalcInfilCorrection(r.InfilHtgLat, -Sng(w * ua), 0.0f, 0.0f, r.SafeHtgLat,
                                    r.TotHtgLat, factor);
                sl.SetStruct(r);
                sumUA += static_cast<double>(zd.SpaceMultiplier(j)) * ua;
            }
            CCHeatingLoads& zl = *dz.HeatingLoads();
            HeatingLoadsRecord r = zl.Struct();
            CalcInfilCorrection(r.InfilHtgLat, -Sng(Sng(sumUA) * w), 0.0f, 0.0f, r.SafeHtgLat,
                                r.TotHtgLat, factor);
            zl.SetStruct(r);
            // All three system values are plain sums of the zones', safety included, whereas the
            // cooling part works out the system's safety from its own factor.
            sys.InfilHtgLat = Sng(static_cast<double>(sys.InfilHtgLat) + r.InfilHtgLat);
            sys.SafeHtgLat = Sng(static_cast<double>(sys.SafeHtgLat) + r.SafeHtgLat);
            sys.TotHtgLat = Sng(static_cast<double>(sys.TotHtgLat) + r.TotHtgLat);
        }
        // Only the three latent fields are replaced; the record is read first so that its other
        // loads survive.
        CCHeatingLoads& air = *m_DLAir->HeatingLoads();
        HeatingLoadsRecord a = air.Struct();
        a.InfilHtgLat = sys.InfilHtgLat;
        a.SafeHtgLat = sys.SafeHtgLat;
        a.TotHtgLat = sys.TotHtgLat;
        air.SetStruct(a);
    });
}

// Stores the balance of a cooling hour: what the building and air system put on the air against
// what the coils do about it. Heat to be removed is positive, so heating equipment appears with a
// minus sign.
void CDesignLoad::AssignSystemClgLoads(const DesignSimWork& s, int month, int hour) {
    Guard("AssignSystemClgLoads()", [&] {
        const std::size_t cell = MH(month, hour);
        const st::SeoRecord& e = s.seo;
        const ZoneSums z = SumZones(
            s, m_AirSystem->General().SystemType() == SystemType::TemperingVentilation, m_sngRhoCp);
        const double F = s.zoneUnitFanKWTotal;
        // A reference into the run's table, not a new record: the plenum rows that enter the total
        // below are not set here and must already be in the cell.
        SystemClgLoadsRecord& R = m_run.SysClgComponents[cell];
        // Unit heat and unit fan heat have rows of their own, so both are taken out of the
        // extraction to keep them from counting twice: 50,000 less 5,000 of unit heat and 1 kW of
        // fan leaves about 41,588 Btu/h.
        R.ZoneSensCond = Sng(z.er - z.unitHeat - F * kFanHeat);
        R.ReturnFanSens = Sng(e.PReturnFan * kFanHeat);
        R.VentSens = e.QVentSens;
        R.SupplyFanSens = Sng(e.PFan1 * kFanHeat);
        R.SupplyFan2Sens = Sng(e.PFan2 * kFanHeat);
        // The unit fans' heat removed from the zone row comes back here, together with the
        // engine's space and terminal fans.
        R.SpaceFanSens = Sng((F + e.PSpaceFan + e.PTermFan) * kFanHeat);
        R.DuctHeatSens = e.QDuctHeat;
        R.TotSystemSens = Sng(static_cast<double>(R.ZoneSensCond) + R.PlenumWallSens +
                              R.PlenumRoofSens + R.PlenumLiteSens + R.ReturnFanSens + R.VentSens +
                              R.SupplyFanSens + R.SupplyFan2Sens + R.SpaceFanSens + R.DuctHeatSens);
        const bool panels = PanelsOnly(*m_AirSystem);
        R.CoolCoilSens = panels ? 0.0f : e.QSensCoolCoil;
        // The engine reports both as positive heat. Reheat is folded into the heating coil's row,
        // so that row carries the whole output.
        R.HeatCoilSens = Sng(-static_cast<double>(e.QHeat) - e.QReheat);
        R.PrecoolSens = e.QSensPrecool;
        R.PreheatSens = -e.QPreheat;
        R.TermClgSens = Sng(z.termClgSens);
        const HeatSplit heat = SplitHeat(panels, e, z.unitHeat);
        R.TermHtSens = Sng(-heat.terminal);
        R.SpaceHtSens = Sng(-heat.zone);
        R.TotCondSens =
            Sng(static_cast<double>(R.HeatCoilSens) + R.CoolCoilSens + R.PrecoolSens +
                R.PreheatSens + R.ReheatSens + R.TermClgSens + R.TermHtSens + R.SpaceHtSens);
        // This is the total after the humidity correction; if it were read before UpdateLatentLds
        // had run for this hour, the system latent rows would keep the uncorrected infiltration.
        R.ZoneLatCond = m_run.SysClgLoads[cell].TotClgLat;
        R.VentLat = Sng(static_cast<double>(e.QVentTot) - e.QVentSens);
        R.TotSystemLat = Sng(static_cast<double>(R.ZoneLatCond) + R.VentLat);
        R.CoolCoilLat = panels ? 0.0f : Sng(static_cast<double>(e.QTotCoolCoil) - e.QSensCoolCoil);
        R.PrecoolLat = Sng(static_cast<double>(e.QTotPrecool) - e.QSensPrecool);
        // A humidifier adds moisture, which works against latent cooling, hence the minus sign.
        R.HumidLat = -e.QHumidLat;
        // The panels take sensible heat only, but the zones' latent load still goes to the
        // chilled water that serves them: it is the terminal cooling's latent share, which the
        // terminal cooling load (and the plant designed from it) carries.
        R.TermClgLat = Sng(z.termClgLat + (panels ? static_cast<double>(R.ZoneLatCond) : 0.0));
        R.TotCondLat =
            Sng(static_cast<double>(R.PrecoolLat) + R.CoolCoilLat + R.HumidLat + R.TermClgLat);
        R.ReturnCFM = e.VReturnDuct;
        R.VentCFM = e.VVent;
        R.SupplyCFM = e.VFan1;
        R.Supply2CFM = e.VFan2;
        // Reheat is counted in the heating coil's share; nothing else writes its own field.
        R.ReheatSens = 0.0f;
        m_DLAir->SystemClgLoads(month, static_cast<std::int16_t>(hour))->SetStruct(R);
        // The hour's space load record is published here too, so it goes out with the corrected
        // latent loads.
        m_DLAir->CoolingLoads(month, static_cast<std::int16_t>(hour))
            ->SetStruct(m_run.SysClgLoads[cell]);
    });
}

// A summary of the hour in thousands of Btu/h for the hourly report. Heating and cooling are both
// positive here, unlike in the breakdowns.
void CDesignLoad::AssignSystemHourlyLoads(const DesignSimWork& s, int month, int hour) {
    Guard("AssignSystemHourlyLoads()", [&] {
        const st::SeoRecord& e = s.seo;
        double unitHeat = 0.0;
        for (int z = 1; z <= s.n; ++z) unitHeat += s.zoneUnitHeat(z);
        HourlyAirRecord r;
        const bool panels = PanelsOnly(*m_AirSystem);
        r.CentCoolTot = panels ? 0.0f : Sng(static_cast<double>(e.QTotCoolCoil) * kMBH);
        r.CentCoolSens = panels ? 0.0f : Sng(static_cast<double>(e.QSensCoolCoil) * kMBH);
        r.CentHeat = Sng((static_cast<double>(e.QHeat) + e.QReheat) * kMBH);
        r.Precool = Sng(static_cast<double>(e.QTotPrecool) * kMBH);
        r.Preheat = Sng(static_cast<double>(e.QPreheat) * kMBH);
        // For panels the engine's central coil total is their cooling, so it moves to the terminal
        // column and the central columns above are zero.
        r.TermCool = Sng(static_cast<double>(panels ? e.QTotCoolCoil : e.QZoneCool) * kMBH);
        const HeatSplit heat = SplitHeat(panels, e, unitHeat);
        r.TermHeat = Sng(heat.terminal * kMBH);
        r.ZoneHeat = Sng(heat.zone * kMBH);
        // The flows of both supply fans are added, which gives the whole supply on systems with
        // two.
        r.AirFlow = Sng(static_cast<double>(e.VFan2) + e.VFan1);
        m_HLAir->HourlyAir(month, static_cast<std::int16_t>(hour))->SetStruct(r);
    });
}

// The same balance as the cooling breakdown with the signs turned round, for the one heating hour.
// It starts from a new record and sets no plenum rows, so none enter its total.
void CDesignLoad::AssignSystemHtgLoads(const DesignSimWork& s) {
    Guard("AssignSystemHtgLoads()", [&] {
        const st::SeoRecord& e = s.seo;
        const ZoneSums z = SumZones(
            s, m_AirSystem->General().SystemType() == SystemType::TemperingVentilation, m_sngRhoCp);
        const double F = s.zoneUnitFanKWTotal;
        SystemHtgLoadsRecord R;
        // Extraction is negative when a zone is being heated: -40,000 with 5,000 of unit heat and
        // 1 kW of unit fan gives a zone load of about 48,412 Btu/h. The units' heat is added
        // because it met part of the load.
        R.ZoneSensCond = Sng(-z.er + z.unitHeat + F * kFanHeat);
        // Fan heat warms the air and so reduces the heating needed, which makes the fan rows
        // negative.
        R.ReturnFanSens = Sng(-e.PReturnFan * kFanHeat);
        R.VentSens = -e.QVentSens;
        R.SupplyFanSens = Sng(-e.PFan1 * kFanHeat);
        R.SupplyFan2Sens = Sng(-e.PFan2 * kFanHeat);
        R.SpaceFanSens = Sng(-(F + e.PSpaceFan + e.PTermFan) * kFanHeat);
        R.DuctHeatSens = -e.QDuctHeat;
        R.TotSystemSens = Sng(static_cast<double>(R.ZoneSensCond) + R.ReturnFanSens + R.VentSens +
                              R.SupplyFanSens + R.SupplyFan2Sens + R.SpaceFanSens + R.DuctHeatSens);
        const bool panels = PanelsOnly(*m_AirSystem);
        R.CoolCoilSens = panels ? 0.0f : -e.QSensCoolCoil;
        R.HeatCoilSens = Sng(static_cast<double>(e.QHeat) + e.QReheat);
        R.PrecoolSens = -e.QSensPrecool;
        R.PreheatSens = e.QPreheat;
        R.ReheatSens = 0.0f;
        R.TermClgSens = Sng(-z.termClgSens);
        const HeatSplit heat = SplitHeat(panels, e, z.unitHeat);
        R.TermHtSens = Sng(heat.terminal);
        R.SpaceHtSens = Sng(heat.zone);
        R.TotCondSens =
            Sng(static_cast<double>(R.HeatCoilSens) + R.CoolCoilSens + R.PrecoolSens +
                R.PreheatSens + R.ReheatSens + R.TermClgSens + R.TermHtSens + R.SpaceHtSens);
        // Read from the corrected system loads, so the heating pass of UpdateLatentLds has to come
        // first.
        R.ZoneLatCond = m_run.SysHtgLoads.TotHtgLat;
        R.VentLat = Sng(-(static_cast<double>(e.QVentTot) - e.QVentSens));
        R.TotSystemLat = Sng(static_cast<double>(R.VentLat) + R.ZoneLatCond);
        R.CoolCoilLat =
            panels ? 0.0f : Sng(-(static_cast<double>(e.QTotCoolCoil) - e.QSensCoolCoil));
        R.PrecoolLat = Sng(-(static_cast<double>(e.QTotPrecool) - e.QSensPrecool));
        R.HumidLat = e.QHumidLat;
        // The zones' latent load is not added for panels here, as it is in the cooling breakdown.
        R.TermClgLat = Sng(-z.termClgLat);
        R.TotCondLat =
            Sng(static_cast<double>(R.PrecoolLat) + R.CoolCoilLat + R.HumidLat + R.TermClgLat);
        R.ReturnCFM = e.VReturnDuct;
        R.VentCFM = e.VVent;
        R.SupplyCFM = e.VFan1;
        R.Supply2CFM = e.VFan2;
        m_DLAir->SystemHtgLoads()->SetStruct(R);
    });
}

// Collects the air state, flow and load at each point along the air path for a psychrometric
// chart. Most values come straight from the engine; the outdoor state, zone loads and plenum load
// are passed in by the caller.
void CDesignLoad::AssignSystemPsychPts(int dayType, int month, int hour, const st::SeoRecord& e,
                                       float tOut, float wOut, float zoneLat, float zoneSens,
                                       float plenum) {
    Guard("AssignSystemPsychPts()", [&] {
        SysPsychroRecord r;
        r.VentDB = tOut;
        r.VentSH = wOut;
        r.VentCFM = e.VVent;
        r.VentSens = e.QVentSens;
        r.VentLat = Sng(static_cast<double>(e.QVentTot) - e.QVentSens);
        r.VentCO2 = e.VentCO2;
        r.VentRecDB = e.THrv;
        r.VentRecSH = e.WHrv;
        r.VentRecCFM = e.VVent;
        // Heat recovery's sensible effect on the outdoor air: cooled from 95 F to 85 F at 1,000
        // CFM and a rhoCp of 1.08 it is 10,800 Btu/h. In cold weather, when the air is warmed, the
        // value is negative.
        r.VentRecSens = Sng(static_cast<double>(m_sngRhoCp) * e.VVent * (tOut - e.THrv));
        r.VentRecLat =
            Sng(static_cast<double>(m_sngRhoHfg) * e.VVent * (static_cast<double>(wOut) - e.WHrv));
        r.VentRecCO2 = e.VentReclCO2;
        r.PrecoolDB = e.TPrecoolOut;
        r.PrecoolSH = e.WPrecoolOut;
        r.PrecoolCFM = e.VPrecool;
        r.PrecoolSens = e.QSensPrecool;
        r.PrecoolLat = Sng(static_cast<double>(e.QTotPrecool) - e.QSensPrecool);
        r.PrecoolCO2 = e.PrecoolCO2;
        r.PreheatDB = e.TPreheat;
        r.PreheatSH = e.WPreheat;
        r.PreheatCFM = e.VPreheat;
        r.PreheatSens = e.QPreheat;
        r.PreheatCO2 = e.PreheatCO2;
        r.MixDB = e.TMix;
        r.MixSH = e.WMix;
        r.MixCFM = e.VMix;
        r.MixCO2 = e.MixCO2;
        r.CoolCoilDB = e.TCoolOut;
        r.CoolCoilSH = e.WCoolOut;
        r.CoolCoilCFM = e.VCool;
        r.CoolCoilSens = e.QSensCoolCoil;
        r.CoolCoilLat = Sng(static_cast<double>(e.QTotCoolCoil) - e.QSensCoolCoil);
        r.CoolCoilCO2 = e.CoolCoilCO2;
        r.HeatCoilDB = e.THeat;
        r.HeatCoilSH = e.WHeat;
        r.HeatCoilCFM = e.VHeat;
        // Heating and reheat are kept apart at these points, while the breakdowns and the hourly
        // summary add them.
        r.HeatCoilSens = e.QHeat;
        r.HeatCoilCO2 = e.HeatCoilCO2;
        r.ReheatCoilSens = e.QReheat;
        r.SupplyFanDB = e.TFan1;
        r.SupplyFanSH = e.WFan1;
        r.SupplyFanCFM = e.VFan1;
        r.SupplyFanSens = Sng(e.PFan1 * kFanHeat);
        r.SupplyFanCO2 = e.SupplyFanCO2;
        r.SupplyFan2DB = e.TFan2;
        r.SupplyFan2SH = e.WFan2;
        r.SupplyFan2CFM = e.VFan2;
        r.SupplyFan2Sens = Sng(e.PFan2 * kFanHeat);
        r.SupplyFan2CO2 = e.SupplyFan2CO2;
        r.HumidDB = e.THumid;
        r.HumidSH = e.WHumid;
        r.HumidCFM = e.VHumid;
        r.HumidLat = e.QHumidLat;
        r.HumidCO2 = e.HumidCO2;
        r.ColdDuctDB = e.TColdDeck;
        r.ColdDuctSH = e.WColdDeck;
        r.ColdDuctCFM = e.VColdDeck;
        r.ColdDuctSens = e.QDuctHeat;
        r.ColdDuctCO2 = e.ColdDuctCO2;
        r.HotDuctDB = e.THotDeck;
        r.HotDuctSH = e.WHotDeck;
        r.HotDuctCFM = e.VHotDeck;
        // The same duct heat as at the cold duct point: one value shown at both, not a share for
        // each, so adding them would count it twice.
        r.HotDuctSens = e.QDuctHeat;
        r.HotDuctCO2 = e.HotDuctCO2;
        // The zone point is the system's return air state and not that of a particular zone.
        // Exhaust leaves at the same state.
        r.ZoneDB = e.TReturn;
        r.ZoneSH = e.WReturn;
        r.ZoneSens = zoneSens;
        r.ZoneLat = zoneLat;
        r.ZoneCO2 = e.ZoneCO2;
        r.DirectExhaustDB = e.TReturn;
        r.DirectExhaustSH = e.WReturn;
        r.DirectExhaustCFM = e.VExhaust;
        r.DirectExhaustCO2 = e.DirectExhaustCO2;
        r.PlenumDB = e.TPlen;
        // The plenum's load changes the temperature alone, so the humidity ratio stays that of the
        // return air.
        r.PlenumSH = e.WReturn;
        r.PlenumSens = plenum;
        r.PlenumCO2 = e.PlenumCO2;
        if (m_AirSystem->General().SystemType() == SystemType::VVT) {
            r.ZoneCFM = Sng(static_cast<double>(e.VReturn) - e.VHumid);
            r.PlenumCFM = r.ZoneCFM;
        } else {
            // The air leaving the zones is what is exhausted plus what returns, and only the
            // returning part passes the plenum: 200 CFM exhausted and 800 returned give 1,000 at
            // the zone and 800 in the plenum.
            r.ZoneCFM = Sng(static_cast<double>(e.VExhaust) + e.VReturn);
            r.PlenumCFM = e.VReturn;
        }
        r.BypassDB = e.TLeakage;
        r.BypassSH = e.WLeakage;
        r.BypassCFM = e.VLeakage;
        r.BypassCO2 = e.BypassCO2;
        r.ReturnDuctDB = e.TReturnDuct;
        r.ReturnDuctSH = e.WReturnDuct;
        r.ReturnDuctCFM = e.VReturnDuct;
        r.ReturnDuctCO2 = e.ReturnDuctCO2;
        r.ReturnFanDB = e.TRetFan;
        // The fan adds sensible heat only, so its humidity ratio is the return duct's.
        r.ReturnFanSH = e.WReturnDuct;
        r.ReturnFanCFM = e.VReturnDuct;
        r.ReturnFanSens = Sng(e.PReturnFan * kFanHeat);
        r.ReturnFanCO2 = e.ReturnFanCO2;
        // Cooling keeps a set of points for each month and hour; the heating condition has a
        // single set, and month and hour are not used for it.
        if (dayType == 0)
            m_SPAir->SPAirClg(month, static_cast<std::int16_t>(hour))->SetStruct(r);
        else
            m_SPAir->SPAirHtg()->SetStruct(r);
    });
}

// Finds the month with the lowest design dry bulb by going through all hours of the year's design
// days. The weather data counts hours from 1 to 24, unlike the 0 to 23 of the load tables. If no
// temperature lies below the starting 200, the answer is month 1.
std::int16_t CDesignLoad::fnFindWinterMonth(const items::WeatherData& w) {
    return GuardValue<std::int16_t>("fnFindWinterMonth()", [&] {
        std::int16_t best = 1;
        float lowest = 200.0f;
        for (int m = 1; m <= 12; ++m)
            for (int h = 1; h <= 24; ++h) {
                const float t = w.DesignDryBulb(m, h);
                if (t < lowest) {  // strictly: the earlier month keeps a tie
                    lowest = t;
                    best = static_cast<std::int16_t>(m);
                }
            }
        return best;
    });
}

}  // namespace m44::designload
