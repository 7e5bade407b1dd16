// Packaged equipment hourly energy: the hour's coil loads and air states to every model, its
// calculation, and its capacity bands to the unmet-load statistics.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engines/air_sim/CSimEngine.h"
#include "engines/annual_sim/AnnualInternals.h"
#include "engines/annual_sim/CAirSysAnnual.h"
#include "engines/plant_building/PackagedUnits.h"
#include "engines/plant_building/WaterLoop.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/items/airsystem/HeatingUnits.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/psychro/CPsychrometrics.h"

namespace m44::annualsim {

namespace {
// A count of units given as a double, to the nearest whole number, halves to even.
std::int16_t RoundHalfEven(double v) { return static_cast<std::int16_t>(std::nearbyint(v)); }

// A central furnace's or heat pump's hold, heating and reheat one outlet: the air it heats
// (cfm), where its hold starts and where it gives nothing (F), and whether its held supply
// also holds its reheat. `heatIn` is the air its heating coil heats.
struct HeaterHold {
    float air = 0.0f, leaving = 0.0f, idle = 0.0f;
    bool reheatHeld = false;
};
HeaterHold CentralHeaterHold(const AnnualSeoRecord& seo, float heatIn, bool oneDeckDehumidifier,
                             bool drying) {
    // It gives nothing below the air it heats, the dried air it reheats among it (a deck
    // unit's hot deck may have none).
    const bool reheats = seo.QReheat > 0.0f;
    const float idle = reheats ? std::fmin(heatIn, seo.TCoolOut) : heatIn;
    // On a single deck with a dehumidifier it is held at the deck it supplies (in every pass,
    // whether the coil dries the air in it or not): it gives nothing where the deck is the air
    // entering it, the cooling coil's dried air, carried on as the heated air is.
    if (oneDeckDehumidifier)
        return {seo.VHeat, seo.TColdDeck, idle + (seo.TColdDeck - seo.THeat), true};
    // On the deck types it is held at its hot deck, and its reheat is the cold deck's: held,
    // it reheats the cold deck no warmer than its hold either. It runs while either deck's air
    // takes its heat (a dual-duct VAV's hot deck may be shut while its cold deck is reheated),
    // and its hold starts from the warmer of the decks it heats.
    const float leaving = !reheats           ? seo.THeat
                          : seo.VHeat > 1.0f ? std::max(seo.THeat, seo.TColdDeck)
                                             : seo.TColdDeck;
    return {seo.VHeat + (reheats ? seo.VCool : 0.0f), leaving, idle, drying && reheats};
}
}  // namespace

template <class U, class Set>
std::int16_t CAirSysAnnual::BandThenCharge(U& u, Set setLoad, long zone, bool heating,
                                           float met) const {
    (u.*setLoad)(MBH(AskedLoad(zone, heating, met)));
    u.Calculate();
    const std::int16_t band = u.CapacityBand();
    if (HeldShort(zone, heating)) {
        (u.*setLoad)(MBH(met));
        u.Calculate();
    }
    return band;
}

std::int16_t CAirSysAnnual::LockedOutBand(int unit, long zone, const calc::CAirCooledDXUnit& u,
                                          std::int16_t band, double asked) const {
    if (!std::isnan(u.CoolingCapacity()) ||
        !items::UnmetLoadStatistics::LockoutCountsShort(unit, *m_AirSystem))
        return band;
    const auto at = static_cast<std::size_t>(zone - 1);
    const double warm = zone > 0 ? (at < m_zoneUnmetCooling.size() ? m_zoneUnmetCooling[at] : 0.0)
                                 : m_hourUnmet.cooling;
    return warm > 0.0 ? calc::CapacityBandOf(asked, 0.0) : band;
}

void CAirSysAnnual::DXEquipCalcs(float db, float w, int month, float runShare,
                                 const CArray<float>& skinHeat, const AnnualSeoRecord& seo,
                                 const CArray<AnnualCzsRecord>& czs) {
    try {
        const items::AirSystemData& a = *m_AirSystem;
        const EquipmentClass cls = a.General().EquipmentClass();
        if (!IsKnownKind(cls)) return;
        const DXHour h{db, w, month, runShare, skinHeat, seo, czs};
        VentUnitsHour(h);
        if (IsCentralClass(cls)) {
            CentralUnitsHour(h);
            return;
        }
        TerminalUnitsHour(h);
        if (a.General().SystemType() == SystemType::WaterSourceHeatPump) WaterLoopHour(h);
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        ProcError(err, "DXEquipCalcs()");
    }
}

// 1. The precool (vent cooling) and 2. preheat (vent heating) units.
void CAirSysAnnual::VentUnitsHour(const DXHour& h) {
    const items::AirSystemData& a = *m_AirSystem;
    const CPsychrometrics& psy = Psychrometrics();
    const auto WB = [&](float t, float x) {
        return static_cast<float>(psy.WetBulb(m_sngSitePressure, t, x));
    };
    const auto band = [&](int e, std::int16_t b) { AssignUnmetLoads(e, b, h.month, 1); };
    const auto& pc = a.PrecoolCoil();
    const auto& ph = a.PreheatCoil();
    // A unit on the ventilation air runs while the fan does: its capacity band is its load
    // while running against its capacity, and a cycled hour's energy that of the heat it gave
    // the air over the hour (its share of the run's).
    const double share = RunShareOf(h.runShare);
    const auto judged = [&](auto& unit, auto setLoad, bool heating, float met) {
        (unit.*setLoad)(MBH(AskedWhileRunning(heating, met / share)));
        unit.Calculate();
        const std::int16_t b = unit.CapacityBand();
        if (share < 1.0 || HeldShort(kVentUnits, heating)) {
            (unit.*setLoad)(MBH(met));
            unit.Calculate();
        }
        return b;
    };
    // 1. Precool (vent cooling) unit.
    if (pc.Present() && pc.PrecoolSource() == CoolingSource::AirCooledDX && m_objPrecoolACDX) {
        calc::CAirCooledDXUnit& u = *m_objPrecoolACDX;
        u.SetOutdoorDryBulb(h.db);
        u.SetEnteringWetBulb(WB(h.seo.TPrecoolIn, h.seo.WPrecoolIn));
        const std::int16_t b =
            judged(u, &calc::CAirCooledDXUnit::SetCoolingLoad, false, h.seo.QTotPrecool);
        band(1, LockedOutBand(1, 0, u, b, AskedWhileRunning(false, h.seo.QTotPrecool / share)));
    }
    // 2. Preheat (vent heating) unit.
    if (items::PreheatUnitRuns(a)) {
        if (ph.PreheatSource() == HeatSource::ElectricResistance && m_objPreheatELEC) {
            m_objPreheatELEC->SetHeatingLoad(MBH(h.seo.QPreheat));
            m_objPreheatELEC->Calculate();
        } else if (IsCombustion(ph.PreheatSource()) && m_objPreheatCOMB) {
            band(2, judged(*m_objPreheatCOMB, &calc::CCombustionHeater::SetHeatingLoad, true,
                           h.seo.QPreheat));
        }
    }
}

void CAirSysAnnual::UnitLimits(CSimEngine& e, float db, int month, const AnnualSeoRecord& seo,
                               const CArray<AnnualCzsRecord>& czs,
                               std::vector<UnitLimit>& out) const {
    out.clear();
    const items::AirSystemData& a = *m_AirSystem;
    const EquipmentClass cls = a.General().EquipmentClass();
    if (!(m_sngRhoCp > 0.0f)) return;
    const CPsychrometrics& psy = Psychrometrics();
    const auto WB = [&](float t, float x) {
        return static_cast<float>(psy.WetBulb(m_sngSitePressure, t, x));
    };
    // capacity in MBH; a unit whose air is off this hour (`air`, cfm), or whose capacity is
    // no limit, is left out. `asked` is the hour's load and `share` the share of the hour
    // its air ran.
    const auto add = [&](long zone, bool heating, double asked, double capacityMBH, float air,
                         float cfm, float leaving, double share, float idle = std::nanf("")) {
        const double capacity = 1000.0 * capacityMBH;
        if (!std::isfinite(capacity) || !(air > 1.0f)) return false;
        out.push_back(UnitLimit{zone, heating, asked / share, capacity, std::max(cfm, air), leaving,
                                share, idle});
        return true;
    };
    // The air a central heater heats: what it leaves less what it gave.
    const float heatIn =
        seo.VHeat > 0.0f ? seo.THeat - seo.QHeat / (m_sngRhoCp * seo.VHeat) : std::nanf("");
    // The ventilation air's own units, in every class and of every source that makes a unit
    // of its own: a short one leaves the air warmer (precool) or colder (preheat) for the
    // coils and zones after it. The air flows only while the fan runs: a cycled hour's load
    // and airflow are the hour's share of the unit's while running, and it is that load its
    // capacity must meet.
    const double share = RunShareOf(e.HourRunShare());
    if (a.PrecoolCoil().Present())
        add(kVentUnits, false, seo.QTotPrecool,
            VentUnitCapacity(false, db, WB(seo.TPrecoolIn, seo.WPrecoolIn), month), seo.VPrecool,
            static_cast<float>(seo.VPrecool / share), seo.TPrecoolOut, share);
    if (items::PreheatUnitRuns(a))
        add(kVentUnits, true, seo.QPreheat, VentUnitCapacity(true, db, 0.0f, month), seo.VPreheat,
            static_cast<float>(seo.VPreheat / share), seo.TPreheat, share);
    const auto& cc = a.CoolingCoil();
    const auto& hc = a.HeatingCoil();
    // An air-cooled compressor locked out below its cutoff is off by its control (its band
    // counts the hour sufficient), but its coil cools nothing: it holds the air as a unit of
    // no capacity.
    const auto dxCapacity = [](const calc::CAirCooledDXUnit& u) {
        const double c = u.CoolingCapacity();
        return std::isnan(c) ? 0.0 : c;
    };
    if (IsCentralClass(cls)) {
        // At the full airflow the unit changes the air by its capacity; the coil's load while
        // the fan runs (the hour's over a cycled fan's share of it) changed it by its load.
        const float fullCfm = e.ASSupplyFan1CFM();
        const airsim::SimSystemCategory path = airsim::CategoryOf(a.General().SystemType());
        const bool dehumidifier =
            a.Dehumidifier().Present() && path == airsim::SimSystemCategory::SingleDeck;
        // A cooling unit's drying is held on the deck types too. Left free, a coil drying to
        // its dew point takes the same load at every held supply: the hold never settles, and
        // the held cooling supply it keeps raising is the deck the furnace reheats the dried
        // air to (on the one-fan dual-duct VAV, reheat of hundreds of MBH from a furnace of a
        // few).
        const bool drying =
            a.Dehumidifier().Present() && (path == airsim::SimSystemCategory::SingleDeck ||
                                           path == airsim::SimSystemCategory::TwoFanDualDuct ||
                                           path == airsim::SimSystemCategory::OneFanDualDeck);
        if (items::CentralHeatingUnitRuns(a)) {
            // A furnace or an air-source heat pump (with its auxiliary heat) takes the reheat
            // too, also with its coil unticked: heating and reheat are one outlet.
            double capacity = std::nan("");
            if (IsCombustion(hc.Source()) && m_objHeatCoilCOMB) {
                capacity = m_objHeatCoilCOMB->HeatingCapacity();
            } else if (hc.Source() == HeatSource::AirSourceHeatPump && m_objHeatCoilASHP) {
                m_objHeatCoilASHP->SetOutdoorDryBulb(db);
                capacity = m_objHeatCoilASHP->HeatingCapacity();
            }
            const double q = static_cast<double>(seo.QHeat) + seo.QReheat;
            const HeaterHold u = CentralHeaterHold(seo, heatIn, dehumidifier, drying);
            if (add(0, true, q, capacity, u.air, fullCfm, u.leaving, share, u.idle))
                out.back().dehumidifier = u.reheatHeld;
        }
        if (cc.Present()) {
            if (cc.Source() == CoolingSource::AirCooledDX && m_objCoolCoilACDX) {
                calc::CAirCooledDXUnit& u = *m_objCoolCoilACDX;
                u.SetOutdoorDryBulb(db);
                u.SetEnteringWetBulb(WB(seo.TCoolIn, seo.WCoolIn));
                if (add(0, false, seo.QTotCoolCoil, dxCapacity(u), seo.VCool, fullCfm, seo.TCoolOut,
                        share))
                    out.back().dehumidifier = drying;
            } else if (cc.Source() == CoolingSource::WaterCooledDX && m_objCoolCoilWCDX &&
                       m_objTower) {
                calc::CWaterCooledDXSystem& s = *m_objCoolCoilWCDX;
                s.SetSourceWaterTemp(m_objTower->MonthlyWaterTemp(month));
                if (add(0, false, seo.QTotCoolCoil,
                        s.Units().Item(1).CoolingCapacityAt(s.UnitWaterTemp()), seo.VCool, fullCfm,
                        seo.TCoolOut, share))
                    out.back().dehumidifier = drying;
            }
        }
        return;
    }
    // Only zone units take a held supply (tempering ventilation and panels have none).
    if (!IsTerminalUnitClass(cls) ||
        airsim::CategoryOf(a.General().SystemType()) != airsim::SimSystemCategory::ZoneUnits)
        return;
    const int N = a.General().NumberOfZones();
    const bool loop = a.General().SystemType() == SystemType::WaterSourceHeatPump && m_objWSHP;
    const double ewt = loop ? LoopWaterTemp(month) : 0.0;
    for (std::int16_t i = 1; i <= N; ++i) {
        const AnnualCzsRecord& z = czs(i);
        const float cfm = e.Sei()(i).MaxCFM();
        // A unit whose fan cycles moves its full airflow for the share of the hour it runs.
        const double run = cfm > 0.0f && z.VZone > 0.0f && z.VZone < cfm
                               ? static_cast<double>(z.VZone) / cfm
                               : 1.0;
        if (loop) {
            const calc::CWaterLoopUnit& u = m_objWSHP->Units().Item(i);
            add(i, false, z.CoolCoilTot, u.CoolingCapacityAt(ewt), z.VZone, cfm, z.CoolCoilDBOut,
                run);
            add(i, true, z.HeatCoilTot, u.HeatingCapacityAt(ewt), z.VZone, cfm, z.HeatCoilDBOut,
                run, z.HeatCoilDBIn);
            continue;
        }
        if (cc.Present() && cc.Source() == CoolingSource::AirCooledDX && m_objTermCoolACDX) {
            calc::CAirCooledDXUnit& u = m_objTermCoolACDX->Item(i);
            u.SetOutdoorDryBulb(db);
            u.SetEnteringWetBulb(z.CoolCoilWBIn);
            add(i, false, z.CoolCoilTot, dxCapacity(u), z.VZone, cfm, z.CoolCoilDBOut, run);
        }
        if (!hc.Present()) continue;
        if (hc.Source() == HeatSource::AirSourceHeatPump && m_objTermHeatASHP) {
            calc::CAirSourceHeatPump& u = m_objTermHeatASHP->Item(i);
            u.SetOutdoorDryBulb(db);
            add(i, true, z.HeatCoilTot, u.HeatingCapacity(), z.VZone, cfm, z.HeatCoilDBOut, run,
                z.HeatCoilDBIn);
        } else if (IsCombustion(hc.Source()) && m_objTermHeatCOMB) {
            add(i, true, z.HeatCoilTot, m_objTermHeatCOMB->Item(i).HeatingCapacity(), z.VZone, cfm,
                z.HeatCoilDBOut, run, z.HeatCoilDBIn);
        }
    }
}

double CAirSysAnnual::LoopWaterTemp(int month) const {
    if (m_objTower) m_objWSHP->SetSourceWaterTemp(m_objTower->MonthlyWaterTemp(month));
    return m_objWSHP->UnitWaterTemp();
}

double CAirSysAnnual::VentUnitCapacity(bool heating, float db, float wbIn, int month) const {
    const items::AirSystemData& a = *m_AirSystem;
    if (m_objWSHP && m_bVentUnitsOnLoop && VentUnitOnLoop(heating)) {
        calc::CWaterLoopUnits& units = m_objWSHP->Units();
        const calc::CWaterLoopUnit& u = units.Item(units.Count());
        const double ewt = LoopWaterTemp(month);
        return heating ? u.HeatingCapacityAt(ewt) : u.CoolingCapacityAt(ewt);
    }
    if (heating)
        return IsCombustion(a.PreheatCoil().PreheatSource()) && m_objPreheatCOMB
                   ? m_objPreheatCOMB->HeatingCapacity()
                   : std::nan("");
    if (a.PrecoolCoil().PrecoolSource() != CoolingSource::AirCooledDX || !m_objPrecoolACDX)
        return std::nan("");
    calc::CAirCooledDXUnit& u = *m_objPrecoolACDX;
    u.SetOutdoorDryBulb(db);
    u.SetEnteringWetBulb(wbIn);
    // A compressor its cutoff locks out has no capacity: held at none, its coil gives the air
    // nothing it cannot (unheld, a locked-out precool cooled the air and nothing billed it).
    const double c = u.CoolingCapacity();
    return std::isnan(c) ? 0.0 : c;
}

// A central system's 3. cooling and 4. heating units, 5. electric reheat coils, 6. electric
// zone heating units and 7. humidifier.
void CAirSysAnnual::CentralUnitsHour(const DXHour& h) {
    const items::AirSystemData& a = *m_AirSystem;
    const CPsychrometrics& psy = Psychrometrics();
    const auto WB = [&](float t, float x) {
        return static_cast<float>(psy.WetBulb(m_sngSitePressure, t, x));
    };
    const auto band = [&](int e, std::int16_t b) { AssignUnmetLoads(e, b, h.month, 1); };
    const auto counts = [&](int e, auto&& countOf) {
        std::array<double, 4> n{};
        for (std::int16_t b = 0; b <= 3; ++b) n[static_cast<std::size_t>(b)] = countOf(b);
        AssignUnitsHour(e, h.month, n);
    };
    const int N = a.General().NumberOfZones();
    const auto& cc = a.CoolingCoil();
    const auto& hc = a.HeatingCoil();
    // 3. Central cooling unit.
    if (cc.Present()) {
        if (cc.Source() == CoolingSource::AirCooledDX && m_objCoolCoilACDX) {
            calc::CAirCooledDXUnit& u = *m_objCoolCoilACDX;
            u.SetOutdoorDryBulb(h.db);
            u.SetEnteringWetBulb(WB(h.seo.TCoolIn, h.seo.WCoolIn));
            const std::int16_t b = BandThenCharge(u, &calc::CAirCooledDXUnit::SetCoolingLoad, 0,
                                                  false, h.seo.QTotCoolCoil);
            band(3, LockedOutBand(3, 0, u, b, AskedLoad(0, false, h.seo.QTotCoolCoil)));
        } else if (cc.Source() == CoolingSource::WaterCooledDX && m_objCoolCoilWCDX) {
            calc::CWaterCooledDXSystem& s = *m_objCoolCoilWCDX;
            s.SetOutdoorWetBulb(WB(h.db, h.w));
            s.SetSourceWaterTemp(m_objTower->MonthlyWaterTemp(h.month));
            calc::CWaterLoopUnit& u = s.Units().Item(1);
            u.SetEnteringWetBulb(WB(h.seo.TCoolIn, h.seo.WCoolIn));
            u.SetHeatingLoad(0.0f);
            u.SetEnteringDryBulb(0.0f);
            if (HeldShort(0, false)) {
                // The band at the load asked, at the water the system gives its units; the
                // system (whose water carries over to the next hour) runs once, at the heat
                // the air took.
                u.SetCoolingLoad(MBH(AskedLoad(0, false, h.seo.QTotCoolCoil)));
                u.CalculateAt(s.UnitWaterTemp());
                const std::int16_t asked = u.CoolingBand();
                u.SetCoolingLoad(MBH(h.seo.QTotCoolCoil));
                s.Calculate();
                counts(3, [&](std::int16_t b) { return static_cast<std::int16_t>(b == asked); });
            } else {
                u.SetCoolingLoad(MBH(h.seo.QTotCoolCoil));
                s.Calculate();
                counts(3, [&](std::int16_t b) { return RoundHalfEven(s.BandCount(b)); });
            }
        }
    }
    // 4. Central heating unit.
    if (items::CentralHeatingUnitRuns(a)) {
        if (hc.Source() == HeatSource::AirSourceHeatPump && m_objHeatCoilASHP) {
            calc::CAirSourceHeatPump& u = *m_objHeatCoilASHP;
            u.SetOutdoorDryBulb(h.db);
            u.SetEnteringDryBulb(h.seo.TCoolOut);
            // Its reheat for a dehumidifier leaves with its heating: one load, met by the
            // heat pump up to its capacity and the rest by its auxiliary heat.
            band(4, BandThenCharge(
                        u, &calc::CAirSourceHeatPump::SetHeatingLoad, 0, true,
                        static_cast<float>(static_cast<double>(h.seo.QHeat) + h.seo.QReheat)));
        } else if (hc.Source() == HeatSource::ElectricResistance && m_objHeatCoilELEC) {
            m_objHeatCoilELEC->SetHeatingLoad(
                MBH(static_cast<double>(h.seo.QHeat) + h.seo.QReheat));
            m_objHeatCoilELEC->Calculate();
        } else if (IsCombustion(hc.Source()) && m_objHeatCoilCOMB) {
            // A furnace takes the reheat too.
            band(4, BandThenCharge(
                        *m_objHeatCoilCOMB, &calc::CCombustionHeater::SetHeatingLoad, 0, true,
                        static_cast<float>(static_cast<double>(h.seo.QHeat) + h.seo.QReheat)));
        }
    }
    const auto& zc = a.ZoneComponents();
    // 5. Electric reheat coils.
    if (m_objTermHeatELEC) {
        std::int16_t k = 0;
        for (int i = 1; i <= N; ++i)
            if (a.Zone(i).HasReheatCoil() &&
                zc.TerminalHeatSource() == HeatSource::ElectricResistance)
                m_objTermHeatELEC->Item(++k).SetHeatingLoad(MBH(h.czs(i).QReheat));
        m_objTermHeatELEC->Calculate();
    }
    // 6. Electric zone heating units.
    if (m_objZoneHeatELEC) {
        std::int16_t k = 0;
        for (int i = 1; i <= N; ++i) {
            if (zc.ZoneUnitHeatSource() != HeatSource::ElectricResistance) continue;
            const ZoneHeatingUnit t = a.Zone(i).HeatingUnitType();
            if (IsOATControlledUnit(t))
                m_objZoneHeatELEC->Item(++k).SetHeatingLoad(MBH(h.skinHeat(i)));
            else if (IsThermostatControlledUnit(t))
                m_objZoneHeatELEC->Item(++k).SetHeatingLoad(MBH(h.czs(i).QSpace));
        }
        m_objZoneHeatELEC->Calculate();
    }
    // 7. Humidifier: gallons per minute to pounds per hour.
    if (m_objHumid) {
        m_objHumid->SetWaterFlow(WaterLbPerHour(h.seo.VolWater));
        m_objHumid->Calculate();
    }
}

// Terminal units: 3. cooling and 4. heating, one model for each zone.
void CAirSysAnnual::TerminalUnitsHour(const DXHour& h) {
    const items::AirSystemData& a = *m_AirSystem;
    const auto counts = [&](int e, auto&& countOf) {
        std::array<double, 4> n{};
        for (std::int16_t b = 0; b <= 3; ++b) n[static_cast<std::size_t>(b)] = countOf(b);
        AssignUnitsHour(e, h.month, n);
    };
    const int N = a.General().NumberOfZones();
    const auto& cc = a.CoolingCoil();
    const auto& hc = a.HeatingCoil();
    // The zones' units of one side, their other inputs set: their bands counted at the loads
    // asked of them (each unit's as `bandOf` judges it), and then, where the hour held one
    // short, all run at the heat their air took, the one number their outputs report and
    // their energy pays for.
    const auto ownBand = [](std::int16_t, const auto& u) { return u.CapacityBand(); };
    const auto bandThenCharge = [&](int e, auto& units, bool heating, auto setLoad, auto loadOf,
                                    auto bandOf) {
        bool held = false;
        for (std::int16_t i = 1; i <= N; ++i) {
            (units.Item(i).*setLoad)(MBH(AskedLoad(i, heating, loadOf(i))));
            held = held || HeldShort(i, heating);
        }
        units.Calculate();
        counts(e, [&](std::int16_t b) {
            std::int16_t n = 0;
            for (std::int16_t i = 1; i <= units.Count(); ++i) n += bandOf(i, units.Item(i)) == b;
            return n;
        });
        if (!held) return;
        for (std::int16_t i = 1; i <= N; ++i) (units.Item(i).*setLoad)(MBH(loadOf(i)));
        units.Calculate();
    };
    const auto cooling = [&](std::int16_t i) { return h.czs(i).CoolCoilTot; };
    const auto heating = [&](std::int16_t i) { return h.czs(i).HeatCoilTot; };
    // Terminal units. 3. Cooling.
    if (cc.Present() && cc.Source() == CoolingSource::AirCooledDX && m_objTermCoolACDX) {
        for (std::int16_t i = 1; i <= N; ++i) {
            calc::CAirCooledDXUnit& u = m_objTermCoolACDX->Item(i);
            u.SetOutdoorDryBulb(h.db);
            u.SetEnteringWetBulb(h.czs(i).CoolCoilWBIn);
        }
        bandThenCharge(5, *m_objTermCoolACDX, false, &calc::CAirCooledDXUnit::SetCoolingLoad,
                       cooling, [&](std::int16_t i, const calc::CAirCooledDXUnit& u) {
                           return LockedOutBand(5, i, u, u.CapacityBand(),
                                                AskedLoad(i, false, cooling(i)));
                       });
    }
    // 4. Heating.
    if (hc.Present()) {
        if (hc.Source() == HeatSource::AirSourceHeatPump && m_objTermHeatASHP) {
            for (std::int16_t i = 1; i <= N; ++i) {
                calc::CAirSourceHeatPump& u = m_objTermHeatASHP->Item(i);
                u.SetOutdoorDryBulb(h.db);
                u.SetEnteringDryBulb(h.czs(i).HeatCoilDBIn);
            }
            bandThenCharge(6, *m_objTermHeatASHP, true, &calc::CAirSourceHeatPump::SetHeatingLoad,
                           heating, ownBand);
        } else if (hc.Source() == HeatSource::ElectricResistance && m_objTermHeatELEC) {
            for (std::int16_t i = 1; i <= N; ++i)
                m_objTermHeatELEC->Item(i).SetHeatingLoad(MBH(h.czs(i).HeatCoilTot));
            m_objTermHeatELEC->Calculate();
        } else if (IsCombustion(hc.Source()) && m_objTermHeatCOMB) {
            bandThenCharge(6, *m_objTermHeatCOMB, true, &calc::CCombustionHeater::SetHeatingLoad,
                           heating, ownBand);
        }
    }
}

// 5. The water-source heat pump loop, with the vent units on it.
void CAirSysAnnual::WaterLoopHour(const DXHour& h) {
    const items::AirSystemData& a = *m_AirSystem;
    const CPsychrometrics& psy = Psychrometrics();
    const auto WB = [&](float t, float x) {
        return static_cast<float>(psy.WetBulb(m_sngSitePressure, t, x));
    };
    const auto counts = [&](int e, auto&& countOf) {
        std::array<double, 4> n{};
        for (std::int16_t b = 0; b <= 3; ++b) n[static_cast<std::size_t>(b)] = countOf(b);
        AssignUnitsHour(e, h.month, n);
    };
    const int N = a.General().NumberOfZones();
    // 5. The water-source heat pump loop.
    if (!m_objWSHP) return;
    calc::CWSHPLoopSystem& loop = *m_objWSHP;
    loop.SetOutdoorWetBulb(WB(h.db, h.w));
    loop.SetSourceWaterTemp(m_objTower->MonthlyWaterTemp(h.month));
    // Each unit's loads, asked (for its bands) or met (the heat its air took, for its energy
    // and the loop's heat).
    const auto loads = [&](const auto& load) {
        for (std::int16_t i = 1; i <= N; ++i) {
            calc::CWaterLoopUnit& u = loop.Units().Item(i);
            u.SetCoolingLoad(MBH(load(i, false, h.czs(i).CoolCoilTot)));
            u.SetHeatingLoad(MBH(load(i, true, h.czs(i).HeatCoilTot)));
        }
        if (!m_bVentUnitsOnLoop) return;
        // The loop's ventilation unit takes only the load of the side whose source it is.
        calc::CWaterLoopUnit& last = loop.Units().Item(loop.Units().Count());
        if (VentUnitOnLoop(false))
            last.SetCoolingLoad(MBH(load(kVentUnits, false, h.seo.QTotPrecool)));
        if (VentUnitOnLoop(true)) last.SetHeatingLoad(MBH(load(kVentUnits, true, h.seo.QPreheat)));
    };
    for (std::int16_t i = 1; i <= N; ++i) {
        calc::CWaterLoopUnit& u = loop.Units().Item(i);
        u.SetEnteringWetBulb(h.czs(i).CoolCoilWBIn);
        u.SetEnteringDryBulb(h.czs(i).HeatCoilDBIn);
    }
    if (m_bVentUnitsOnLoop) {
        calc::CWaterLoopUnit& last = loop.Units().Item(loop.Units().Count());
        if (VentUnitOnLoop(false)) last.SetEnteringWetBulb(WB(h.seo.TPrecoolIn, h.seo.WPrecoolIn));
        if (VentUnitOnLoop(true)) last.SetEnteringDryBulb(h.seo.THrv);
    }
    const auto asked = [&](long zone, bool heating, float met) {
        return AskedLoad(zone, heating, met);
    };
    if (m_heldUnits.empty()) {
        loads(asked);
        loop.Calculate();
        counts(5, [&](std::int16_t b) { return RoundHalfEven(loop.CoolingBandCount(b)); });
        counts(6, [&](std::int16_t b) { return RoundHalfEven(loop.HeatingBandCount(b)); });
        return;
    }
    // A unit held short is judged at what its zone asked, each at the water the loop gives
    // its units this hour; the loop (whose water carries over to the next hour) runs once, at
    // the heat the air took, so that a unit whose air the hold turned off draws nothing.
    loads(asked);
    const double ewt = loop.UnitWaterTemp();
    std::array<std::int16_t, 4> cool{}, heat{};
    for (calc::CWaterLoopUnit& u : loop.Units().All()) {
        u.CalculateAt(ewt);
        ++cool[static_cast<std::size_t>(u.CoolingBand())];
        ++heat[static_cast<std::size_t>(u.HeatingBand())];
    }
    loads([](long, bool, float met) { return met; });
    loop.Calculate();
    counts(5, [&](std::int16_t b) { return cool[static_cast<std::size_t>(b)]; });
    counts(6, [&](std::int16_t b) { return heat[static_cast<std::size_t>(b)]; });
}

}  // namespace m44::annualsim
