// Calculated months, the design weather summary and the zones' room-air coefficients.
#include "engines/design_load/space_loads/SpaceWork.h"
#include "platform/psychro/CPsychrometrics.h"

namespace m44::designload {

void CDesignLoad::SetCalcMonthArray(const items::WeatherData& w) {
    Trap(
        [&] {
            m_CalcMonth.fill(false);
            const int first = w.FirstDesignMonth();
            const int last = w.LastDesignMonth();
            auto flag = [&](int m) {
                if (m < 1 || m > 12) Raise(errSubscript);
                m_CalcMonth[static_cast<std::size_t>(m)] = true;
            };
            if (first > last) {
                for (int m = first; m <= 12; ++m) flag(m);
                for (int m = 1; m <= last; ++m) flag(m);
            } else {
                for (int m = first; m <= last; ++m) flag(m);
            }
        },
        [&](const ErrObject& e) { ProcError(e, "SetCalcMonthArray()"); });
}

void CDesignLoad::AssignWeatherProps(const items::WeatherData& w) {
    Trap(
        [&] {
            const CPsychrometrics& psy = Psychrometrics();
            for (int m = 1; m <= 12; ++m) {
                for (int h = 0; h < 24; ++h) {
                    const float db = w.DesignDryBulb(m, h + 1);
                    m_Weather->SetDB(m, static_cast<std::int16_t>(h), db);
                    m_Weather->SetWB(
                        m, static_cast<std::int16_t>(h),
                        Sng(psy.WetBulb(m_sngBaroPressure, db, w.DesignHumidityRatio(m, h + 1))));
                }
            }
            m_Weather->SetWinterDB(w.WinterDesignDB());
            m_Weather->SetWinterWB(w.WinterCoincidentWB());
            m_Weather->SetAltitude(w.Elevation());
            m_Weather->SetRhoCpK(m_sngRhoCp);
            m_Weather->SetRhoHfgK(m_sngRhoHfg);
        },
        [&](const ErrObject& e) { ProcError(e, "AssignWeatherProps()"); });
}

void CDesignLoad::SetHtExtCoeffs(std::int16_t zone, float w, float A, float UA) {
    Trap(
        [&] {
            float g0, g1, g2;
            double p1;
            if (w < 30.0f) {
                g0 = 1.68f, g1 = -1.73f, g2 = 0.05f, p1 = -0.82;
            } else if (w < 70.0f) {
                const float f = (w - 30.0f) / 40.0f;
                g0 = Sng(1.68 + 0.13 * f), g1 = Sng(-1.73 - 0.16 * f), g2 = Sng(0.05 + 0.03 * f);
                p1 = -0.82 - 0.05 * f;
            } else if (w < 130.0f) {
                const float f = (w - 70.0f) / 60.0f;
                g0 = Sng(1.81 + 0.04 * f), g1 = Sng(-1.89 - 0.06 * f), g2 = Sng(0.08 + 0.02 * f);
                p1 = -0.87 - 0.06 * f;
            } else {
                g0 = 1.85f, g1 = -1.95f, g2 = 0.10f, p1 = -0.93;
            }
            auto& zs = m_AirSystem->ZoneSizing(zone);
            zs.SetCoeffP1(Sng(p1));
            zs.SetCoeffG0(Sng(static_cast<double>(g0) * A + UA));
            zs.SetCoeffG1(
                Sng(static_cast<double>(g1) * A + static_cast<double>(zs.CoeffP1()) * UA));
            zs.SetCoeffG2(Sng(static_cast<double>(g2) * A));
        },
        [&](const ErrObject& e) { ProcError(e, "SetHtExtCoeffs()"); });
}

}  // namespace m44::designload
