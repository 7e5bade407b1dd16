// Hourly simulation outputs: each chosen output id's value of the hour into its series.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engines/air_sim/CSimEngine.h"
#include "engines/air_sim/SimCategories.h"
#include "engines/annual_sim/AnnualInternals.h"
#include "engines/annual_sim/CAirSysAnnual.h"
#include "engines/plant_building/PackagedUnits.h"
#include "engines/plant_building/WaterLoop.h"
#include "platform/items/HourlySeries.h"
#include "platform/items/OutputCatalog.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/SystemKinds.h"

namespace m44::annualsim {

namespace {
// The fuel an energy output of a heating unit bills (the electric id 25x, 26x natural gas, 27x
// fuel oil, 28x propane; the humidifier's 160 and 171 to 173) and the fuel its unit burns, from
// the system's configuration; HeatSource::Any for every other output.
struct OutputFuel {
    HeatSource billed = HeatSource::Any, burned = HeatSource::Any;
};
OutputFuel FuelOfOutput(const items::AirSystemData& a, int id) {
    OutputFuel f;
    if (id == OutputId::HumidifierElectric ||
        (id >= OutputId::HumidifierNaturalGas && id <= OutputId::HumidifierPropane)) {
        f.billed = id == OutputId::HumidifierElectric
                       ? HeatSource::ElectricResistance
                       : KindFromStored<HeatSource>(ToStored(HeatSource::NaturalGas) + id -
                                                    OutputId::HumidifierNaturalGas);
        f.burned = a.Humidifier().EnergySource();
        return f;
    }
    if (id < OutputId::CentralElectricHeating || id > OutputId::TerminalASHPAuxiliaryPropane)
        return f;
    // 25x electric .. 28x propane, the fuel codes 3 .. 6; the last digit names the unit.
    f.billed = KindFromStored<HeatSource>(id / 10 - 22);
    const bool terminalSystem = HasZoneEquipment(a.General().SystemType());
    switch (id % 10) {
        case 1:
            f.burned = a.HeatingCoil().Source();
            break;
        case 2:
            f.burned = a.PreheatCoil().PreheatSource();
            break;
        case 3:
            f.burned =
                terminalSystem ? a.HeatingCoil().Source() : a.ZoneComponents().TerminalHeatSource();
            break;
        case 4:
            f.burned = a.ZoneComponents().ZoneUnitHeatSource();
            break;
        case 5:
            f.burned = a.HeatingCoil().AuxHeatingType();
            break;
        case 6:  // a terminal heat pump's auxiliary heat is electric resistance
            f.burned = HeatSource::ElectricResistance;
            break;
        default:
            f.billed = HeatSource::Any;
            break;
    }
    return f;
}
}  // namespace

void CAirSysAnnual::PrepareOutputs() {
    m_outputs.clear();
    // The zones' unmet loads start each pass from zones where they should be.
    m_zoneLackHistory.assign(static_cast<std::size_t>(m_AirSystem->General().NumberOfZones()),
                             ZoneLackHistory{});
    items::AirSystemData& a = *m_AirSystem;
    const int count = a.General().OutputCount();
    // The list is the caller's (SetOutputFlags builds it from the configuration before the
    // run); here its series are only sized.
    if (a.Outputs().Count() != count &&
        !items::PrepareOutputSeries(a.Outputs(), count,
                                    [&a](int i) { return a.General().OutputFlag(i); }))
        Raise(errInvalidPropertyValue, "The output list of the system is not valid.", kClass);
    for (int i = 1; i <= count; ++i) {
        const int id = a.General().OutputFlag(i);
        // A unit burns one fuel, and only that fuel's output holds its energy: the list may
        // hold another fuel's output of the unit (one made before its fuel was changed), which
        // is written 0 every hour (as an id no value is worked out for) instead of showing the
        // energy as a fuel it is not, in units it is not.
        const OutputFuel fuel = FuelOfOutput(a, id);
        const bool otherFuel = fuel.billed != HeatSource::Any && fuel.billed != fuel.burned;
        m_outputs.emplace_back(otherFuel ? 0 : id, a.OutputItem(id).Data());
    }
}

namespace {
// The result of the second model when it exists, else the first's, else 0.
template <class A, class B, class GA, class GB>
float Replaced(const A& first, const B& second, GA ga, GB gb) {
    if (second) return ((*second).*gb)();
    if (first) return ((*first).*ga)();
    return 0.0f;
}
template <class M, class G>
float Of(const M& m, G g) {
    return m ? ((*m).*g)() : 0.0f;
}
}  // namespace

bool CAirSysAnnual::HourlyLoadOutput(int id, const AnnualSeoRecord& seo, float S, float& v) const {
    using namespace calc;
    const items::AirSystemData& a = *m_AirSystem;
    switch (id) {
        case OutputId::CentralCoolingCoilLoad:
        case OutputId::CentralCoolingCoilLoadChilledWater:
            // The panels' cooling is carried in the engine's coil load, but it is
            // their terminal cooling (below): no central coil cools.
            v = a.General().SystemType() == SystemType::ConvectiveCoolingHeating
                    ? 0.0f
                    : MBH(seo.QTotCoolCoil);
            return true;
        case OutputId::PrecoolCoilLoad:
        case OutputId::PrecoolCoilLoadChilledWater:
            v = MBH(seo.QTotPrecool);
            return true;
        case OutputId::TerminalCoolingLoad:
        case OutputId::TerminalCoolingLoadChilledWater:
            v = a.General().SystemType() == SystemType::ConvectiveCoolingHeating
                    ? MBH(seo.QTotCoolCoil)
                    : MBH(seo.QZoneCool);
            return true;
        case OutputId::WSHPCoolingLoad:
            // The load the units met: a unit short of its zone's load gives the air its
            // capacity, and the zone floats (the load it asked is in the capacity bands).
            v = Of(m_objWSHP, &CWSHPLoopSystem::CoolingMainResult);
            return true;
        case OutputId::CentralHeatingCoilLoad:
        case OutputId::CentralHeatingCoilLoadHotWater:
        case OutputId::CentralHeatingCoilLoadSteam:
            v = MBH(static_cast<double>(seo.QHeat) + seo.QReheat);
            return true;
        case OutputId::PreheatCoilLoad:
        case OutputId::PreheatCoilLoadHotWater:
        case OutputId::PreheatCoilLoadSteam:
            v = MBH(seo.QPreheat);
            return true;
        case OutputId::TerminalHeatingLoad:
        case OutputId::TerminalHeatingLoadHotWater:
        case OutputId::TerminalHeatingLoadSteam:
            // Convective panels heat the zones directly: their heat is the space
            // heat of the hour, as their cooling is the cooling coil's.
            v = a.General().SystemType() == SystemType::ConvectiveCoolingHeating
                    ? MBH(seo.QSpaceHeat)
                    : MBH(seo.QTermHeat);
            return true;
        case OutputId::WSHPHeatingLoad:
            v = Of(m_objWSHP, &CWSHPLoopSystem::HeatingMainResult);
            return true;
        case OutputId::ZoneHeatingUnitLoad:
        case OutputId::ZoneHeatingUnitLoadHotWater:
        case OutputId::ZoneHeatingUnitLoadSteam:
            v = a.General().SystemType() == SystemType::ConvectiveCoolingHeating
                    ? MBH(S)
                    : MBH(static_cast<double>(S) + seo.QSpaceHeat);
            return true;
        case OutputId::HumidifierWater:
            v = WaterLbPerHour(seo.VolWater);
            return true;
        case OutputId::HumidifierLoad:
        case OutputId::HumidifierLoadSteam:
            v = MBH(static_cast<double>(seo.QHumidLat) + seo.QHumidSens);
            return true;
        case OutputId::CentralASHPAuxiliaryHeatingLoad:
            v = Of(m_objHeatCoilASHP, &CAirSourceHeatPump::AuxHeatingLoad);
            return true;
        case OutputId::TerminalASHPAuxiliaryHeatingLoad:
            v = Of(m_objTermHeatASHP, &CAirSourceHeatPumps::AuxHeatingLoad);
            return true;
        case OutputId::WSHPAuxiliaryHeatingLoad:
        case OutputId::WSHPAuxiliaryHeatingLoadLoop:
            v = Of(m_objWSHP, &CWSHPLoopSystem::AuxHeatingLoad);
            return true;
        default:
            return false;
    }
}

bool CAirSysAnnual::HourlyLoadMetOutput(int id, float& v) const {
    using namespace calc;
    switch (id) {
        case OutputId::CentralCoolingUnitLoadMet:
            v = Replaced(m_objCoolCoilACDX, m_objCoolCoilWCDX, &CAirCooledDXUnit::MainResult,
                         &CWaterCooledDXSystem::MainResult);
            return true;
        case OutputId::PrecoolUnitLoadMet:
            v = Of(m_objPrecoolACDX, &CAirCooledDXUnit::MainResult);
            return true;
        case OutputId::TerminalCoolingUnitLoadMet:
            v = Of(m_objTermCoolACDX, &CAirCooledDXUnits::MainResult);
            return true;
        case OutputId::WSHPCoolingLoadMet:
            v = Of(m_objWSHP, &CWSHPLoopSystem::CoolingMainResult);
            return true;
        case OutputId::CentralHeatingUnitLoadMet:
            v = Replaced(m_objHeatCoilASHP, m_objHeatCoilCOMB, &CAirSourceHeatPump::MainResult,
                         &CCombustionHeater::MainResult);
            return true;
        case OutputId::PreheatUnitLoadMet:
            v = Of(m_objPreheatCOMB, &CCombustionHeater::MainResult);
            return true;
        case OutputId::TerminalHeatingUnitLoadMet:
            v = Replaced(m_objTermHeatASHP, m_objTermHeatCOMB, &CAirSourceHeatPumps::MainResult,
                         &CCombustionHeaters::MainResult);
            return true;
        case OutputId::WSHPHeatingLoadMet:
            v = Of(m_objWSHP, &CWSHPLoopSystem::HeatingMainResult);
            return true;
        default:
            return false;
    }
}

bool CAirSysAnnual::HourlyPowerOutput(int id, const AnnualSeoRecord& seo, float skinFanKWTotal,
                                      std::size_t slot, float& v) const {
    switch (id) {
        case OutputId::SupplyFan:
        case OutputId::SupplyFanConstantVolume:
            v = seo.PFan1;
            return true;
        case OutputId::HotDeckSupplyFan:
            v = seo.PFan2;
            return true;
        case OutputId::ReturnFan:
        case OutputId::ReturnFanConstantVolume:
            v = seo.PReturnFan;
            return true;
        case OutputId::TerminalFans:
            v = seo.PTermFan;
            return true;
        case OutputId::ZoneHeatingUnitFans:
            v = skinFanKWTotal + seo.PSpaceFan;
            return true;
        case OutputId::ExhaustFans:
            v = seo.PExhFan;
            return true;
        case OutputId::HeatRecoveryVentilator:
            v = seo.PHrv;
            return true;
        case OutputId::Lighting:
            v = m_sngLightingKW[slot];
            return true;
        case OutputId::ElectricEquipment:
            v = m_sngEquipmentKW[slot];
            return true;
        default:
            return false;
    }
}

bool CAirSysAnnual::HourlyEnergyOutput(int id, float& v) const {
    using namespace calc;
    switch (id) {
        case OutputId::HumidifierElectric:
        case OutputId::HumidifierNaturalGas:
        case OutputId::HumidifierPropane:
            v = Of(m_objHumid, &CHumidifierUnit::EnergyResult);
            return true;
        case OutputId::CentralCoolingCompressor:
            v = Replaced(m_objCoolCoilACDX, m_objCoolCoilWCDX, &CAirCooledDXUnit::SecondResult,
                         &CWaterCooledDXSystem::SecondResult);
            return true;
        case OutputId::WSHPCoolingCompressors:
            v = Of(m_objWSHP, &CWSHPLoopSystem::CoolingSecondResult);
            return true;
        case OutputId::TerminalCoolingCompressors:
            v = Of(m_objTermCoolACDX, &CAirCooledDXUnits::SecondResult);
            return true;
        case OutputId::PrecoolCompressor:
            v = Of(m_objPrecoolACDX, &CAirCooledDXUnit::SecondResult);
            return true;
        case OutputId::CentralHeatPumpCompressor:
            v = Of(m_objHeatCoilASHP, &CAirSourceHeatPump::SecondResult);
            return true;
        case OutputId::TerminalHeatPumpCompressors:
            v = Of(m_objTermHeatASHP, &CAirSourceHeatPumps::SecondResult);
            return true;
        case OutputId::WSHPHeatingCompressors:
            v = Of(m_objWSHP, &CWSHPLoopSystem::HeatingSecondResult);
            return true;
        case OutputId::CentralElectricHeating:
            v = Of(m_objHeatCoilELEC, &CElectricHeater::EnergyResult);
            return true;
        case OutputId::PreheatElectric:
            v = Of(m_objPreheatELEC, &CElectricHeater::EnergyResult);
            return true;
        case OutputId::TerminalHeatingElectric:
        case OutputId::TerminalHeatingNaturalGas:
        case OutputId::TerminalHeatingFuelOil:
        case OutputId::TerminalHeatingPropane:
            v = Replaced(m_objTermHeatELEC, m_objTermHeatCOMB, &CElectricHeaters::EnergyResult,
                         &CCombustionHeaters::EnergyResult);
            return true;
        case OutputId::ZoneHeatingUnitsElectric:
        case OutputId::ZoneHeatingUnitsNaturalGas:
        case OutputId::ZoneHeatingUnitsFuelOil:
        case OutputId::ZoneHeatingUnitsPropane:
            v = Of(m_objZoneHeatELEC, &CElectricHeaters::EnergyResult);
            return true;
        case OutputId::CentralASHPAuxiliaryElectric:
        case OutputId::CentralASHPAuxiliaryNaturalGas:
        case OutputId::CentralASHPAuxiliaryFuelOil:
        case OutputId::CentralASHPAuxiliaryPropane:
            v = Of(m_objHeatCoilASHP, &CAirSourceHeatPump::AuxEnergyResult);
            return true;
        case OutputId::TerminalASHPAuxiliaryElectric:
        case OutputId::TerminalASHPAuxiliaryNaturalGas:
        case OutputId::TerminalASHPAuxiliaryFuelOil:
        case OutputId::TerminalASHPAuxiliaryPropane:
            v = Of(m_objTermHeatASHP, &CAirSourceHeatPumps::AuxEnergyResult);
            return true;
        case OutputId::WSHPLoopBoilerElectric:
        case OutputId::WSHPLoopBoilerRemoteHotWater:
        case OutputId::WSHPLoopBoilerNaturalGas:
        case OutputId::WSHPLoopBoilerFuelOil:
        case OutputId::WSHPLoopBoilerPropane:
            // Only the output of the fuel the boiler burns: a list made before the
            // boiler item changed must not bill its fuel on another meter.
            v = 0.0f;
            if (m_objWSHP &&
                items::LoopBoilerEnergyOutput(ToStored(m_objWSHP->Boiler().FuelType())) == id)
                v = m_objWSHP->BoilerEnergyResult();
            return true;
        case OutputId::CentralHeatingNaturalGas:
        case OutputId::CentralHeatingFuelOil:
        case OutputId::CentralHeatingPropane:
            v = Of(m_objHeatCoilCOMB, &CCombustionHeater::EnergyResult);
            return true;
        case OutputId::PreheatNaturalGas:
        case OutputId::PreheatFuelOil:
        case OutputId::PreheatPropane:
            v = Of(m_objPreheatCOMB, &CCombustionHeater::EnergyResult);
            return true;
        case OutputId::CentralHeatingMiscElectric:
            v = Of(m_objHeatCoilCOMB, &CCombustionHeater::MiscElectricResult);
            return true;
        case OutputId::PreheatMiscElectric:
            v = Of(m_objPreheatCOMB, &CCombustionHeater::MiscElectricResult);
            return true;
        case OutputId::TerminalHeatingMiscElectric:
            v = Of(m_objTermHeatCOMB, &CCombustionHeaters::MiscElectricResult);
            return true;
        case OutputId::CentralHeatPumpMiscElectric:
            v = Of(m_objHeatCoilASHP, &CAirSourceHeatPump::MiscElectricResult);
            return true;
        case OutputId::TerminalHeatPumpMiscElectric:
            v = Of(m_objTermHeatASHP, &CAirSourceHeatPumps::MiscElectricResult);
            return true;
        case OutputId::WSHPLoopBoilerAccessories:
            v = Of(m_objWSHP, &CWSHPLoopSystem::BoilerSecondResult);
            return true;
        case OutputId::WaterCooledDXTowerFan:
            v = Of(m_objCoolCoilWCDX, &CWaterCooledDXSystem::TowerResult);
            return true;
        case OutputId::WSHPLoopTowerFan:
            v = Of(m_objWSHP, &CWSHPLoopSystem::TowerResult);
            return true;
        case OutputId::CondenserWaterPump:
            v = Replaced(m_objCoolCoilWCDX, m_objWSHP, &CWaterCooledDXSystem::PumpResult,
                         &CWSHPLoopSystem::PumpResult);
            return true;
        default:
            return false;
    }
}

bool CAirSysAnnual::HourlyUnmetOutput(int id, const ZonesUnmet& u, float& v) {
    using namespace calc;
    switch (id) {
        case OutputId::ZoneUnmetCoolingLoad:
            v = MBH(u.cooling);
            return true;
        case OutputId::ZoneUnmetHeatingLoad:
            v = MBH(u.heating);
            return true;
        default:
            return false;
    }
}

// A zone raised a degree with its unit's heat unchanged: a mixing unit's supply follows the
// return, so the air takes away only what its outdoor share brings in at the outdoor
// temperature (all of it with 100 % outdoor air); a zone unit's, a tempering unit's and a
// panel zone's outdoor air reaches the zone at a temperature of its own. A unit whose supply is
// held at a set point while its zone is off its range (a cooling deck into a zone it leaves
// too cold) would take away all of the zone's air per degree: the outdoor share is the least
// the air takes, and it is what a unit at its capacity or with its coils idle takes.
void CAirSysAnnual::ZoneOutdoorAir(const AnnualSeoRecord& seo, const CArray<AnnualCzsRecord>& czs,
                                   std::vector<double>& cfm) const {
    const items::AirSystemData& a = *m_AirSystem;
    const int n = a.General().NumberOfZones();
    const airsim::SimSystemCategory path = airsim::CategoryOf(a.General().SystemType());
    double all = 0.0;
    for (int i = 1; i <= n; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        switch (path) {
            case airsim::SimSystemCategory::ZoneUnits:
                // These systems report each zone's outdoor airflow in its reheat slot.
                cfm[at] = czs(i).QReheat;
                break;
            case airsim::SimSystemCategory::ConvectivePanels:
                // The ventilation unit's air, shared by the zones' ventilation airflows.
                cfm[at] = m_objAirsimo->Sei()(i).TermFanCFM();
                break;
            default:
                // The system's outdoor air, shared by the zones' supply.
                cfm[at] = czs(i).VZone;
                break;
        }
        all += cfm[at];
    }
    if (path == airsim::SimSystemCategory::ZoneUnits) return;
    const double share = all > 0.0 ? seo.VVent / all : 0.0;
    for (int i = 1; i <= n; ++i) cfm[static_cast<std::size_t>(i - 1)] *= share;
}

CAirSysAnnual::ZonesUnmet CAirSysAnnual::HourZonesUnmet(bool occupied, const AnnualSeoRecord& seo,
                                                        const CArray<AnnualCzsRecord>& czs) {
    const int n = m_AirSystem->General().NumberOfZones();
    const auto zones = static_cast<std::size_t>(n);
    const bool known = m_zoneTempTally.size() >= zones && m_askedZoneTemp.size() >= zones &&
                       m_zoneOutdoorAir.size() >= zones && m_zoneLackHistory.size() >= zones &&
                       m_zoneUnmetCooling.size() >= zones && m_objAirsimo;
    ZonesUnmet u;
    // With no range to judge the zones by (no pass under way), no zone is off it.
    if (!known) return u;
    ZoneOutdoorAir(seo, czs, m_zoneOutdoorAir);
    for (int i = 1; i <= n; ++i) {
        const AnnualCzsRecord& z = czs(i);
        const auto at = static_cast<std::size_t>(i - 1);
        const ZoneTempTally& t = m_zoneTempTally[at];
        const float bottom = occupied ? t.occHeat : t.unoccHeat;
        // Unoccupied with its cooling switched off, the zone has no top: it floats as high as
        // its gains take it, and is neither warm nor, in the history below, off its range.
        const float top = occupied            ? t.occCool
                          : m_unoccCoolingOff ? std::numeric_limits<float>::infinity()
                                              : t.unoccCool;
        const CSimEngineInput& s = m_objAirsimo->Sei()(i);
        const double air = m_sngRhoCp * m_zoneOutdoorAir[at];
        const ZonesUnmet steady = SteadyZoneLack(z, s, air, m_askedZoneTemp[at], bottom, top);
        // Its history moves on in every hour, whichever side the zone is on.
        const ZonesUnmet since = ZoneLackSince(z, s, air, bottom, top, m_zoneLackHistory[at]);
        // Each zone on its own side (one zone too warm does not offset another too cold), and
        // only off its range, where the zone temperature statistics count it off (above the
        // top, below the bottom, compared as they compare): a zone its units left inside its
        // range, if warmer or colder than they were asked to hold it (a cycled unit whose
        // supply the hold raised lets its zone float up its throttling range), lacks nothing.
        // Off it, it lacks what would hold it where it should have been, and what the model's
        // 30 or 130 F limit held back.
        const float T = z.TZone;
        const bool warm = T > top, cold = T < bottom;
        const double limit = z.Unmet;
        // What the model's 130 F ceiling held back is heat nothing else books: it is unmet in
        // a zone with no top (its unoccupied cooling switched off) as in one off its range.
        const double ceiling = std::max(limit, 0.0);
        const bool noTop = std::isinf(top);
        m_zoneUnmetCooling[at] = warm    ? std::max(steady.cooling, since.cooling) + ceiling
                                 : noTop ? ceiling
                                         : 0.0;
        if (cold) u.heating += std::max(steady.heating, since.heating) + std::max(-limit, 0.0);
        u.cooling += m_zoneUnmetCooling[at];
    }
    return u;
}

// Where it should have been: no colder than where its unheld run held it (where its units were
// asked to hold it) nor than its range's bottom, and no warmer than that run nor its range's
// top. What it would have taken there, per degree: its room's steady conductance (its
// weighting, (g0 + g1 + g2) / (1 + p1)) and its outdoor air's. A room whose weighting sums to
// none is cold or warm through its air alone.
CAirSysAnnual::ZonesUnmet CAirSysAnnual::SteadyZoneLack(const AnnualCzsRecord& z,
                                                        const CSimEngineInput& s, double air,
                                                        double asked, double bottom, double top) {
    ZonesUnmet u;
    const double low = std::max(asked, bottom), high = std::min(asked, top);
    const double T = z.TZone;
    if (T >= low && T <= high) return u;
    const double g = static_cast<double>(s.g0()) + s.g1() + s.g2();
    const double room = 1.0 + static_cast<double>(s.p1()) > 1e-6 ? g / (1.0 + s.p1()) : s.g0();
    const double k = std::max(room, 0.0) + air;
    if (k > 0.0) {
        if (T < low) u.heating = k * (low - T);
        if (T > high) u.cooling = k * (T - high);
        return u;
    }
    // A room with neither needs as much to be held at its range's limit as anywhere: its
    // steady load, the hour's Qz at its set point, of which its units gave ER (a unit its
    // minimum run left off, a fan-cycled unit below its first minute of the hour, gave none).
    // A zone held at the 30 or 130 F limit has its part in its Unmet already.
    if (z.Unmet != 0.0f) return u;
    const double lacks = T < low ? z.ER - z.Qz : z.Qz - z.ER;
    if (lacks > 0.0) (T < low ? u.heating : u.cooling) = lacks;
    return u;
}

// The same zone against its range alone, from the room's weighting, the balance the engine
// solves for the zone's temperature; `past` is carried from the hour before to the next.
CAirSysAnnual::ZonesUnmet CAirSysAnnual::ZoneLackSince(const AnnualCzsRecord& z,
                                                       const CSimEngineInput& s, double air,
                                                       double bottom, double top,
                                                       ZoneLackHistory& past) {
    const double T = z.TZone;
    const double target = std::clamp(T, bottom, std::max(bottom, top));
    const double d = target - T;  // F, > 0 too cold
    // The weighting is linear: against a room kept at its range in every hour, this one's
    // extraction (with what a limit held back, as the model keeps it for the hours after)
    // differs by e = g0 d + g1 d_1 + g2 d_2 - p1 e_1, d_1 and d_2 the hours before's. With its
    // units' heat unchanged, its air takes away what its outdoor air does per degree. So kept
    // in its range it would have needed e + rho cp V_oa d more heat: its load there less what
    // its units gave. Steady, that is the steady figure above; summed over a spell out and
    // back it is what was given too little, the store the zone lost counted once, in the hours
    // it was lost in.
    const double e = s.g0() * d + s.g1() * past.d1 + s.g2() * past.d2 - s.p1() * past.e1;
    const double lacks = e + air * d;
    // And from where it is: the room's air and contents answer at once (g0, its air beside
    // it) and its slower store after, so that a zone may move further out in an hour its units
    // gave it its load, its store drawing on it. The heat that would have kept it no further
    // out than the hour before (than its range, coming from inside), its history as it was,
    // is lacking in that hour whatever the store did.
    double held = 0.0;
    if (past.known) {
        const double from = d > 0.0 ? std::min(target, past.t) : std::max(target, past.t);
        held = (s.g0() + air) * (from - T);
    }
    past.d2 = past.d1;
    past.d1 = d;
    past.e1 = e;
    past.t = T;
    past.known = true;
    ZonesUnmet u;
    if (d > 0.0) u.heating = std::max({lacks, held, 0.0});
    if (d < 0.0) u.cooling = std::max({-lacks, -held, 0.0});
    return u;
}

void CAirSysAnnual::AssignHourlyOutputs(int hour, const AnnualSeoRecord& seo,
                                        const CArray<float>& skinHeat, float skinFanKWTotal) {
    try {
        const items::AirSystemData& a = *m_AirSystem;
        const int n = a.General().NumberOfZones();
        float S = 0.0f;
        for (int i = 1; i <= n; ++i) S += skinHeat(i);
        // The zones' unmet loads are the hour's (HourZonesUnmet), worked out before its units.
        const ZonesUnmet& unmet = m_hourUnmet;
        const std::size_t slot = Slot(hour);
        for (const auto& [id, series] : m_outputs) {
            float v = 0.0f;
            if (!HourlyLoadOutput(id, seo, S, v) && !HourlyLoadMetOutput(id, v) &&
                !HourlyPowerOutput(id, seo, skinFanKWTotal, slot, v) &&
                !HourlyUnmetOutput(id, unmet, v))
                HourlyEnergyOutput(id, v);
            series[slot] = v;
        }
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        ProcError(err, "AssignHourlyOutputs()");
    }
}

}  // namespace m44::annualsim
