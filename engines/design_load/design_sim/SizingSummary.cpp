// Results of the design days at the zone and equipment level: the system sizing summary (coil
// peaks and their completion), the hourly zone results, the zones' terminal sizing and the
// equipment load summary of the air system.
#include <cmath>
#include <limits>

#include "engines/design_load/design_sim/DesignSimWork.h"
#include "engines/design_load/space_loads/SpaceWork.h"
#include "platform/items/airsystem/HeatingUnits.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/psychro/CPsychrometrics.h"

namespace m44::designload {

namespace st = systranslate;

namespace {
// Turns simulated design hours into sizing results. Hour by hour, the coil loads and temperatures
// from the engine are compared with the largest stored so far in m_run, and a larger load replaces
// the stored peak along with the conditions of its hour. The hourly zone records are filled from
// the same zone states. Once the peaks are final, a completion step derives water flows, loads per
// area and the zone temperature check, which reads the zone records of the peak hour, so those
// must be written first. The equipment summary comes last, since it reads the finished peaks and
// the system load breakdowns.
constexpr float kMBH = 0.001f;  // Btu/h to thousands
// How far above its limit (set point plus throttling range) a zone may stand at the cooling
// peak and still pass the thermostat check, F. The sizing holds a zone that floats at night at
// its limit exactly at the first occupied hour (to the half Btu/h of its search), and the
// design day finds it there to within a few ten-thousandths of a degree either side; the
// sizing summary shows the deviation to 0.1 F or 0.1 K. A zone fails where its deviation shows
// in either: more than 0.05 K, 0.09 F.
constexpr float kAtLimit = 0.09f;

// A value shown as a whole number: nearest, a half to the even neighbour; overflow outside
// the 16-bit range.
std::int16_t RoundToInteger(float v) {
    // nearbyint follows the current rounding mode, by default nearest with halves to even: 2.5
    // gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(static_cast<double>(v));
    // The test is written as a negated "in range" so that a NaN, which fails both comparisons,
    // also overflows. It looks at the rounded value: 32767.4 passes as 32767, while 32767.5 rounds
    // to 32768 and raises.
    if (!(r >= std::numeric_limits<std::int16_t>::min() &&
          r <= std::numeric_limits<std::int16_t>::max()))
        Raise(errOverflow);
    return static_cast<std::int16_t>(r);
}

// Load held in thousands, back in Btu/h as the stored single-precision value.
float FromMBH(float v) { return Sng(static_cast<double>(v) / kMBH); }

}  // namespace

// For systems with zone equipment, writes -1 into the coil temperatures of a coil the system does
// not have, so that a report can tell "no coil" from a real temperature. AssignZnTerm overwrites
// the same fields once a zone's coil load exceeds its stored total. Other system types leave here
// with their records untouched.
void CDesignLoad::InitReportProps() {
    Guard("InitReportProps()", [&] {
        const items::AirSystemData& as = *m_AirSystem;
        const SystemType type = as.General().SystemType();
        if (!HasZoneEquipment(type)) return;
        const int n = as.General().NumberOfZones();
        if (!as.HeatingCoil().Present())
            for (int z = 1; z <= n; ++z) {
                // Zones count from 1 and the sizing records from 0, so zone 1 is record 0.
                TerminalSizingRecord& r = m_run.ZoneTermSizing.at(static_cast<std::size_t>(z - 1));
                r.HeatingCoilEntDB = -1.0f;
                r.HeatingCoilLvgDB = -1.0f;
            }
        if (!as.CoolingCoil().Present())
            for (int z = 1; z <= n; ++z) {
                TerminalSizingRecord& r = m_run.ZoneTermSizing.at(static_cast<std::size_t>(z - 1));
                r.CoolingCoilEntDB = -1.0f;
                r.CoolingCoilEntWB = -1.0f;
                r.CoolingCoilLvgDB = -1.0f;
                r.CoolingCoilLvgWB = -1.0f;
            }
    });
}

// Called with the engine's result of one hour, it keeps a running maximum for each coil. The coils
// are judged separately, so their peaks may come from different months and hours. dayType 0 is a
// cooling design day; any other value is the heating design condition.
void CDesignLoad::AssignSystemSizing(int dayType, int month, int hour, const st::SeoRecord& E,
                                     const DesignSimWork& s) {
    Guard("AssignSystemSizing()", [&] {
        const items::AirSystemData& as = *m_AirSystem;
        SSAirRecord& S = m_run.SysSizing;
        const CPsychrometrics& psy = Psychrometrics();
        const double p = m_sngBaroPressure;
        auto wb = [&](float t, float w) { return Sng(psy.WetBulb(p, t, w)); };
        // A peak on the heating condition is stored as month 0, hour 0. The month is what tells
        // the two apart, because hour 0 is also a real hour of a cooling day; AssignSystemSizing2
        // tests for month >= 1.
        const std::int16_t pm = dayType == 0 ? static_cast<std::int16_t>(month) : 0;
        const std::int16_t ph = dayType == 0 ? static_cast<std::int16_t>(hour) : 0;
        const SystemType type = as.General().SystemType();

        // The load is rounded to single precision in thousands before the test, exactly as it is
        // stored, so an equal load in a later hour compares equal and the earlier hour keeps the
        // tie.
        if (Sng(static_cast<double>(E.QTotCoolCoil) * kMBH) > S.CoolCoilTot) {
            S.CoolCoilMonth = pm;
            S.CoolCoilHour = ph;
            // The sensible load belongs to the hour of the greatest total load and may be less
            // than the largest sensible load of the run. The airflow and temperatures below are of
            // that same hour, so the stored set describes one consistent coil condition.
            S.CoolCoilSens = Sng(static_cast<double>(E.QSensCoolCoil) * kMBH);
            S.CoolCoilTot = Sng(static_cast<double>(E.QTotCoolCoil) * kMBH);
            S.CoolCoilCFM = E.VCool;
            S.CoolCoilDBIn = E.TCoolIn;
            S.CoolCoilDBOut = E.TCoolOut;
            S.CoolCoilADP = E.Tadp;
            S.ResultingRH = RoundToInteger(E.ZoneRH);
            // The engine gives the air's humidity ratio, so the wet bulb is worked out from it and
            // the dry bulb at the site's pressure, and only for a new peak.
            S.CoolCoilWBIn = wb(E.TCoolIn, E.WCoolIn);
            S.CoolCoilWBOut = wb(E.TCoolOut, E.WCoolOut);
        }
        if (Sng(static_cast<double>(E.QTotPrecool) * kMBH) > S.PrecoolTot) {
            S.PrecoolMonth = pm;
            S.PrecoolHour = ph;
            S.PrecoolSens = Sng(static_cast<double>(E.QSensPrecool) * kMBH);
            S.PrecoolTot = Sng(static_cast<double>(E.QTotPrecool) * kMBH);
            S.PrecoolDBIn = E.TPrecoolIn;
            S.PrecoolDBOut = E.TPrecoolOut;
            S.PrecoolCFM = E.VPrecool;
            S.PrecoolWBIn = wb(E.TPrecoolIn, E.WPrecoolIn);
            S.PrecoolWBOut = wb(E.TPrecoolOut, E.WPrecoolOut);
            // On this type the precool coil's peak also dates the cooling coil's fields; the
            // cooling loads themselves stay as the block above left them.
            if (type == SystemType::TemperingVentilation) {
                S.CoolCoilMonth = static_cast<std::int16_t>(month);
                S.CoolCoilHour = static_cast<std::int16_t>(hour);
            }
        }
        // A heating-only single-zone system is sized for heating on the heating condition.
        const bool heatingOnly = type == SystemType::SingleZoneCAV && !as.PrecoolCoil().Present() &&
                                 !as.CoolingCoil().Present() && dayType == 0;
        // This condition covers the preheat coil and the humidifier as well as the heating coil:
        // for a heating-only system none of the three takes a peak from a cooling day.
        if (!heatingOnly) {
            // Heating and reheat are judged together as the load of one unit: 30,000 of heating
            // with 12,000 of reheat stands as 42 thousand Btu/h.
            const double q = static_cast<double>(E.QReheat) + E.QHeat;
            if (Sng(q * kMBH) > S.HeatCoilTot) {
                S.HeatCoilTot = Sng(q * kMBH);
                // On the deck types the unit warms two airs: the hot deck's (its heating) and
                // the cold deck's that a dehumidifier's coil overcooled (its reheat). In an
                // hour whose hot deck carries no air (a dual duct's cold deck taking the whole
                // supply) all its heat is that reheat, and the cold deck's is the air it heats.
                const bool reheatOnly = !(E.VHeat > 0.0f) && E.VCool > 0.0f;
                const double rhoCp = static_cast<double>(m_sngRhoCp);
                // Set before the entering temperature, which divides by it in the usual case.
                S.HeatCoilCFM = reheatOnly ? E.VCool : E.VHeat;
                // With reheat alone the air enters at the cooling coil's outlet and the leaving
                // temperature is computed: 21,600 Btu/h into 1,000 CFM at a rhoCp of 1.08 is a
                // rise of 20 F, so 55 F air leaves at 75 F. Otherwise the engine's leaving
                // temperature is kept and the entering one is found by taking the rise off it.
                S.HeatCoilDBOut = reheatOnly ? Sng(E.TCoolOut + Div(q, rhoCp * E.VCool)) : E.THeat;
                S.HeatCoilDBIn =
                    reheatOnly ? E.TCoolOut : Sng(E.THeat - Div(q, rhoCp * S.HeatCoilCFM));
                // A water flow of -1 marks a coil whose source is not hot water. The load goes in
                // as Btu/h, not in thousands.
                S.HeatCoilGPM = TakesHotWater(as.HeatingCoil().Source())
                                    ? fnWaterGPM(Sng(q), as.SizingData().HotWaterDeltaT())
                                    : -1.0f;
                // Without a floor area the ratio is stored as 0 rather than divided. It is in
                // Btu/h per unit of area, although the coil load beside it is in thousands.
                const float area = as.SizingData().FloorArea();
                S.HeatCoilLoadPerArea = area > 0.0f ? Sng(q / area) : 0.0f;
                S.HeatCoilMonth = pm;
                S.HeatCoilHour = ph;
            }
            if (Sng(static_cast<double>(E.QPreheat) * kMBH) > S.PreheatTot) {
                S.PreheatTot = Sng(static_cast<double>(E.QPreheat) * kMBH);
                S.PreheatCFM = E.VPreheat;
                S.PreheatDBOut = E.TPreheat;
                // The entering temperature is worked back from the leaving one through the coil's
                // rise, using the airflow stored two lines earlier.
                S.PreheatDBIn = Sng(
                    E.TPreheat - Div(E.QPreheat, static_cast<double>(m_sngRhoCp) * S.PreheatCFM));
                S.PreheatMonth = pm;
                S.PreheatHour = ph;
            }
            // The factors multiply out to about 499.7, so a VolWater of 0.1 gives a flow of about
            // 50.
            const float water = Sng(static_cast<double>(E.VolWater) * 62.3 * 60.0 / 7.48);
            // The humidifier's peak is chosen by its water flow, not by its latent heat. The
            // airflow and moisture gain stored with it are those of the same hour.
            if (as.Humidifier().Present() && S.HumidStmFlow < water) {
                S.HumidStmFlow = water;
                S.HumidMonth = pm;
                S.HumidHour = ph;
                // The mass flow is scaled by the site's pressure: 1,000 CFM gives 4,500 at 14.696
                // and proportionally less at altitude.
                S.HumidAirMassFlow =
                    Sng(static_cast<double>(E.VHumid) * 0.075 * m_sngBaroPressure * 60.0 / 14.696);
                S.HumidCFM = E.VHumid;
                // The rise in humidity ratio that the latent heat gives this airflow.
                // AssignCoilSize multiplies it by the same airflow and factor to get the heat
                // back, so the two must change together.
                S.HumidGain = Sng(Div(E.QHumidLat, static_cast<double>(m_sngRhoHfg) * E.VHumid));
            }
        }
        // Terminal units have a coil in each zone, so the system's load is the sum over the zones
        // in one hour. That is a simultaneous peak: zones of 12,000 and 9,000 Btu/h in the same
        // hour give 21, whatever either reaches at another time.
        if (IsTerminalUnitSystem(type)) {
            double t = 0.0;
            for (int z = 1; z <= s.n; ++z) t += s.czs(z).CoolCoilTot;
            // Competes with the total that the central coil block may have stored for this same
            // hour, and replaces only the total and its time; temperatures and airflow are not
            // touched.
            if (Sng(t * kMBH) > S.CoolCoilTot) {
                S.CoolCoilTot = Sng(t * kMBH);
                S.CoolCoilMonth = pm;
                S.CoolCoilHour = ph;
            }
        }
    });
}

// Completes the sizing record once the peaks are final: sets the used flags (-1 for used, 0 for
// not), derives water flows and loads per area, and passes the record to m_SSAir. Run before the
// last design hour, it would derive these from a peak that can still change.
void CDesignLoad::AssignSystemSizing2() {
    Guard("AssignSystemSizing2()", [&] {
        const items::AirSystemData& as = *m_AirSystem;
        SSAirRecord& S = m_run.SysSizing;
        const SystemType type = as.General().SystemType();
        const bool terminalUnits = HasZoneEquipment(type);
        const items::SystemSizingData& sz = as.SizingData();
        if (!as.CoolingCoil().Present()) {
            // Month and hour become -1 when there is no cooling coil, distinct from the 0 that
            // stands for a peak on the heating condition.
            S.CoolCoilUsed = 0;
            S.CoolCoilMonth = -1;
            S.CoolCoilHour = -1;
        } else if (terminalUnits) {
            // The coils are in the zones, so the central one is reported as unused, but the total
            // summed from the zones stays in the record.
            S.CoolCoilUsed = 0;
        } else {
            S.CoolCoilUsed = -1;
            // With no load there is nothing to divide by, and no peak hour at which to check the
            // zones; the other derived fields keep the values they had.
            if (S.CoolCoilTot <= 0.0f) {
                S.CoolCoilAreaPerLoad = 0.0f;
            } else {
                const float area = sz.FloorArea();
                // Floor area per 12,000 Btu/h of cooling. The load is in thousands, hence the
                // extra kMBH: 4,000 of area on 120 thousand Btu/h is 33.33 x 0.001 x 12,000 = 400.
                S.CoolCoilAreaPerLoad =
                    Sng(Div(area, S.CoolCoilTot) * static_cast<double>(kMBH) * 12000.0);
                S.CoolCoilBypass = as.CoolingCoil().BypassFactor();
                S.CoolCoilGPM = TakesChilledWater(as.CoolingCoil().Source())
                                    ? fnWaterGPM(FromMBH(S.CoolCoilTot), sz.ChilledWaterDeltaT())
                                    : -1.0f;
                // Dividing by kMBH brings the load back to Btu/h: 120 / 4,000 / 0.001 = 30 per
                // unit of area.
                S.CoolCoilLoadPerArea =
                    area > 0.0f ? Sng(static_cast<double>(S.CoolCoilTot) / area / kMBH) : 0.0f;
                std::int16_t ok = 0;
                float worst = 0.0f;
                double flow = 0.0;
                // Looks up each zone's temperature at the coil's peak hour and counts the zones
                // that hold their limit, while adding up the zone airflows for the maximum flow
                // below.
                for (int z = 1; z <= as.General().NumberOfZones(); ++z) {
                    CCHLZone& hl = *m_HLZones.Item(z);
                    // A month of 0 means that the coil peaked on the heating condition, which has
                    // a single zone record instead of one by month and hour.
                    const float t = S.CoolCoilMonth >= 1
                                        ? hl.HLZoneClg(S.CoolCoilMonth, S.CoolCoilHour)->DB()
                                        : hl.HLZoneHtg()->DB();
                    const items::ZoneData& zd = as.Zone(z);
                    const float limit =
                        Sng(static_cast<double>(zd.ThrottlingRange()) + zd.OccCoolingSetpoint());
                    // With a set point of 75 F and a range of 1.5 F the limit is 76.5 F: a zone at
                    // 76.58 F passes, one at 76.7 F fails and sets the worst deviation to 0.2 F. A
                    // passing zone adds nothing to the worst deviation, so it stays 0 if all pass.
                    if (static_cast<double>(t) - limit > kAtLimit)
                        worst = SngGreaterOf(worst, Sng(static_cast<double>(t) - limit));
                    else
                        ++ok;
                    flow += as.ZoneSizing(z).SupplyAirflow();
                }
                S.NumZonesOK = ok;
                S.CoolCoilBlkCFM = sz.SupplyAirflow();
                // The zones' airflows are raised by the duct leakage so that the zones still
                // receive their sum: 9,500 CFM with 5 percent leakage needs 9,500 / 0.95 = 10,000
                // CFM.
                S.CoolCoilMaxCFM = Sng(Div(flow, 1.0 - as.SupplyDuct().LeakagePercent() * 0.01));
                S.MaxZoneTempDev = worst;
            }
        }
        const items::PreconditioningCoilData& pc = as.PrecoolCoil();
        if (!pc.Present()) {
            S.PrecoolUsed = 0;
        } else {
            S.PrecoolUsed = -1;
            S.PrecoolBypass = pc.BypassFactor();
            S.PrecoolGPM = TakesChilledWater(pc.PrecoolSource())
                               ? fnWaterGPM(FromMBH(S.PrecoolTot), sz.ChilledWaterDeltaT())
                               : -1.0f;
            // A nonzero position means the coil handles the whole supply air; at zero it sees the
            // ventilation air only. The preheat coil below follows the same rule.
            S.PrecoolMaxCFM = pc.Position() ? sz.SupplyAirflow() : sz.VentilationAirflow();
        }
        // A dehumidifier counts here as well, because it needs reheat even where no heating coil
        // is specified.
        if (!as.HeatingCoil().Present() && !as.Dehumidifier().Present()) {
            S.HeatCoilUsed = 0;
        } else if (type == SystemType::TemperingVentilation || terminalUnits) {
            S.HeatCoilUsed = 0;
        } else {
            S.HeatCoilUsed = -1;
            if (S.HeatCoilTot > 0.0f) {
                // On these deck types the maximum is the hot deck's airflow at the coil's own
                // peak. The two-fan system has a design airflow for its hot deck, and the
                // remaining types pass the full supply air through the coil.
                if (type == SystemType::TwoDeckMultizone ||
                    type == SystemType::ThreeDeckMultizone || type == SystemType::DualDuctCAV ||
                    type == SystemType::OneFanDualDuctVAV)
                    S.HeatCoilMaxCFM = S.HeatCoilCFM;
                else if (type == SystemType::TwoFanDualDuctVAV)
                    S.HeatCoilMaxCFM = sz.HotDeckAirflow();
                else
                    S.HeatCoilMaxCFM = sz.SupplyAirflow();
            }
        }
        const items::PreconditioningCoilData& ph = as.PreheatCoil();
        // On these types a dehumidifier brings the preheat results into use without a preheat
        // coil. AssignCoilSize repeats this condition for the preheat load, and the two must agree
        // or a load would appear for a coil reported as unused.
        if (ph.Present() ||
            (as.Dehumidifier().Present() &&
             (type == SystemType::TemperingVentilation || IsTerminalUnitSystem(type)))) {
            S.PreheatUsed = -1;
            // Both the load and the airflow must be positive; otherwise the water flow and maximum
            // airflow are left as they were.
            if (S.PreheatTot > 0.0f && S.PreheatCFM > 0.0f) {
                S.PreheatGPM = TakesHotWater(ph.PreheatSource())
                                   ? fnWaterGPM(FromMBH(S.PreheatTot), sz.HotWaterDeltaT())
                                   : -1.0f;
                S.PreheatMaxCFM = ph.Position() ? sz.SupplyAirflow() : sz.VentilationAirflow();
            }
        } else {
            S.PreheatUsed = 0;
        }
        S.HumidUsed = as.Humidifier().Present() ? -1 : 0;
        StopIfFailed(m_bError);
        m_SSAir->SetStruct(S);
    });
}

namespace {
// Groups the system types by which fields of a zone's state carry its terminal heating and
// cooling, so that FillHourlyZone can choose its sources.
enum class ZoneGroup { Induction, TerminalUnit, Convective, Central };
// Induction is tested first, so it keeps its own group whatever the terminal-unit test says of it.
// Any type not matched by the three tests is Central.
ZoneGroup GroupOf(SystemType type) {
    if (type == SystemType::FourPipeInduction) return ZoneGroup::Induction;
    if (IsTerminalUnitSystem(type)) return ZoneGroup::TerminalUnit;
    if (type == SystemType::ConvectiveCoolingHeating) return ZoneGroup::Convective;
    return ZoneGroup::Central;
}

// One zone's hourly record from its state; `heating` picks the induction terminal's heat.
void FillHourlyZone(HourlyZoneRecord& r, const st::CzsRecord& z, float skin, ZoneGroup g,
                    bool heating, double p) {
    const CPsychrometrics& psy = Psychrometrics();
    const bool unit = g == ZoneGroup::TerminalUnit;
    // Central systems report the zone's reheat as terminal heat. Induction does so only for the
    // heating condition and takes the coil total in cooling hours; the other two groups use the
    // coil total for both.
    if (g == ZoneGroup::Central)
        r.TermHeat = z.QReheat;
    else if (g == ZoneGroup::Induction && heating)
        r.TermHeat = z.QReheat;
    else
        r.TermHeat = z.HeatCoilTot;
    // For the other groups these fields are not written, so they keep what the record held when
    // the caller read it.
    if (unit) {
        r.HeatCoilDBIn = z.HeatCoilDBIn;
        r.HeatCoilDBOut = z.HeatCoilDBOut;
    }
    if (g != ZoneGroup::Central) {
        r.TermCoolSens = z.CoolCoilSens;
        r.TermCoolTot = z.CoolCoilTot;
    }
    if (unit) {
        r.CoolCoilDBIn = z.CoolCoilDBIn;
        r.CoolCoilDBOut = z.CoolCoilDBOut;
        // The zone state holds wet bulbs but the record wants humidity ratios: the saturated ratio
        // at the wet bulb is found first, then corrected for how far the dry bulb stands above it.
        r.CoolCoilSHIn = Sng(psy.HumRatioFromWetBulb(
            p, z.CoolCoilDBIn, psy.HumRatioFromVapor(p, psy.SatPressure(z.CoolCoilWBIn)),
            z.CoolCoilWBIn));
        r.CoolCoilSHOut = Sng(psy.HumRatioFromWetBulb(
            p, z.CoolCoilDBOut, psy.HumRatioFromVapor(p, psy.SatPressure(z.CoolCoilWBOut)),
            z.CoolCoilWBOut));
    }
    r.SupplyCFM = z.VZone;
    r.OpMode = z.OpMode;
    r.SensLoad = z.Qz;
    r.DB = z.TZone;
    r.RH = RoundToInteger(z.ZoneRH);
    // From relative humidity to humidity ratio by way of the vapor pressure, with the saturation
    // pressure taken at the zone's own temperature.
    r.SH = Sng(
        psy.HumRatioFromVapor(p, psy.VaporPressureFromRH(p, z.ZoneRH, psy.SatPressure(z.TZone))));
    // For terminal units the state's QReheat is recorded as the ventilation airflow, so it must
    // not be added up as heat in this group.
    if (unit) r.VentCFM = z.QReheat;
    // skin is the heat of the zone's outdoor-controlled units. It is shown as zone heat and taken
    // off the extraction, leaving the net conditioning: an extraction of 10,000 with 3,000 of unit
    // heat is recorded as 7,000.
    if (!unit) r.ZoneHeat = Sng(static_cast<double>(z.QSpace) + skin);
    r.ZoneCond = unit ? z.ER : Sng(static_cast<double>(z.ER) - skin);
    if (g != ZoneGroup::Convective) {
        r.CO2Level = z.CO2Level;
        r.CoolCoilCO2Level = z.CoolCoilCO2Level;
        r.HeatCoilCO2Level = z.HeatCoilCO2Level;
    }
}
}  // namespace

// Stores a cooling hour for each zone. The existing record is read, partly overwritten and written
// back, so fields that FillHourlyZone skips for the zone's group survive.
void CDesignLoad::AssignZnHourlyLoads(int month, int hour, const DesignSimWork& s) {
    Guard("AssignZnHourlyLoads()", [&] {
        const ZoneGroup g = GroupOf(m_AirSystem->General().SystemType());
        const int n = m_AirSystem->General().NumberOfZones();
        for (int z = 1; z <= n; ++z) {
            auto rec = m_HLZones.Item(z)->HLZoneClg(month, static_cast<std::int16_t>(hour));
            // A month or hour without a record raises the subscript error before anything is read
            // through the empty pointer.
            if (!rec) Raise(errSubscript);
            HourlyZoneRecord r = rec->Struct();
            FillHourlyZone(r, s.czs(z), s.zoneUnitHeat(z), g, false, m_sngBaroPressure);
            rec->SetStruct(r);
        }
    });
}

// The heating condition is one hour with one record per zone, hence no month or hour here, and the
// heating flag selects the induction terminal's reheat.
void CDesignLoad::AssignZnHourlyHtgLoad(const DesignSimWork& s) {
    Guard("AssignZnHourlyHtgLoad()", [&] {
        const ZoneGroup g = GroupOf(m_AirSystem->General().SystemType());
        const int n = m_AirSystem->General().NumberOfZones();
        for (int z = 1; z <= n; ++z) {
            CCHourlyZone& rec = *m_HLZones.Item(z)->HLZoneHtg();
            HourlyZoneRecord r = rec.Struct();
            FillHourlyZone(r, s.czs(z), s.zoneUnitHeat(z), g, true, m_sngBaroPressure);
            rec.SetStruct(r);
        }
    });
}

// Keeps each zone's largest terminal loads as hours come in, both in the air system's own zone
// sizing and in the run's terminal records. Each zone peaks on its own, unlike the simultaneous
// sum in AssignSystemSizing.
void CDesignLoad::AssignZnTerm(int month, int hour, const DesignSimWork& s) {
    Guard("AssignZnTerm()", [&] {
        items::AirSystemData& as = *m_AirSystem;
        const SystemType type = as.General().SystemType();
        const int n = as.General().NumberOfZones();
        if (type == SystemType::FourPipeInduction || HasZoneEquipment(type)) {
            const items::SystemSizingData& sz = as.SizingData();
            for (int z = 1; z <= n; ++z) {
                const st::CzsRecord& S = s.czs(z);
                TerminalSizingRecord& T = m_run.ZoneTermSizing.at(static_cast<std::size_t>(z - 1));
                items::ZoneSizingData& zs = as.ZoneSizing(z);
                // Stored loads are in thousands and the state's are in Btu/h, so the stored one is
                // converted back for the test. This total and the one in T are compared
                // separately, and either can be replaced without the other.
                if (FromMBH(zs.TermCoolingLoad()) < S.CoolCoilTot)
                    zs.SetTermCoolingLoad(Sng(static_cast<double>(S.CoolCoilTot) * kMBH));
                if (FromMBH(zs.TermHeatingLoad()) < S.HeatCoilTot)
                    zs.SetTermHeatingLoad(Sng(static_cast<double>(S.HeatCoilTot) * kMBH));
                // The greatest total load decides; sensible load, temperatures, humidity and time
                // are then all taken from that hour. The heating peak below keeps no month or
                // hour.
                if (FromMBH(T.CoolingCoilTot) < S.CoolCoilTot) {
                    T.CoolingCoilSens = Sng(static_cast<double>(S.CoolCoilSens) * kMBH);
                    T.CoolingCoilTot = Sng(static_cast<double>(S.CoolCoilTot) * kMBH);
                    T.CoolingCoilEntDB = S.CoolCoilDBIn;
                    T.CoolingCoilEntWB = S.CoolCoilWBIn;
                    T.CoolingCoilLvgDB = S.CoolCoilDBOut;
                    T.CoolingCoilLvgWB = S.CoolCoilWBOut;
                    T.ResultingRoomRH = S.ZoneRH;
                    T.CoolingCoilMonth = static_cast<std::int16_t>(month);
                    T.CoolingCoilHour = static_cast<std::int16_t>(hour);
                    // The zone state's load is already in Btu/h, so it goes in without the FromMBH
                    // that the system totals need.
                    T.CoolingCoilGPM = TakesChilledWater(as.CoolingCoil().Source())
                                           ? fnWaterGPM(S.CoolCoilTot, sz.ChilledWaterDeltaT())
                                           : -1.0f;
                }
                if (FromMBH(T.HeatingCoilTot) < S.HeatCoilTot) {
                    T.HeatingCoilTot = Sng(static_cast<double>(S.HeatCoilTot) * kMBH);
                    T.HeatingCoilEntDB = S.HeatCoilDBIn;
                    T.HeatingCoilLvgDB = S.HeatCoilDBOut;
                    T.HeatingGPM = TakesHotWater(as.HeatingCoil().Source())
                                       ? fnWaterGPM(S.HeatCoilTot, sz.HotWaterDeltaT())
                                       : -1.0f;
                }
            }
        } else if (!IsKnownKind(type)) {
            // Types that IsKnownKind does not accept have no peak search here: the heating total
            // is simply the zone's reheat coil capacity and the cooling total is zero.
            for (int z = 1; z <= n; ++z) {
                TerminalSizingRecord& T = m_run.ZoneTermSizing.at(static_cast<std::size_t>(z - 1));
                T.CoolingCoilTot = 0.0f;
                T.HeatingCoilTot = as.ZoneSizing(z).ReheatCoilCapacity();
            }
        }
        StopIfFailed(m_bError);
        // All zones are passed on at every call, changed or not, so the published records always
        // match the run's. Types that took neither branch publish theirs as they stand.
        for (int z = 1; z <= n; ++z)
            m_TSZones.Item(z)->TerminalSizing()->SetStruct(
                m_run.ZoneTermSizing.at(static_cast<std::size_t>(z - 1)));
    });
}

// Fills the air system's equipment loads, in thousands of Btu/h, from the finished peaks and the
// hourly and heating breakdowns. It must follow the last AssignSystemSizing, AssignSystemClgLoads
// and AssignSystemHtgLoads.
void CDesignLoad::AssignCoilSize() {
    Guard("AssignCoilSize()", [&] {
        items::AirSystemData& as = *m_AirSystem;
        items::EquipmentLoadSummary& E = as.EquipmentLoads();
        const SSAirRecord& S = m_run.SysSizing;
        const SystemType type = as.General().SystemType();
        // Everything is cleared first because the blocks below write only for equipment that is
        // present; without this, a coil removed since an earlier sizing would keep its old loads.
        for (int m = 1; m <= 12; ++m)
            for (int h = 0; h < 24; ++h) {
                E.SetCentralCoolingHourlyLoad(m, h, 0.0f);
                E.SetPrecoolHourlyLoad(m, h, 0.0f);
                E.SetTerminalCoolingHourlyLoad(m, h, 0.0f);
            }
        E.SetCentralHeatingLoad(0.0f);
        E.SetHumidifierLoad(0.0f);
        E.SetCentralCoolingLoad(0.0f);
        E.SetPrecoolLoad(0.0f);
        E.SetTerminalCoolingLoad(0.0f);
        E.SetPreheatLoad(0.0f);
        E.SetZoneHeatingUnitLoad(0.0f);
        E.SetTerminalHeatingLoad(0.0f);

        const SysComponentsTable& T = m_run.SysClgComponents;
        // A convective system's cooling is its zone panels' and is stored once, as terminal
        // cooling: its coil total holds the same panels and would count them twice for every
        // reader that adds the central and terminal loads.
        if (as.CoolingCoil().Present() && type != SystemType::ConvectiveCoolingHeating) {
            for (int m = 1; m <= 12; ++m)
                for (int h = 0; h < 24; ++h) {
                    const SystemClgLoadsRecord& r = T[MH(m, h)];
                    E.SetCentralCoolingHourlyLoad(
                        m, h, Sng((static_cast<double>(r.CoolCoilLat) + r.CoolCoilSens) * kMBH));
                }
            // The peak is already in thousands, while the hourly components above are in Btu/h and
            // need the factor.
            E.SetCentralCoolingLoad(S.CoolCoilTot);
        }
        if (as.PrecoolCoil().Present()) {
            for (int m = 1; m <= 12; ++m)
                for (int h = 0; h < 24; ++h) {
                    const SystemClgLoadsRecord& r = T[MH(m, h)];
                    E.SetPrecoolHourlyLoad(
                        m, h, Sng((static_cast<double>(r.PrecoolLat) + r.PrecoolSens) * kMBH));
                }
            E.SetPrecoolLoad(S.PrecoolTot);
        }
        // Terminal cooling is recorded only where it draws on chilled water; other sources leave
        // the zeros set above.
        const bool terminalCooling =
            (type == SystemType::FourPipeInduction &&
             TakesChilledWater(as.ZoneComponents().TerminalCoolingSource())) ||
            (HasZoneEquipment(type) && TakesChilledWater(as.CoolingCoil().Source()));
        if (terminalCooling) {
            float peak = 0.0f;
            for (int m = 1; m <= 12; ++m)
                for (int h = 0; h < 24; ++h) {
                    const SystemClgLoadsRecord& r = T[MH(m, h)];
                    E.SetTerminalCoolingHourlyLoad(
                        m, h, Sng((static_cast<double>(r.TermClgLat) + r.TermClgSens) * kMBH));
                    peak = SngGreaterOf(peak, r.TermClgSens);
                }
            E.SetTerminalCoolingLoad(Sng(static_cast<double>(peak) * kMBH));
        }
        // AssignSystemHtgLoads puts the reheat into HeatCoilSens and leaves ReheatSens at zero, so
        // the sum below counts it once. Heat is positive in this record.
        const SystemHtgLoadsRecord& H = m_DLAir->SystemHtgLoads()->Struct();
        // The central heating unit's, also where it only reheats for the dehumidifier.
        if (items::CentralHeatingUnitRuns(as))
            E.SetCentralHeatingLoad(
                Sng((static_cast<double>(H.ReheatSens) + H.HeatCoilSens) * kMBH));
        if (as.PreheatCoil().Present() ||
            (as.Dehumidifier().Present() &&
             (type == SystemType::TemperingVentilation || IsTerminalUnitSystem(type))))
            E.SetPreheatLoad(Sng(static_cast<double>(H.PreheatSens) * kMBH));
        // Terminal and zone unit heat count only when they come from the plant; with another
        // source the loads stay at zero.
        if (TakesPlantHeat(as.ZoneComponents().TerminalHeatSource()))
            E.SetTerminalHeatingLoad(Sng(static_cast<double>(H.TermHtSens) * kMBH));
        if (TakesPlantHeat(as.ZoneComponents().ZoneUnitHeatSource()))
            E.SetZoneHeatingUnitLoad(Sng(static_cast<double>(H.SpaceHtSens) * kMBH));
        // Airflow times factor times moisture gain restores the latent heat of the humidifier's
        // peak hour: 1,000 CFM with a factor of 4,840 and a gain of 0.005 is 24,200 Btu/h, stored
        // as 24.2.
        E.SetHumidifierLoad(
            Sng(static_cast<double>(S.HumidCFM) * m_sngRhoHfg * S.HumidGain * kMBH));
    });
}

}  // namespace m44::designload
