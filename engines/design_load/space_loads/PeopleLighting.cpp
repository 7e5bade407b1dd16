// Occupants and lighting: their loads over the design day from the design-day profiles of their
// schedules, the lighting heat to the plenum, lighting power and occupant CO2.
#include "engines/design_load/space_loads/SpaceWork.h"

namespace m44::designload {

void CDesignLoad::CalcPeopleObj(const items::SpaceData& space, const RoomTransferCoefficients& tf) {
    Guard("CalcPeopleObj()", [&] {
        const items::SpacePeople& p = space.People();
        if (p.Schedule() == 0) return;
        float N = 0.0f;
        if (p.OccupancyUnits() == OccupancySpec::People)
            N = p.Occupancy();
        else if (p.OccupancyUnits() == OccupancySpec::FloorAreaPerPerson && p.Occupancy() >= 0.1f)
            N = Sng(Div(space.FloorArea(), p.Occupancy()));
        if (!(N > 0.0f)) return;
        const DesignSchedule* sched = m_library->Schedule(p.Schedule());
        if (sched == nullptr) RaiseDL(dlePeopleSchedule);
        SpaceWork& W = *m_work;
        const float met =
            Sng((static_cast<double>(p.SensiblePerPerson()) + p.LatentPerPerson()) / 331.2);
        ForCalcMonths(m_CalcMonth, [&](int m) {
            Hours24 n, s, rad, R;
            for (int h = 0; h < 24; ++h) {
                const auto hh = static_cast<std::size_t>(h);
                n[hh] = Sng(sched->value[MH(m, h)] * static_cast<double>(N) * 0.01);
                s[hh] = Sng(static_cast<double>(p.SensiblePerPerson()) * n[hh]);
                rad[hh] = Sng(s[hh] * 0.7);
            }
            TF(rad, tf.radiantV0, tf.radiantV1, tf.w1, R);
            for (int h = 0; h < 24; ++h) {
                const auto hh = static_cast<std::size_t>(h);
                CoolingLoadsRecord& c = W.spaceClg[MH(m, h)];
                c.PeopleClgSens = Sng(s[hh] * 0.3 + R[hh]);
                c.PeopleClgLat = Sng(static_cast<double>(p.LatentPerPerson()) * n[hh]);
                c.TotPeople = n[hh];
                c.CO2Generation = Sng(met * 0.00883 * n[hh]);
            }
        });
    });
}

void CDesignLoad::CalcLightObj(const items::SpaceData& space, const RoomTransferCoefficients& tf) {
    Guard("CalcLightObj()", [&] {
        const items::SpaceLighting& l = space.Lighting();
        float ov0 = 0.0f, ov1 = 0.0f, tv0 = 0.0f, tv1 = 0.0f;
        Guard("LightingTFs()", [&] {
            spaceload::DesignDayLightingTFs(l.FixtureType(), tf.w1,
                                            m_AirSystem->ReturnPlenum().ReturnVia(), ov0, ov1, tv0,
                                            tv1);
        });
        StopIfFailed(m_bError);
        SpaceWork& W = *m_work;
        if (l.OverheadSchedule() != 0) {
            float P = 0.0f;
            if (l.OverheadUnits() == PowerSpec::Watts)
                P = Sng(static_cast<double>(l.BallastMultiplier()) * l.OverheadWattage());
            else if (l.OverheadUnits() == PowerSpec::WattsPerFloorArea)
                P = Sng(static_cast<double>(space.FloorArea()) * l.OverheadWattage() *
                        l.BallastMultiplier());
            const DesignSchedule* sched = m_library->Schedule(l.OverheadSchedule());
            if (sched == nullptr) RaiseDL(dleOverheadSchedule);
            // The plenum's share of the lighting heat, only with a return through the plenum.
            const auto& rp = m_AirSystem->ReturnPlenum();
            const double pct = rp.ReturnVia() ? rp.LightingHeatGainPercent() : 0.0;
            ForCalcMonths(m_CalcMonth, [&](int m) {
                Hours24 watts, g, q, L;
                for (int h = 0; h < 24; ++h) {
                    const auto hh = static_cast<std::size_t>(h);
                    watts[hh] = Sng(sched->value[MH(m, h)] * static_cast<double>(P) * 0.01);
                    g[hh] = Sng(watts[hh] * 3.412 * (1.0 - pct * 0.01));
                    q[hh] = Sng(watts[hh] * 3.412 * pct * 0.01);
                }
                TF(g, ov0, ov1, tf.w1, L);
                for (int h = 0; h < 24; ++h) {
                    const auto hh = static_cast<std::size_t>(h);
                    W.spaceClg[MH(m, h)].OverLiteClgSens = L[hh];
                    W.spacePlenum[MH(m, h)].LightPlenumLoad = q[hh];
                    W.spaceClg[MH(m, h)].OverLiteWatts = watts[hh];
                }
            });
        }
        if (l.TaskSchedule() != 0) {
            float T = 0.0f;
            if (l.TaskUnits() == PowerSpec::Watts)
                T = l.TaskWattage();
            else if (l.TaskUnits() == PowerSpec::WattsPerFloorArea)
                T = Sng(static_cast<double>(space.FloorArea()) * l.TaskWattage());
            const DesignSchedule* sched = m_library->Schedule(l.TaskSchedule());
            if (sched == nullptr) RaiseDL(dleTaskSchedule);
            ForCalcMonths(m_CalcMonth, [&](int m) {
                Hours24 t, u, L;
                for (int h = 0; h < 24; ++h) {
                    const auto hh = static_cast<std::size_t>(h);
                    t[hh] = Sng(sched->value[MH(m, h)] * static_cast<double>(T) * 0.01);
                    u[hh] = Sng(t[hh] * 3.412);
                }
                TF(u, tv0, tv1, tf.w1, L);
                for (int h = 0; h < 24; ++h) {
                    W.spaceClg[MH(m, h)].TaskLiteClgSens = L[static_cast<std::size_t>(h)];
                    W.spaceClg[MH(m, h)].TaskLiteWatts = t[static_cast<std::size_t>(h)];
                }
            });
        }
    });
}

}  // namespace m44::designload
