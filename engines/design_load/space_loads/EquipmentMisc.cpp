// Electric equipment and miscellaneous loads over the design day.
#include "engines/design_load/space_loads/SpaceWork.h"

namespace m44::designload {

void CDesignLoad::CalcOtherLoadsObj(const items::SpaceData& space,
                                    const RoomTransferCoefficients& tf) {
    Guard("CalcOtherLoadsObj()", [&] {
        const items::SpaceEquipment& eq = space.Equipment();
        SpaceWork& W = *m_work;
        if (eq.EquipmentSchedule() != 0) {
            float E = 0.0f;
            if (eq.EquipmentUnits() == PowerSpec::Watts)
                E = eq.EquipmentWattage();
            else if (eq.EquipmentUnits() == PowerSpec::WattsPerFloorArea)
                E = Sng(static_cast<double>(space.FloorArea()) * eq.EquipmentWattage());
            const DesignSchedule* sched = m_library->Schedule(eq.EquipmentSchedule());
            if (sched == nullptr) RaiseDL(dleEquipmentSchedule);
            ForCalcMonths(m_CalcMonth, [&](int m) {
                Hours24 watts, g, r, R;
                for (int h = 0; h < 24; ++h) {
                    const auto hh = static_cast<std::size_t>(h);
                    watts[hh] = Sng(sched->value[MH(m, h)] * static_cast<double>(E) * 0.01);
                    g[hh] = Sng(watts[hh] * 3.412);
                    r[hh] = Sng(g[hh] * 0.25);
                }
                TF(r, tf.radiantV0, tf.radiantV1, tf.w1, R);
                for (int h = 0; h < 24; ++h) {
                    const auto hh = static_cast<std::size_t>(h);
                    W.spaceClg[MH(m, h)].ElecClgSens = Sng(g[hh] * 0.75 + R[hh]);
                    W.spaceClg[MH(m, h)].ElecWatts = watts[hh];
                }
            });
        }
        if (eq.MiscSensibleSchedule() != 0) {
            const DesignSchedule* sched = m_library->Schedule(eq.MiscSensibleSchedule());
            if (sched == nullptr) RaiseDL(dleMiscSensibleSchedule);
            ForCalcMonths(m_CalcMonth, [&](int m) {
                for (int h = 0; h < 24; ++h)
                    W.spaceClg[MH(m, h)].MiscClgSens =
                        Sng(sched->value[MH(m, h)] * static_cast<double>(eq.MiscSensible()) * 0.01);
            });
        }
        if (eq.MiscLatentSchedule() != 0) {
            const DesignSchedule* sched = m_library->Schedule(eq.MiscLatentSchedule());
            if (sched == nullptr) RaiseDL(dleMiscLatentSchedule);
            ForCalcMonths(m_CalcMonth, [&](int m) {
                for (int h = 0; h < 24; ++h)
                    W.spaceClg[MH(m, h)].MiscClgLat =
                        Sng(sched->value[MH(m, h)] * static_cast<double>(eq.MiscLatent()) * 0.01);
            });
        }
    });
}

}  // namespace m44::designload
