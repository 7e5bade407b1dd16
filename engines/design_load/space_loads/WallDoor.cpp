// Exterior walls with their doors and windows: opaque conduction by the wall's transfer
// function over the design day, the plenum share, door loads and design heating losses.
#include <vector>

#include "engines/design_load/space_loads/DesignDayTF.h"
#include "engines/design_load/space_loads/SpaceWork.h"

namespace m44::designload {

namespace {

// The conduction coefficients b(1)..b(N+1), d(1)..d(N+1) of an assembly; its first index
// must be 1 (error 9 otherwise).
void Coefficients(const items::AssemblyData& a, std::vector<float>& b, std::vector<float>& d) {
    // The assembly counts its coefficients from 1 and the vectors from 0, so number k goes to
    // element k - 1: with an upper bound of 7, b(1)..b(7) fill b[0]..b[6]. The vectors are reused
    // from wall to wall; the resize and the full copy leave nothing of the previous wall.
    const int lb = a.CoeffLBound(), ub = a.CoeffUBound();
    if (lb != 1 || ub < lb) Raise(errSubscript);
    b.resize(static_cast<std::size_t>(ub));
    d.resize(static_cast<std::size_t>(ub));
    for (int k = lb; k <= ub; ++k) {
        b[static_cast<std::size_t>(k - 1)] = a.BTrans(k);
        d[static_cast<std::size_t>(k - 1)] = a.DTrans(k);
    }
}

}  // namespace

// Each wall row is worked from the outside in: doors and windows first, since they record the
// areas taken out of the gross, then the opaque remainder. That remainder gets a heating loss and,
// for each calculated month, a sol-air temperature, a conduction gain and a room load, which is
// split between space and plenum. Row results go to the wall record, and sums to the space's
// tables in m_work.
void CDesignLoad::CalcWallObj(const items::SpaceData& space, std::int16_t plenumPct,
                              const items::WeatherData& w, const RoomTransferCoefficients& tf) {
    Guard("CalcWallObj()", [&] {
        SpaceWork& W = *m_work;
        std::vector<float> b, d;
        for (const auto& used : space.UsedWalls()) {
            const int r = used.number;
            const items::SpaceWallExposure& row = *used.row;
            // Written as a negation so that a NaN area is skipped too. Doors and windows on a row
            // without gross area are not calculated either.
            if (!(row.GrossArea() > 0.0f)) continue;
            WallLoadsRecord& rec = W.WallRow(r);
            const std::int16_t e = row.Exposure();
            rec.Exposure = e;
            CalcDoorObj(row.DoorType(), row.DoorQuantity(), e, w, tf, r);
            for (int j = 1; j <= 2; ++j)
                CalcWindowObj(row.WindowType(j), row.WindowQuantity(j), row.ShadeType(j), e, w, tf,
                              r, j);
            // The door and window procedures trap their own failures and return normally, and once
            // the flag is set the remaining ones do nothing. This check must come before the areas
            // are used.
            StopIfFailed(m_bError);
            // Example: 135 gross less a 21 door and 40 of windows leaves 74. Openings larger than
            // the wall give 0, not a negative area.
            const float A = SngGreaterOf(Sng(static_cast<double>(row.GrossArea()) - rec.DoorArea -
                                             rec.DoorGlassArea - rec.Window1Area - rec.Window2Area),
                                         0.0f);
            W.spaceDetails.WallArea = Sng(W.spaceDetails.WallArea + static_cast<double>(A));
            rec.WallArea = A;
            // A fully covered wall ends here with its door and glass loads kept. Its wall type is
            // not looked up, so a missing one is no error in that case.
            if (!(A > 0.0f)) continue;
            const items::WallData* wall = m_library->Wall(row.WallType());
            if (wall == nullptr) RaiseDL(dleWall);
            const float U = wall->OverallUValue();
            rec.WallUValue = U;
            // With a 70 F setpoint, 10 F outdoors, U 0.1 and 74 ft2 the loss is 60 x 0.1 x 74 =
            // 444. A design temperature above the setpoint gives 0. The whole opaque area counts
            // here, plenum share included.
            const float H = SngGreaterOf(
                Sng((static_cast<double>(m_sngZoneHtgSetpt) - w.WinterDesignDB()) * U * A), 0.0f);
            W.spaceHtg.WallHtgSens = Sng(W.spaceHtg.WallHtgSens + static_cast<double>(H));
            rec.WallHtgTrans = H;
            Coefficients(*wall, b, d);
            const double ho = Div(1.0, wall->OutsideSurfaceResistance());
            // The plenum share is a share of the gross area, taken from the opaque part.
            const float Ap =
                SngLesserOf(Sng(plenumPct * static_cast<double>(row.GrossArea()) * 0.01), A);
            // With 135 gross and 74 opaque, a 20 % plenum share gives Ap = 27 and As = 47. At 60 %
            // the 81 asked for is cut to 74 and the space gets nothing.
            const float As = SngGreaterOf(Sng(static_cast<double>(A) - Ap), 0.0f);
            const float alpha = wall->Absorptivity();
            const float cTrans = wall->CTrans();
            ForCalcMonths(m_CalcMonth, [&](int m) {
                const double M = w.SolarMultiplier(m);
                Hours24 Te, q, Q;
                // Sol-air temperature: absorbed sun over the outside film conductance, added to
                // the dry bulb. A flux of 200, multiplier 1, absorptivity 0.9 and ho 3 add 60 F.
                // The weather item counts hours 1 to 24, the arrays 0 to 23.
                for (int h = 0; h < 24; ++h)
                    Te[static_cast<std::size_t>(h)] =
                        Sng(M * w.DesignSolarFlux(m, h + 1, e) * alpha / ho +
                            w.DesignDryBulb(m, h + 1));
                // The nested trap makes a failure carry this procedure's name in its event. It
                // returns normally after a failure, so the check that follows is needed to keep an
                // unfinished q out of the room transfer function.
                Guard("ConductionTFCalc()",
                      [&] { ConductionTFCalc(b, d, cTrans, q, Te, m_sngZoneClgSetpt); });
                StopIfFailed(m_bError);
                TF(q, tf.conductionV0, tf.conductionV1, tf.w1, Q);
                // Q is per unit of area, so one solution serves both shares. The wall record and
                // the space keep the As part; the Ap part goes to the plenum table alone.
                for (int h = 0; h < 24; ++h) {
                    const double qh = Q[static_cast<std::size_t>(h)];
                    const float v = Sng(As * qh);
                    rec.WallClgTrans[MH(m, h)] = v;
                    CoolingLoadsRecord& c = W.spaceClg[MH(m, h)];
                    c.WallClgSens = Sng(c.WallClgSens + static_cast<double>(v));
                    PlenumLoadsRecord& p = W.spacePlenum[MH(m, h)];
                    p.WallPlenumLoad = Sng(p.WallPlenumLoad + Ap * qh);
                }
            });
            W.spaceUA = Sng(W.spaceUA + static_cast<double>(U) * A);
        }
    });
}

void CDesignLoad::CalcDoorObj(std::int16_t doorType, std::int16_t n, std::int16_t e,
                              const items::WeatherData& w, const RoomTransferCoefficients& tf,
                              int r) {
    Guard("CalcDoorObj()", [&] {
        // Without a door the record's door areas stay at their cleared zero, so the wall area
        // loses nothing.
        if (n < 1) return;
        const items::DoorData* door = m_library->Door(doorType);
        if (door == nullptr) RaiseDL(dleDoor);
        SpaceWork& W = *m_work;
        WallLoadsRecord& rec = W.WallRow(r);
        const float Ud = door->DoorUValue();
        rec.DoorUValue = Ud;
        if (door->GrossArea() < 0.1f) return;
        // The space's total takes the gross door area, while the row's DoorArea is the opaque part
        // alone. Two 21 ft2 doors with 6 ft2 of glass each add 42 to the total, give Ao = 30 and
        // later Ag = 12.
        W.spaceDetails.DoorArea =
            Sng(W.spaceDetails.DoorArea + static_cast<double>(n) * door->GrossArea());
        const float Ao = Sng((static_cast<double>(door->GrossArea()) - door->GlassArea()) * n);
        rec.DoorArea = Ao;
        const float H = SngGreaterOf(
            Sng((static_cast<double>(m_sngZoneHtgSetpt) - w.WinterDesignDB()) * Ud * Ao), 0.0f);
        W.spaceHtg.DoorHtgSens = Sng(W.spaceHtg.DoorHtgSens + static_cast<double>(H));
        rec.DoorHtgTrans = H;
        if (Ao > 0.0f) {
            ForCalcMonths(m_CalcMonth, [&](int m) {
                Hours24 q, Q;
                // The opaque door is plain U x area x temperature difference: no sun on it and no
                // heat storage in it. The area is already in q, unlike the wall's, so Q needs no
                // scaling. Cool hours give negative loads.
                for (int h = 0; h < 24; ++h)
                    q[static_cast<std::size_t>(h)] =
                        Sng(static_cast<double>(Ud) * Ao *
                            (static_cast<double>(w.DesignDryBulb(m, h + 1)) - m_sngZoneClgSetpt));
                TF(q, tf.conductionV0, tf.conductionV1, tf.w1, Q);
                for (int h = 0; h < 24; ++h) {
                    rec.DoorClgTrans[MH(m, h)] = Q[static_cast<std::size_t>(h)];
                    CoolingLoadsRecord& c = W.spaceClg[MH(m, h)];
                    c.DoorClgSens =
                        Sng(c.DoorClgSens + static_cast<double>(Q[static_cast<std::size_t>(h)]));
                }
            });
        }
        float Ag = 0.0f, Hg = 0.0f;
        SingleTable S{}, C{};
        // The glass goes in as height = area and width = 1, so that its product is the area. That
        // works because the shade argument is only 0 (none) or -1 (shaded all day), and neither
        // uses the dimensions for shadow geometry.
        StopIfFailed(!CalcGlassObj(door->GlassArea(), 1.0f, n, door->GlassUValue(),
                                   door->GlassShadeCoefficient(), e,
                                   door->GlassShadedAllDay() ? std::int16_t{-1} : std::int16_t{0},
                                   0, w, tf, Ag, Hg, S, C));
        // Both the conduction and the solar load of door glass count as door load; none goes to
        // the space's window or solar sums. Months not calculated add the zeros S and C were
        // initialised with.
        for (std::size_t c = 0; c < 288; ++c) {
            rec.DoorGlassClgTrans[c] = C[c];
            rec.DoorGlassSolar[c] = S[c];
            W.spaceClg[c].DoorClgSens =
                Sng(W.spaceClg[c].DoorClgSens + static_cast<double>(C[c]) + S[c]);
        }
        // CalcWallObj subtracts this area from the wall's gross, together with DoorArea.
        rec.DoorGlassArea = Ag;
        rec.DoorGlassSC = door->GlassShadeCoefficient();
        rec.DoorGlassUValue = door->GlassUValue();
        rec.DoorGlassHtgTrans = Hg;
        W.spaceHtg.DoorHtgSens = Sng(W.spaceHtg.DoorHtgSens + static_cast<double>(Hg));
        W.spaceUA = Sng(W.spaceUA + static_cast<double>(Ud) * Ao +
                        static_cast<double>(door->GlassUValue()) * Ag);
    });
}

}  // namespace m44::designload
