// Packaged equipment hourly energy: the hour's coil loads and air states to every model, its
// calculation, and its capacity bands to the unmet-load statistics.
#include <cmath>

#include "engines/annual_sim/AnnualInternals.h"
#include "engines/annual_sim/CAirSysAnnual.h"
#include "engines/plant_building/PackagedUnits.h"
#include "engines/plant_building/WaterLoop.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/items/airsystem/AirSystemData.h"
#include "platform/psychro/CPsychrometrics.h"

namespace m44::annualsim {

namespace {
bool Combustion(long s) { return s >= 4 && s <= 6; }
// A count of units given as a double, to the nearest whole number, halves to even.
std::int16_t RoundHalfEven(double v) { return static_cast<std::int16_t>(std::nearbyint(v)); }
}  // namespace

void CAirSysAnnual::DXEquipCalcs(float db, float w, int month, const CArray<float>& skinHeat,
                                 const AnnualSeoRecord& seo, const CArray<AnnualCzsRecord>& czs) {
    try {
        const items::AirSystemData& a = *m_AirSystem;
        const long cls = a.General().EquipmentClass();
        if (cls < 1 || cls > 6) return;
        const long type = a.General().SystemType();
        const int N = a.General().NumberOfZones();
        const CPsychrometrics& psy = Psychrometrics();
        const auto WB = [&](float t, float x) {
            return static_cast<float>(psy.WetBulb(m_sngSitePressure, t, x));
        };
        const auto band = [&](int e, std::int16_t b) { AssignUnmetLoads(e, b, month, 1); };
        const auto counts = [&](int e, auto&& countOf) {
            for (std::int16_t b = 0; b <= 3; ++b) AssignUnmetLoads(e, b, month, countOf(b));
        };
        const auto& pc = a.PrecoolCoil();
        const auto& ph = a.PreheatCoil();
        const auto& cc = a.CoolingCoil();
        const auto& hc = a.HeatingCoil();
        const bool dehum = a.Dehumidifier().Present();
        // 1. Precool (vent cooling) unit.
        if (pc.Present() && pc.Source() == 1 && m_objPrecoolACDX) {
            calc::CAirCooledDXUnit& u = *m_objPrecoolACDX;
            u.SetCoolingLoad(MBH(seo.QTotPrecool));
            u.SetOutdoorDryBulb(db);
            u.SetEnteringWetBulb(WB(seo.TPrecoolIn, seo.WPrecoolIn));
            u.Calculate();
            band(1, u.CapacityBand());
        }
        // 2. Preheat (vent heating) unit.
        const bool preheatRuns =
            cls == 6 ? (dehum || ph.Present()) : ((type == 6 && dehum) || ph.Present());
        if (preheatRuns) {
            if (ph.Source() == 3 && m_objPreheatELEC) {
                m_objPreheatELEC->SetHeatingLoad(MBH(seo.QPreheat));
                m_objPreheatELEC->Calculate();
            } else if (Combustion(ph.Source()) && m_objPreheatCOMB) {
                m_objPreheatCOMB->SetHeatingLoad(MBH(seo.QPreheat));
                m_objPreheatCOMB->Calculate();
                band(2, m_objPreheatCOMB->CapacityBand());
            }
        }
        if (cls <= 5) {
            // 3. Central cooling unit.
            if (cc.Present()) {
                if (cc.Source() == 1 && m_objCoolCoilACDX) {
                    calc::CAirCooledDXUnit& u = *m_objCoolCoilACDX;
                    u.SetCoolingLoad(MBH(seo.QTotCoolCoil));
                    u.SetOutdoorDryBulb(db);
                    u.SetEnteringWetBulb(WB(seo.TCoolIn, seo.WCoolIn));
                    u.Calculate();
                    band(3, u.CapacityBand());
                } else if (cc.Source() == 2 && m_objCoolCoilWCDX) {
                    calc::CWaterCooledDXSystem& s = *m_objCoolCoilWCDX;
                    s.SetOutdoorWetBulb(WB(db, w));
                    s.SetSourceWaterTemp(m_objTower->MonthlyWaterTemp(month));
                    calc::CWaterLoopUnit& u = s.Units().Item(1);
                    u.SetCoolingLoad(MBH(seo.QTotCoolCoil));
                    u.SetEnteringWetBulb(WB(seo.TCoolIn, seo.WCoolIn));
                    u.SetHeatingLoad(0.0f);
                    u.SetEnteringDryBulb(0.0f);
                    s.Calculate();
                    counts(3, [&](std::int16_t b) { return RoundHalfEven(s.BandCount(b)); });
                }
            }
            // 4. Central heating unit.
            if ((type != 6 && dehum) || hc.Present()) {
                if (hc.Source() == 1 && m_objHeatCoilASHP) {
                    calc::CAirSourceHeatPump& u = *m_objHeatCoilASHP;
                    u.SetHeatingLoad(MBH(seo.QHeat));
                    u.SetOutdoorDryBulb(db);
                    u.SetEnteringDryBulb(seo.TCoolOut);
                    u.Calculate();
                    band(4, u.CapacityBand());
                } else if (hc.Source() == 3 && m_objHeatCoilELEC) {
                    m_objHeatCoilELEC->SetHeatingLoad(
                        MBH(static_cast<double>(seo.QHeat) + seo.QReheat));
                    m_objHeatCoilELEC->Calculate();
                } else if (Combustion(hc.Source()) && m_objHeatCoilCOMB) {
                    m_objHeatCoilCOMB->SetHeatingLoad(
                        MBH(static_cast<double>(seo.QHeat) + seo.QReheat));
                    m_objHeatCoilCOMB->Calculate();
                    band(4, m_objHeatCoilCOMB->CapacityBand());
                }
            }
            const auto& zc = a.ZoneComponents();
            // 5. Electric reheat coils.
            if (m_objTermHeatELEC) {
                std::int16_t k = 0;
                for (int i = 1; i <= N; ++i)
                    if (a.Zone(i).HasReheatCoil() && zc.TerminalHeatSource() == 3)
                        m_objTermHeatELEC->Item(++k).SetHeatingLoad(MBH(czs(i).QReheat));
                m_objTermHeatELEC->Calculate();
            }
            // 6. Electric zone heating units.
            if (m_objZoneHeatELEC) {
                std::int16_t k = 0;
                for (int i = 1; i <= N; ++i) {
                    if (zc.ZoneUnitHeatSource() != 3) continue;
                    const long t = a.Zone(i).HeatingUnitType();
                    if (t == 1 || t == 2)
                        m_objZoneHeatELEC->Item(++k).SetHeatingLoad(MBH(skinHeat(i)));
                    else if (t == 3 || t == 4)
                        m_objZoneHeatELEC->Item(++k).SetHeatingLoad(MBH(czs(i).QSpace));
                }
                m_objZoneHeatELEC->Calculate();
            }
            // 7. Humidifier: gallons per minute to pounds per hour.
            if (m_objHumid) {
                m_objHumid->SetWaterFlow(WaterLbPerHour(seo.VolWater));
                m_objHumid->Calculate();
            }
            return;
        }
        // Terminal units. 3. Cooling.
        if (cc.Present() && cc.Source() == 1 && m_objTermCoolACDX) {
            for (std::int16_t i = 1; i <= N; ++i) {
                calc::CAirCooledDXUnit& u = m_objTermCoolACDX->Item(i);
                u.SetCoolingLoad(MBH(czs(i).CoolCoilTot));
                u.SetOutdoorDryBulb(db);
                u.SetEnteringWetBulb(czs(i).CoolCoilWBIn);
            }
            m_objTermCoolACDX->Calculate();
            counts(5, [&](std::int16_t b) { return m_objTermCoolACDX->BandCount(b); });
        }
        // 4. Heating.
        if (hc.Present()) {
            if (hc.Source() == 1 && m_objTermHeatASHP) {
                for (std::int16_t i = 1; i <= N; ++i) {
                    calc::CAirSourceHeatPump& u = m_objTermHeatASHP->Item(i);
                    u.SetHeatingLoad(MBH(czs(i).HeatCoilTot));
                    u.SetOutdoorDryBulb(db);
                    u.SetEnteringDryBulb(czs(i).HeatCoilDBIn);
                }
                m_objTermHeatASHP->Calculate();
                counts(6, [&](std::int16_t b) { return m_objTermHeatASHP->BandCount(b); });
            } else if (hc.Source() == 3 && m_objTermHeatELEC) {
                for (std::int16_t i = 1; i <= N; ++i)
                    m_objTermHeatELEC->Item(i).SetHeatingLoad(MBH(czs(i).HeatCoilTot));
                m_objTermHeatELEC->Calculate();
            } else if (Combustion(hc.Source()) && m_objTermHeatCOMB) {
                for (std::int16_t i = 1; i <= N; ++i)
                    m_objTermHeatCOMB->Item(i).SetHeatingLoad(MBH(czs(i).HeatCoilTot));
                m_objTermHeatCOMB->Calculate();
                counts(6, [&](std::int16_t b) { return m_objTermHeatCOMB->BandCount(b); });
            }
        }
        // 5. The water-source heat pump loop.
        if (type != 14 || !m_objWSHP) return;
        calc::CWSHPLoopSystem& loop = *m_objWSHP;
        loop.SetOutdoorWetBulb(WB(db, w));
        loop.SetSourceWaterTemp(m_objTower->MonthlyWaterTemp(month));
        for (std::int16_t i = 1; i <= N; ++i) {
            calc::CWaterLoopUnit& u = loop.Units().Item(i);
            u.SetCoolingLoad(MBH(czs(i).CoolCoilTot));
            u.SetEnteringWetBulb(czs(i).CoolCoilWBIn);
            u.SetHeatingLoad(MBH(czs(i).HeatCoilTot));
            u.SetEnteringDryBulb(czs(i).HeatCoilDBIn);
        }
        if (m_bVentUnitsOnLoop) {
            calc::CWaterLoopUnit& last = loop.Units().Item(loop.Units().Count());
            if (pc.Present()) {
                last.SetCoolingLoad(MBH(seo.QTotPrecool));
                last.SetEnteringWetBulb(WB(seo.TPrecoolIn, seo.WPrecoolIn));
            }
            if (ph.Present()) {
                last.SetHeatingLoad(MBH(seo.QPreheat));
                last.SetEnteringDryBulb(seo.THrv);
            }
        }
        loop.Calculate();
        counts(5, [&](std::int16_t b) { return RoundHalfEven(loop.CoolingBandCount(b)); });
        counts(6, [&](std::int16_t b) { return RoundHalfEven(loop.HeatingBandCount(b)); });
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        ProcError(err, "DXEquipCalcs()");
    }
}

}  // namespace m44::annualsim
