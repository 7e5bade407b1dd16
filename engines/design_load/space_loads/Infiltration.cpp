// Infiltration: design cooling and heating airflows and their sensible and latent loads.
#include "engines/design_load/space_loads/SpaceWork.h"
#include "platform/psychro/CPsychrometrics.h"

namespace m44::designload {

namespace {

// cfm from a value and its units: 0 cfm, 1 cfm per ft2 of gross wall, 2 air changes per hour.
float Airflow(const items::SpaceData& s, InfiltrationSpec units, float value) {
    switch (units) {
        case InfiltrationSpec::Airflow:
            return value;
        case InfiltrationSpec::AirflowPerWallArea:
            return Sng(static_cast<double>(value) * static_cast<float>(s.UsedWallGrossArea()));
        case InfiltrationSpec::AirChangesPerHour:
            return Sng(static_cast<double>(s.FloorArea()) * value * s.AvgCeilingHeight() / 60.0);
        default:
            return 0.0f;
    }
}

}  // namespace

void CDesignLoad::CalcInfiltrationObj(const items::SpaceData& space, const items::WeatherData& w) {
    Guard("CalcInfiltrationObj()", [&] {
        SpaceWork& W = *m_work;
        const items::SpaceInfiltration& inf = space.Infiltration();
        const bool always = inf.AtAllTimes();
        const float vh = Airflow(space, inf.HeatingUnits(), inf.HeatingValue());
        if (always) {
            W.spaceHtg.InfilHtgSens =
                SngGreaterOf(Sng((static_cast<double>(m_sngZoneHtgSetpt) - w.WinterDesignDB()) *
                                 Sng(static_cast<double>(vh) * m_sngRhoCp)),
                             0.0f);
            const CPsychrometrics& psy = Psychrometrics();
            const double P = m_sngBaroPressure;
            const float ws =
                Sng(psy.HumRatio(P, static_cast<float>(psy.SatPressure(w.WinterCoincidentWB()))));
            const float ww =
                Sng(psy.HumRatioFromWetBulb(P, w.WinterDesignDB(), ws, w.WinterCoincidentWB()));
            W.spaceHtg.InfilHtgLat = Sng(-static_cast<double>(m_sngRhoHfg) * vh * ww);
            W.spaceHtg.LatUA = Sng(static_cast<double>(vh) * m_sngRhoHfg);
        }
        const float vc = Airflow(space, inf.CoolingUnits(), inf.CoolingValue());
        W.spaceUA = Sng(W.spaceUA + static_cast<double>(vc) * m_sngRhoCp);
        if (!(vc > 0.0f)) return;
        const DesignSchedule* sched =
            m_library->Schedule(m_AirSystem->ZoneComponents().ThermostatSchedule());
        if (sched == nullptr) RaiseDL(dleThermostatSchedule);
        const float cp = Sng(static_cast<double>(vc) * m_sngRhoCp);
        const float latUA = Sng(static_cast<double>(vc) * m_sngRhoHfg);
        ForCalcMonths(m_CalcMonth, [&](int m) {
            for (int h = 0; h < 24; ++h) {
                CoolingLoadsRecord& c = W.spaceClg[MH(m, h)];
                // Infiltration while the fan is off (an unoccupied thermostat hour), or always.
                if (sched->value[MH(m, h)] == 0 || always) {
                    c.InfilClgSens = Sng(
                        (static_cast<double>(w.DesignDryBulb(m, h + 1)) - m_sngZoneClgSetpt) * cp);
                    c.InfilClgLat =
                        Sng(static_cast<double>(latUA) * w.DesignHumidityRatio(m, h + 1));
                    c.LatUA = latUA;
                    c.InfilCFM = vc;
                } else {
                    c.InfilClgSens = c.InfilClgLat = c.LatUA = c.InfilCFM = 0.0f;
                }
            }
        });
    });
}

}  // namespace m44::designload
