// The design-day system simulation: the sized air system run hour by hour through the
// air-system engine over the cooling design days of the calculated months and the heating
// design condition, with the zone loads of each hour set up before the engine's hour.
#include <string>

#include "engines/design_load/design_sim/DesignSimWork.h"
#include "engines/design_load/space_loads/SpaceWork.h"
#include "engines/system_translate/SystemTranslate.h"
#include "platform/items/airsystem/SystemKinds.h"
#include "platform/psychro/CPsychrometrics.h"

namespace m44::designload {

namespace st = systranslate;

namespace {
constexpr double kFanHeat = 3412.121;  // Btu/h per kW
constexpr int kWarmupDays = 5;
constexpr int kHeatingWarmupRuns = 71;
}  // namespace

void CDesignLoad::SetupZoneData(DesignSimWork& s, int month, int hour, int dayType, float tOutdoor,
                                float tWinterDesign) {
    Guard("SetupZoneData()", [&] {
        const items::AirSystemData& as = *m_AirSystem;
        st::SkinHeatingInputs in;
        in.outdoorDB = tOutdoor;
        in.winterDesign = tWinterDesign;
        in.available = as.ZoneComponents().ZoneUnitAvailable(month);
        in.rhoCp = m_sngRhoCp;
        // The units' heat; a unit that cannot be modelled is the routine's own error and
        // leaves the outputs as they stand.
        Guard("CalcSkinHtr()", [&] {
            st::CalcSkinHeating(s.sei, s.n, in, s.zoneUnitHeat, s.zoneUnitFanKW,
                                s.zoneUnitFanKWTotal);
        });
        StopIfFailed(m_bError);
        for (int z = 1; z <= s.n; ++z) {
            const float space = dayType == 0 ? m_HLZones.Item(z)->HLZoneClg(month, hour)->SensLoad()
                                             : -s.sei(z).MaxHeating;
            s.zoneSensLoads(z) =
                Sng(static_cast<double>(space) + s.zoneUnitHeat(z) + s.zoneUnitFanKW(z) * kFanHeat);
        }
        if (dayType == 0) {
            const SystemClgLoadsRecord& r = m_run.SysClgComponents[MH(month, hour)];
            s.fQPlenum =
                Sng(static_cast<double>(r.PlenumLiteSens) + r.PlenumRoofSens + r.PlenumWallSens);
        } else {
            s.fQPlenum = 0.0f;
        }
    });
}

void CDesignLoad::SetZoneSensLoad(DesignSimWork& s, int month, int hour) {
    Guard("SetZoneSensLoad()", [&] {
        for (int z = 1; z <= s.n; ++z) s.czs(z).Qz = s.zoneSensLoads(z);
        for (int z = 1; z <= s.n; ++z) {
            st::CzsRecord& c = s.czs(z);
            if (month > 0) {
                const CoolingLoadsRecord& r =
                    m_DLZones.Item(z)
                        ->CoolingLoads(month, static_cast<std::int16_t>(hour))
                        ->Struct();
                c.CO2Generation = r.CO2Generation;
                c.InfilCFM = r.InfilCFM;
            } else {
                c.InfilCFM = 0.0f;
                c.CO2Generation = 0.0f;
            }
        }
    });
}

void CDesignLoad::AirSysDesignSimController() {
    Guard("AirSysDesignSimController()", [&] {
        items::AirSystemData& as = *m_AirSystem;
        const items::WeatherData& weather = *m_objWeather;
        const int n = as.General().NumberOfZones();
        DesignSimWork s(n);

        ProgMon->SendCommand(m_progress, pcTask, "3");
        ProgMon->SendCommand(m_progress, pcItemCount, "12");

        InitReportProps();
        Guard("SetSeiDataTYPE()", [&] { st::SetSeiDataTYPE(as, s.sei); });
        StopIfFailed(m_bError);

        if (!m_library) m_library = std::make_unique<ItemLibrary>(m_indexDb, *m_obCommon);
        s.thermostat = m_library->Schedule(as.ZoneComponents().ThermostatSchedule());
        if (s.thermostat == nullptr) RaiseDL(dleThermostatSchedule);

        CSimEngine& e = StartDesignEngine(s, weather);

        if (as.Ventilation().AirflowControl() == VentilationControl::Scheduled) {
            const DesignSchedule* vent = m_library->Schedule(as.Ventilation().Schedule());
            if (vent == nullptr) RaiseDL(dleVentSchedule);
            // A whole percent of the design day's profile.
            for (std::size_t c = 0; c < 288; ++c)
                s.ventSch[c] = Sng(static_cast<double>(vent->value[c]) * 0.01);
        }

        s.winterDB = weather.WinterDesignDB();
        s.latentSafety = as.SafetyFactors().CoolingLatentPercent();
        s.systemType = as.General().SystemType();

        FindSpaceCooling(s);
        for (int m = 1; m <= 12; ++m) {
            if (m_CalcMonth[static_cast<std::size_t>(m)]) {
                e.SetInitialConditions();
                ZoneCoilAvailability(s, m);
                StopIfFailed(m_bError);
                // The warm-up's outputs are not kept: only the state the design day starts
                // from is.
                e.CO2Outputs(!m_warmupShortcuts);
                for (int day = 1; day <= kWarmupDays; ++day)
                    for (int h = 0; h < 24; ++h)
                        DesignWarmupHour(e, s, weather, m, h, day > 1 && m_warmupShortcuts);
                e.CO2Outputs(true);
                DesignFromEngine(e, s);
                for (int h = 0; h < 24; ++h) DesignDayHour(e, s, weather, m, h);
            }
            Yield();
            if (m_bStop) return;  // heating, sizing completion and coil sizes stay unwritten
            ProgMon->SendCommand(m_progress, pcNextItem, "");
        }

        HeatingDesignCondition(e, s, weather);

        AssignSystemSizing2();
        AssignCoilSize();
        m_objAirsimo.reset();
    });
}

CSimEngine& CDesignLoad::StartDesignEngine(DesignSimWork& s, const items::WeatherData& weather) {
    const items::AirSystemData& as = *m_AirSystem;
    const int n = s.n;
    m_objAirsimo = m_makeEngine ? m_makeEngine() : std::make_unique<CSimEngine>();
    CSimEngine& e = *m_objAirsimo;
    e.OnError.Connect([this](const ErrorEventArgs& a) { Relay(a); });
    // The design summary shows the coils' loads beside the zone and system loads they meet:
    // the hour's temperature and moisture balances are settled until the two agree to the
    // Btu/h. The zones are given the estimates and the air reaches them at the settled values,
    // so each step left open lies between the two: a neutral step of 0.001 F leaves about
    // 4.5 Btu/h over 4,300 cfm (1e-4 F keeps it under 1 Btu/h up to about 10,000 cfm), a
    // humidity step of 0.1 % up to 0.1 % of the ventilation air's moisture, and a VVT
    // ventilation fraction settled to 0.005 its share of the ventilation-only air (about
    // 5 Btu/h in one 2,200 cfm zone).
    e.NeutralTolerance(1e-4f);
    e.HumidityTolerance(1e-6f);
    e.VVTFractionTolerance(1e-6f);
    for (int z = 1; z <= n; ++z) {
        e.Sei().Add();
        e.Curr().Add();
        e.Prev().Add();
    }
    StopIfFailed(m_bError);
    e.Setup(weather.Elevation());
    StopIfFailed(m_bError);
    Guard("TranslateSysToDLL()", [&] { st::TranslateSysToDLL(e, as); });
    Guard("TranslateSEIToDLL()", [&] { st::TranslateSEIToDLL(e, n, s.sei); });
    StopIfFailed(m_bError);
    return e;
}

void CDesignLoad::DesignCoilAvailability(CSimEngine& e, DesignSimWork& s, int dayType, int month,
                                         bool occupied) {
    Guard("TranslateCoilAvailToDLL()", [&] {
        s.coils = st::CentralCoilAvailability(*m_AirSystem, month, occupied, dayType == 1);
        st::SendCoilAvailability(e, s.coils);
    });
}

void CDesignLoad::ZoneCoilAvailability(DesignSimWork& s, int month) {
    Guard("TranslateCoilAvailToDLL()", [&] {
        st::AssignZoneHtgCoilAvail(*m_AirSystem, s.sei, s.n, month, s.spaceHtAvail, s.reheatAvail);
    });
}

void CDesignLoad::FindSpaceCooling(DesignSimWork& s) {
    Guard("UpdateLatentLds()", [&] {
        s.spaceCooling.clear();
        s.spaceMultiplier.clear();
        for (int z = 1; z <= s.n; ++z) {
            CCDLZone& dz = *m_DLZones.Item(z);
            const items::ZoneData& zd = m_AirSystem->Zone(z);
            for (int j = 1; j <= zd.SpaceCount(); ++j) {
                const std::shared_ptr<CCDLSpace> space = dz.DLSpace(static_cast<std::int16_t>(j));
                if (!space || !space->CoolingLoads()) Raise(errObjectVariableNotSet);
                s.spaceCooling.push_back(space->CoolingLoads().get());
                s.spaceMultiplier.push_back(static_cast<double>(zd.SpaceMultiplier(j)));
            }
        }
    });
    StopIfFailed(m_bError);
}

void CDesignLoad::DesignToEngine(CSimEngine& e, DesignSimWork& s) {
    Guard("TranslateCurrToDLL()", [&] { st::TranslateCurrToDLL(e, s.n, s.czs); });
}

void CDesignLoad::DesignFromEngine(CSimEngine& e, DesignSimWork& s) {
    Guard("TranslateDLLToCurr()", [&] { st::TranslateDLLToCurr(e, s.n, s.czs); });
}

void CDesignLoad::PrepareCoolingHour(CSimEngine& e, DesignSimWork& s,
                                     const items::WeatherData& weather, int m, int h) {
    // The warm-up reads the hour's design humidity ratio and latent coefficient too: it hands
    // them to the engine as the design day does. Left to the design day, the coefficient the
    // warm-up gave was none in the first month and the previous design day's last hour's
    // after it, so that the zones' humidity the design day began from was another day's.
    s.fTamb = weather.DesignDryBulb(m, h + 1);
    s.fWamb = weather.DesignHumidityRatio(m, h + 1);
    SetupZoneData(s, m, h, 0, s.fTamb, s.winterDB);
    SetZoneSensLoad(s, m, h);
    s.occupied = s.thermostat->value[MH(m, h)] != 0;
    DesignCoilAvailability(e, s, 0, m, s.occupied);
    CoolingLatentUA(s, m, h);
    DesignToEngine(e, s);
    StopIfFailed(m_bError);
}

void CDesignLoad::CoolingLatentUA(DesignSimWork& s, int m, int h) {
    s.fLatUA = Sng((static_cast<double>(s.latentSafety) + 1.0) * m_run.SysClgLoads[MH(m, h)].LatUA);
}

void CDesignLoad::KeepCoolingHour(DesignSimWork& s, int h) {
    s.keptHours[static_cast<std::size_t>(h)] = {.tamb = s.fTamb,
                                                .wamb = s.fWamb,
                                                .qPlenum = s.fQPlenum,
                                                .latUA = s.fLatUA,
                                                .unitFanKWTotal = s.zoneUnitFanKWTotal,
                                                .occupied = s.occupied,
                                                .coils = s.coils};
    for (int z = 1; z <= s.n; ++z) {
        const st::CzsRecord& c = s.czs(z);
        const std::size_t i = s.KeptCell(h, z);
        s.keptQz[i] = c.Qz;
        s.keptUnitHeat[i] = s.zoneUnitHeat(z);
        s.keptUnitFanKW[i] = s.zoneUnitFanKW(z);
        s.keptInfilCFM[i] = c.InfilCFM;
        s.keptCO2Generation[i] = c.CO2Generation;
    }
}

void CDesignLoad::RepeatCoolingHour(CSimEngine& e, DesignSimWork& s, int m, int h, bool designDay) {
    const DesignSimWork::KeptHour& k = s.keptHours[static_cast<std::size_t>(h)];
    s.fTamb = k.tamb;
    s.fWamb = k.wamb;
    s.fQPlenum = k.qPlenum;
    s.occupied = k.occupied;
    s.coils = k.coils;
    st::SendCoilAvailability(e, s.coils);
    if (!designDay) {
        // Straight into the engine's zone states: those stand as the engine's last hour left
        // them, which is all the zone records taken back after that hour would send again
        // besides the hour's own inputs. The zones' unit heats are left: only the design day
        // reports them.
        s.fLatUA = k.latUA;
        for (int z = 1; z <= s.n; ++z) {
            CCurrentZoneState& c = e.Curr().Item(z);
            const std::size_t i = s.KeptCell(h, z);
            c.Qz(s.keptQz[i]);
            c.InfilCFM(s.keptInfilCFM[i]);
            c.CO2Generation(s.keptCO2Generation[i]);
        }
        return;
    }
    s.zoneUnitFanKWTotal = k.unitFanKWTotal;
    for (int z = 1; z <= s.n; ++z) {
        st::CzsRecord& c = s.czs(z);
        const std::size_t i = s.KeptCell(h, z);
        s.zoneSensLoads(z) = c.Qz = s.keptQz[i];
        s.zoneUnitHeat(z) = s.keptUnitHeat[i];
        s.zoneUnitFanKW(z) = s.keptUnitFanKW[i];
        c.InfilCFM = s.keptInfilCFM[i];
        c.CO2Generation = s.keptCO2Generation[i];
    }
    CoolingLatentUA(s, m, h);
    DesignToEngine(e, s);
    StopIfFailed(m_bError);
}

void CDesignLoad::DesignWarmupHour(CSimEngine& e, DesignSimWork& s,
                                   const items::WeatherData& weather, int m, int h, bool repeat) {
    const items::AirSystemData& as = *m_AirSystem;
    const int n = s.n;
    if (repeat) {
        RepeatCoolingHour(e, s, m, h, false);
    } else {
        PrepareCoolingHour(e, s, weather, m, h);
        KeepCoolingHour(s, h);
    }
    const CoolingLoadsRecord& L = m_run.SysClgLoads[MH(m, h)];
    // A central system warms up by the hour the design day runs: its zone analysis alone
    // solves the zones with the neutral air of the start and none of the terminals' and air
    // side's corrections, so that the design day began from a state it does not come back
    // to, and with the room's slow memory of its extraction a single-zone unit above its
    // reset temperature ended the day 0.6 % short of its gains and fan heat.
    const bool central =
        !IsTerminalUnitSystem(s.systemType) && s.systemType != SystemType::ConvectiveCoolingHeating;
    if (central) {
        e.Calculate(0, s.occupied, s.fTamb, s.fWamb, L.TotPeople, L.TotClgSens, L.TotClgLat,
                    s.fLatUA, s.spaceHtAvail, s.reheatAvail, s.fQPlenum, s.ventSch[MH(m, h)]);
        e.ResetInitialConditions();
    } else if (IsTerminalUnitSystem(s.systemType)) {
        const float tClg = as.SizingData().CoolingSupplyTemp();
        const float tHtg = as.SizingData().HeatingSupplyTemp();
        for (int z = 1; z <= n; ++z) {
            e.InitTNeutral(e.Curr().Item(z).TZone());
            e.PTACAnalysis(static_cast<std::int16_t>(z), s.fTamb, e.InitTNeutral(), s.occupied,
                           s.spaceHtAvail, s.reheatAvail, tClg, tHtg, s.nFanStatus, s.fTColdDeck,
                           s.fCycleRatio, s.fQZone(z), 0);
        }
        e.ResetZoneData();
    }
    // A repeated day's zone states stay in the engine; they are taken back once the warm-up
    // ends.
    if (!repeat) DesignFromEngine(e, s);
    StopIfFailed(m_bError);
}

void CDesignLoad::DesignDayHour(CSimEngine& e, DesignSimWork& s, const items::WeatherData& weather,
                                int m, int h) {
    if (m_warmupShortcuts)
        RepeatCoolingHour(e, s, m, h, true);
    else
        PrepareCoolingHour(e, s, weather, m, h);
    const CoolingLoadsRecord& L = m_run.SysClgLoads[MH(m, h)];
    if (!e.Calculate(0, s.occupied, s.fTamb, s.fWamb, L.TotPeople, L.TotClgSens, L.TotClgLat,
                     s.fLatUA, s.spaceHtAvail, s.reheatAvail, s.fQPlenum, s.ventSch[MH(m, h)])) {
        // No results for the hour; the engine goes on from where it stands.
        StopIfFailed(m_bError);
        return;
    }
    DesignFromEngine(e, s);
    Guard("TranslateDLLToSeo()", [&] { st::TranslateDLLToSeo(e, s.seo); });
    UpdateLatentLds(s, m, h, 0, s.latentSafety);
    AssignSystemClgLoads(s, m, h);
    AssignSystemHourlyLoads(s, m, h);
    AssignSystemSizing(0, m, h, s.seo, s);
    AssignSystemPsychPts(0, m, h, s.seo, s.fTamb, s.fWamb, m_run.SysClgLoads[MH(m, h)].TotClgLat,
                         m_run.SysClgComponents[MH(m, h)].ZoneSensCond, s.fQPlenum);
    AssignZnHourlyLoads(m, h, s);
    AssignZnTerm(m, h, s);
    StopIfFailed(m_bError);
    e.ResetInitialConditions();
}

void CDesignLoad::HeatingDesignCondition(CSimEngine& e, DesignSimWork& s,
                                         const items::WeatherData& weather) {
    const items::AirSystemData& as = *m_AirSystem;
    const float winterDB = s.winterDB;
    s.fTamb = winterDB;
    const float wb = weather.WinterCoincidentWB();
    const CPsychrometrics& psy = Psychrometrics();
    const double wsWetBulb = psy.HumidityRatio(m_sngBaroPressure, psy.SatPressure(wb));
    s.fWamb = Sng(psy.HumidityRatioFromWetBulb(m_sngBaroPressure, winterDB, wsWetBulb, wb));
    const std::int16_t winterMonth = fnFindWinterMonth(weather);
    StopIfFailed(m_bError);
    const HeatingLoadsRecord& H = m_run.SysHtgLoads;
    s.fLatUA = Sng((static_cast<double>(as.SafetyFactors().HeatingPercent()) + 1.0) * H.LatUA);
    if (as.Ventilation().AirflowControl() == VentilationControl::CO2Sensor)
        e.ASVentType(VentilationControl::Constant);
    DesignCoilAvailability(e, s, 1, winterMonth, true);
    ZoneCoilAvailability(s, winterMonth);
    SetupZoneData(s, winterMonth, 1, 1, winterDB, winterDB);
    SetZoneSensLoad(s, -99, 0);
    DesignToEngine(e, s);
    StopIfFailed(m_bError);
    e.SetInitialConditionsHtg();
    const float vent = s.ventSch[MH(winterMonth, 1)];
    auto heatingHour = [&] {
        return e.Calculate(1, true, winterDB, s.fWamb, m_sngSysMaxPeople, -H.TotHtgSens,
                           -H.TotHtgLat, s.fLatUA, s.spaceHtAvail, s.reheatAvail, s.fQPlenum, vent);
    };
    e.CO2Outputs(!m_warmupShortcuts);
    for (int run = 1; run <= kHeatingWarmupRuns; ++run) {
        heatingHour();
        e.ResetInitialConditions();
    }
    e.CO2Outputs(true);
    StopIfFailed(m_bError);
    if (heatingHour()) {
        DesignFromEngine(e, s);
        Guard("TranslateDLLToSeo()", [&] { st::TranslateDLLToSeo(e, s.seo); });
        UpdateLatentLds(s, winterMonth, 1, 1, as.SafetyFactors().HeatingPercent());
        AssignSystemHtgLoads(s);
        AssignSystemSizing(1, winterMonth, 1, s.seo, s);
        AssignSystemPsychPts(1, winterMonth, 1, s.seo, s.fTamb, s.fWamb, -H.TotHtgLat,
                             -m_DLAir->SystemHtgLoads()->ZoneSensCond(), s.fQPlenum);
        AssignZnTerm(winterMonth, 1, s);
        AssignZnHourlyHtgLoad(s);
    }
    StopIfFailed(m_bError);
}

}  // namespace m44::designload
