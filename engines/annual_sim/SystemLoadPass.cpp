// The annual system-load pass: the air side hour by hour through the air-system engine, with
// outdoor-air-controlled zone heating, zone loads, heating availabilities, the packaged
// equipment, the hourly outputs and the statistics.
#include <algorithm>
#include <cmath>

#include "engines/air_sim/CSimEngine.h"
#include "engines/annual_sim/AnnualInternals.h"
#include "engines/annual_sim/CAirSysAnnual.h"
#include "engines/sim_control/CSCCommonData.h"
#include "engines/system_translate/SystemTranslate.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/items/ScheduleData.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemData.h"

namespace m44::annualsim {

namespace st = systranslate;

// The pass's working arrays, sized once for the system's zones.
struct CAirSysAnnual::SystemPass {
    CArray<SeiRecord> sei;
    CArray<AnnualCzsRecord> czs;
    AnnualSeoRecord seo;
    CArray<float> skinHeat, skinFanKW;
    float skinFanKWTotal = 0.0f;
    SimBoolArray spaceHtAvail, reheatAvail;
    explicit SystemPass(int n)
        : sei(1, n),
          czs(1, n),
          skinHeat(1, n),
          skinFanKW(1, n),
          spaceHtAvail(1, n),
          reheatAvail(1, n) {}
};

void CAirSysAnnual::TranslateCoilAvailToDLL(int month, bool occupied, CSimEngine& e) {
    try {
        const st::CoilAvailability c =
            st::CentralCoilAvailability(*m_AirSystem, month, occupied, false);
        m_bCoolAvail = c.cooling;
        m_bHeatAvail = c.heating;
        m_bPrecoolAvail = c.precool;
        m_bPreheatAvail = c.preheat;
        m_bReclaimAvail = c.reclaim;
        st::SendCoilAvailability(e, c);
    } catch (const RuntimeError& x) {
        ErrObject err;
        err.Set(x);
        ProcError(err, "TranslateCoilAvailToDLL()");
    }
}

void CAirSysAnnual::AssignCurrZoneLoads(int n, int hourOfYear, SystemPass& p) {
    for (int z = 1; z <= n; ++z) {
        AnnualCzsRecord& r = p.czs(z);
        r.Qz = static_cast<float>(static_cast<double>(m_sngZoneSensibleLoad[ZSlot(z, hourOfYear)]) +
                                  p.skinHeat(z) + static_cast<double>(p.skinFanKW(z)) * 3412.121);
        r.CO2Generation = m_sngZoneCO2[ZSlot(z, hourOfYear)];
    }
}

void CAirSysAnnual::AnnualSystemLoads() {
    std::shared_ptr<const items::ScheduleData> thermostat, vent;
    const auto guarded = [this](const char* method, auto&& body) {
        try {
            body();
        } catch (const RuntimeError& e) {
            ErrObject err;
            err.Set(e);
            ProcError(err, method);
        }
    };
    try {
        const items::AirSystemData& a = *m_AirSystem;
        const int n = a.General().NumberOfZones();
        if (n < 1 || n > kZones) Raise(errSubscript);
        SystemPass p(n);
        const int step = (kLoopHours + 6) / 12;
        Send(pcTask, "2");
        Send(pcItemCount, "12");
        Send(pcItemIndex, "0");
        guarded("SetSeiDataTYPE()", [&] { st::SetSeiDataTYPE(a, p.sei); });
        guarded("InitializeZoneTempStats()", [&] { InitializeZoneTempStats(p.sei); });
        thermostat = RunSchedule(a.ZoneComponents().ThermostatSchedule(),
                                 "Unable to load thermostat schedule.");
        m_objAirsimo = std::make_unique<CSimEngine>();
        m_objAirsimo->OnError.Connect([this](const ErrorEventArgs& e) { Relay(e); });
        CSimEngine& e = *m_objAirsimo;
        for (int z = 1; z <= n; ++z) {
            e.Sei().Add();
            e.Curr().Add();
            e.Prev().Add();
        }
        e.Setup(m_objWeather->SimElevation());
        guarded("TranslateSysToDLL()", [&] { st::TranslateSysToDLL(e, a); });
        guarded("TranslateSEIToDLL()", [&] { st::TranslateSEIToDLL(e, n, p.sei); });
        const bool scheduledVent = a.Ventilation().AirflowControl() == 3;
        if (scheduledVent) {
            vent = RunSchedule(a.Ventilation().Schedule(), "Unable to load ventilation schedule.");
        }
        DXEquipSetup();
        // A set-up that failed (a tower or boiler that cannot be loaded) leaves its models
        // without data; the hours would divide by their zero capacities.
        if (m_bError) {
            m_objAirsimo.reset();
            return;
        }
        DXEquipOutputSetup();
        PrepareOutputs();
        e.SetInitialConditions();
        const int J = m_objWeather->JanFirstDay();
        const float winterDesign = m_objWeather->WinterDesignDB();
        HourCalendar c;
        for (int h = 1; h <= kLoopHours; ++h) {
            m_bWarmUp = h <= kWarmUp;
            SetDayMonthHour(h, J, c);
            SetHoliday(m_objWeather->IsHoliday(c.day), c.dayType);
            const float db = m_objWeather->HourlyDryBulb(c.day, c.hour);
            const float w = m_objWeather->HourlyHumidityRatio(c.day, c.hour);
            const bool occupied = thermostat->HourlyValue(
                                      thermostat->Assignment(c.month, c.dayType), c.hour - 1) != 0;
            const float ventFraction =
                scheduledVent
                    ? static_cast<float>(
                          vent->HourlyValue(vent->Assignment(c.month, c.dayType), c.hour - 1) *
                          0.01)
                    : 0.0f;
            guarded("CalcSkinHeating()", [&] {
                st::SkinHeatingInputs in;
                in.outdoorDB = db;
                in.winterDesign = winterDesign;
                in.available = a.ZoneComponents().ZoneUnitAvailable(c.month);
                in.rhoCp = m_sngRhoCp;
                st::CalcSkinHeating(p.sei, n, in, p.skinHeat, p.skinFanKW, p.skinFanKWTotal);
            });
            guarded("AssignCurrZoneLoads()", [&] { AssignCurrZoneLoads(n, c.hourOfYear, p); });
            guarded("AssignZoneHtgCoilAvail()", [&] {
                st::AssignZoneHtgCoilAvail(a, p.sei, n, c.month, p.spaceHtAvail, p.reheatAvail);
            });
            TranslateCoilAvailToDLL(c.month, occupied, e);
            guarded("TranslateCurrToDLL()", [&] { st::TranslateCurrToDLL(e, n, p.czs); });
            // Ordinary hours are cooling-or-ordinary days to the engine; the weekday number
            // would make every Monday (1) a heating design day.
            const auto run = [&] {
                return e.Calculate(
                    DesignCooling, occupied, db, w, m_sngOccupants[Slot(c.hourOfYear)],
                    m_sngSensibleLoad[Slot(c.hourOfYear)], m_sngLatentLoad[Slot(c.hourOfYear)],
                    m_sngLatentUA[Slot(c.hourOfYear)], p.spaceHtAvail, p.reheatAvail,
                    m_sngPlenumLoad[Slot(c.hourOfYear)], ventFraction);
            };
            bool ok = run();
            if (ok) {
                guarded("TranslateDLLToCurr()", [&] { st::TranslateDLLToCurr(e, n, p.czs); });
                guarded("TranslateDLLToSeo()", [&] { st::TranslateDLLToSeo(e, p.seo); });
                // A heating unit asked for more than its capacity cannot warm the air as far as
                // the hour wanted: the hour is run again with the supply air held to what it
                // can give, so that the zones fall as far as that leaves them. The unit is
                // still charged with (and counted short of) the load the zones asked of it.
                // The coil's entering air cools as the zone does: the held supply is moved by
                // what the coil's heat still differs from the capacity, until it holds still.
                float shift = HeatingShortfallRise(p.seo, db, e.ASSupplyFan1CFM(), false);
                if (!std::isnan(shift)) {
                    const float asked = p.seo.QHeat, supply = e.ASHeatingSupplyTemp();
                    // The first run's supply: the coil's leaving air less the rise it lacks.
                    float limit = p.seo.THeat + shift;
                    for (int pass = 1; ok && pass <= 10; ++pass) {
                        e.ASHeatingSupplyTemp(std::min(limit, supply));
                        ok = run();
                        if (!ok) break;
                        guarded("TranslateDLLToCurr()",
                                [&] { st::TranslateDLLToCurr(e, n, p.czs); });
                        guarded("TranslateDLLToSeo()", [&] { st::TranslateDLLToSeo(e, p.seo); });
                        shift = HeatingShortfallRise(p.seo, db, e.ASSupplyFan1CFM(), true);
                        if (std::isnan(shift) || std::fabs(shift) < 0.02f) break;
                        limit += shift;
                    }
                    e.ASHeatingSupplyTemp(supply);
                    p.seo.QHeat = std::max(p.seo.QHeat, asked);
                }
            }
            if (ok) {
                DXEquipCalcs(db, w, c.month, p.skinHeat, p.seo, p.czs);
                AssignHourlyOutputs(c.hourOfYear, p.seo, p.skinHeat, p.skinFanKWTotal);
                if (h > kWarmUp) AssignHourlyZoneTemps(occupied, p.czs, p.sei);
                e.ResetInitialConditions();
            }
            if (m_bError || m_bStop) break;
            if (h % step == 0) {
                Send(pcNextItem);
                Yield();
            }
        }
    } catch (const RuntimeError& x) {
        ErrObject err;
        err.Set(x);
        ProcError(err, "AnnualSystemLoads()");
    }
    m_bWarmUp = false;
    m_objAirsimo.reset();
}

}  // namespace m44::annualsim
