// The calculator's trapped forms of the repeating-day transfer function, and the safety loads.
#include "engines/design_load/space_loads/DesignDayTF.h"
#include "engines/design_load/space_loads/SpaceWork.h"

namespace m44::designload {

// Runs the room transfer function under its own trap, then throws AlreadyReported if the run has
// failed. Callers therefore need no check after TF: the throw unwinds their month loop up to their
// own Guard, which swallows it without raising a second event.
void CDesignLoad::TF(const Hours24& Q, float V0, float V1, float W1, Hours24& L) {
    Guard("AirTempTFCalc()", [&] { m_roomTF.Solve(Q, V0, V1, W1, L); });
    StopIfFailed(m_bError);
}

// Overwrites each calculated hour's safety loads from the other components, so it must run after
// they are all in. The safety fields stay out of the sums, so a repeat call doesn't compound. The
// factors are fractions: 0.1 on 5000 sensible gives 500.
void CDesignLoad::CalgClgSafety(float fs, float fl, CoolingTable& table) {
    Guard("CalgClgSafety()", [&] {
        ForCalcMonths(m_CalcMonth, [&](int m) {
            for (int h = 0; h < 24; ++h) {
                CoolingLoadsRecord& c = table[MH(m, h)];
                const double sens = static_cast<double>(c.SolarClgSens) + c.WallClgSens +
                                    c.RoofClgSens + c.GlassClgSens + c.SkyClgSens + c.DoorClgSens +
                                    c.FloorClgSens + c.PartClgSens + c.CeilClgSens +
                                    c.OverLiteClgSens + c.TaskLiteClgSens + c.ElecClgSens +
                                    c.PeopleClgSens + c.InfilClgSens + c.MiscClgSens;
                c.SafeClgSens = Sng(fs * sens);
                c.SafeClgLat =
                    Sng(fl * (static_cast<double>(c.PeopleClgLat) + c.InfilClgLat + c.MiscClgLat));
            }
        });
    });
}

// Infiltration is the sole latent heating component, so it alone carries the latent safety.
void CDesignLoad::CalcHtgSafety(float f, HeatingLoadsRecord& htg) {
    Guard("CalcHtgSafety()", [&] {
        const double sens = static_cast<double>(htg.WallHtgSens) + htg.RoofHtgSens +
                            htg.GlassHtgSens + htg.SkyHtgSens + htg.DoorHtgSens + htg.FloorHtgSens +
                            htg.PartHtgSens + htg.CeilHtgSens + htg.InfilHtgSens;
        htg.SafeHtgSens = Sng(f * sens);
        htg.SafeHtgLat = Sng(static_cast<double>(f) * htg.InfilHtgLat);
    });
}

}  // namespace m44::designload
