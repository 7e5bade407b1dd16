// Windows, skylights and door glass: solar and conduction loads over the design day and the
// design heating loss.
#include <cmath>
#include <numbers>

#include "engines/design_load/space_loads/GlassGains.h"
#include "engines/design_load/space_loads/SpaceWork.h"
#include "engines/space_load/CSLExtShade.h"
#include "engines/space_load/ShadeGrid.h"

namespace m44::designload {

namespace {

// The shade geometry of the hourly engine filled from the shade item (inches).
spaceload::CSLExtShade ShadeOf(const items::ShadeData& s) {
    spaceload::CSLExtShade x;
    x.SetOvhgHeight(s.OverhangHeight());
    x.SetOvhgExt(s.OverhangProjection());
    x.SetOvhgLHExt(s.OverhangExtensionLeft());
    x.SetOvhgRHExt(s.OverhangExtensionRight());
    x.SetLHFinExt(s.LeftFinProjection());
    x.SetLHFinHeight(s.LeftFinHeight());
    x.SetLHFinSep(s.LeftFinSeparation());
    x.SetRHFinExt(s.RightFinProjection());
    x.SetRHFinHeight(s.RightFinHeight());
    x.SetRHFinSep(s.RightFinSeparation());
    x.SetRevealDepth(s.RevealDepth());
    return x;
}

// The surface-solar azimuth brought into (-pi, pi], as the hourly engine shades it: a north
// window then sees a north-east sun in front of it, not behind.
float Wrapped(double gamma) {
    // Example: a solar azimuth of -2.5 and a surface azimuth of pi differ by -5.64; one turn added
    // gives 0.64, a sun in front of the glass.
    constexpr double kPi = std::numbers::pi;
    while (gamma > kPi) gamma -= 2.0 * kPi;
    while (gamma <= -kPi) gamma += 2.0 * kPi;
    return static_cast<float>(gamma);
}

}  // namespace

// Returns the part of the pane the beam reaches, by the hourly engine's own shading routine. All
// angles are in radians. The caller owns the grid and passes the same one in for every hour.
float DesignSunlitFraction(const spaceload::CSLExtShade& shade, float height, float width,
                           float altitude, float solarAzimuth, float surfaceAzimuth,
                           spaceload::ShadeGridCache& grid) {
    const float gamma = Wrapped(static_cast<double>(solarAzimuth) - surfaceAzimuth);
    return spaceload::fnShade(shade, height, width, altitude, gamma, std::sin(altitude),
                              std::cos(altitude), grid);
}

// Builds the hourly transmitted (qt) and absorbed (qa) solar gains per unit area of reference
// glass, before any shading coefficient. The sunlit fraction F cuts the beam alone: at F = 0.25 a
// transmitted beam of 160 counts as 40, and at F = 0 the glass still has its diffuse gain.
void ReferenceGlassGains(const items::WeatherData& w, int m, std::int16_t e, const Hours24& F,
                         const spaceload::DSADiffuseIntegrals& g, Hours24& qt, Hours24& qa) {
    const float M = w.SolarMultiplier(m);
    for (int h = 0; h < 24; ++h) {
        const auto hh = static_cast<std::size_t>(h);
        const double dd = w.DesignDiffuseFlux(m, h + 1, e);
        qt[hh] = Sng((2.0 * dd * g.transmittance +
                      static_cast<double>(w.DesignBeamTransmitted(m, h + 1, e)) * F[hh]) *
                     M);
        qa[hh] = Sng((2.0 * dd * g.absorptance +
                      static_cast<double>(w.DesignBeamAbsorbed(m, h + 1, e)) * F[hh]) *
                     M);
    }
}

// Shared by windows, flat skylights and door glass. The external shade x is 0 for none, -1 for
// shaded all day, otherwise a shade item number; i is the internal shade. It writes only the
// calculated months of S and C, and nothing when n is 0 or less, so callers must pass in zeroed
// outputs. It returns false once the run has failed, with the event already raised.
bool CDesignLoad::CalcGlassObj(float height, float width, std::int16_t n, float U, float SC,
                               std::int16_t e, std::int16_t x, std::int16_t i,
                               const items::WeatherData& w, const RoomTransferCoefficients& tf,
                               float& area, float& heating, SingleTable& S, SingleTable& C) {
    Guard("CalcGlassObj()", [&] {
        if (n <= 0) return;
        spaceload::CSLExtShade shade;
        float psi = 0.0f;
        if (x != 0 && x != -1) {
            const items::ShadeData* item = m_library->Shade(x);
            if (item == nullptr) RaiseDL(dleShade);
            shade = ShadeOf(*item);
            psi = spaceload::fnExposureAngle(e) * spaceload::kDegToRad;
        }
        // Two 5 x 4 windows give 40 ft2. With U 0.55 that is a UA of 22, and 60 F between setpoint
        // and winter design gives a heating loss of 1320.
        area = Sng(static_cast<double>(Sng(static_cast<double>(height) * width)) * n);
        const float ua = Sng(static_cast<double>(U) * area);
        heating = SngGreaterOf(
            Sng((static_cast<double>(m_sngZoneHtgSetpt) - w.WinterDesignDB()) * ua), 0.0f);
        // Without an internal shade the transmitted sun enters the room by the radiant
        // coefficients; with one it follows the conduction coefficients. Only the transmitted part
        // depends on this choice.
        const float v0 = i == 0 ? tf.radiantV0 : tf.conductionV0;
        const float v1 = i == 0 ? tf.radiantV1 : tf.conductionV1;
        spaceload::ShadeGridCache grid;
        ForCalcMonths(m_CalcMonth, [&](int m) {
            Hours24 F, qt, qa, qc, Lt, La, Lc;
            for (int h = 0; h < 24; ++h) {
                const auto hh = static_cast<std::size_t>(h);
                // Fully sunlit unless a shade says otherwise. The shadow geometry is worked out
                // only while the sun is above the horizon.
                F[hh] = 1.0f;
                if (x == -1) {
                    F[hh] = 0.0f;
                } else if (x != 0) {
                    const float beta = w.DesignSolarAltitude(m, h + 1);
                    if (beta > 0.0f)
                        F[hh] = DesignSunlitFraction(shade, height, width, beta,
                                                     w.DesignSolarAzimuth(m, h + 1), psi, grid);
                }
                // Negative whenever it is cooler outside than the cooling setpoint: 65 F against
                // 75 F on a UA of 22 gives -220.
                qc[hh] =
                    Sng((static_cast<double>(w.DesignDryBulb(m, h + 1)) - m_sngZoneClgSetpt) * ua);
            }
            ReferenceGlassGains(w, m, e, F, m_glassDiffuse, qt, qa);
            // Three separate solutions, because the transmitted part may need other coefficients
            // and because solar and conduction loads are reported apart.
            TF(qt, v0, v1, tf.w1, Lt);
            TF(qa, tf.conductionV0, tf.conductionV1, tf.w1, La);
            TF(qc, tf.conductionV0, tf.conductionV1, tf.w1, Lc);
            for (int h = 0; h < 24; ++h) {
                const auto hh = static_cast<std::size_t>(h);
                // The reference gains are scaled to the real glass here. With Lt 100, La 20, area
                // 40 and SC 0.6, the transmitted part is 2400 and the absorbed part 20 x 40 x 0.6
                // x 0.267 = 128.16. Conduction gets no such scaling, as ua already holds its area.
                const float s = Sng(static_cast<double>(Lt[hh]) * area * SC);
                S[MH(m, h)] = Sng(s + static_cast<double>(La[hh]) * area * SC * 0.267);
                C[MH(m, h)] = Lc[hh];
            }
        });
    });
    // Guard swallows the failure, so the flag is the only sign of it left for the caller.
    return !m_bError;
}

// Calculates one of a wall row's two window slots: CalcGlassObj gives the loads, which are stored
// in slot j of the row and added to the space's sums. An empty slot returns at once and leaves its
// area at zero.
void CDesignLoad::CalcWindowObj(std::int16_t windowType, std::int16_t n, std::int16_t x,
                                std::int16_t e, const items::WeatherData& w,
                                const RoomTransferCoefficients& tf, int r, int j) {
    Guard("CalcWindowObj()", [&] {
        if (n <= 0) return;
        const items::WindowData* win = m_library->Window(windowType);
        if (win == nullptr) RaiseDL(dleWindow);
        // The internal shade counts only for a window with detailed input; otherwise 0 selects the
        // radiant coefficients.
        const std::int16_t i = win->DetailedInput() ? win->InternalShadeType() : std::int16_t{0};
        float area = 0.0f, heating = 0.0f;
        SingleTable S{}, C{};
        const float U = win->OverallUValue();
        const float SC = win->OverallShadeCoefficient();
        StopIfFailed(!CalcGlassObj(win->Height(), win->Width(), n, U, SC, e, x, i, w, tf, area,
                                   heating, S, C));
        SpaceWork& W = *m_work;
        WallLoadsRecord& rec = W.WallRow(r);
        // The slot's fields are assigned, not summed, since each slot is calculated once per row.
        // The area stored here is what CalcWallObj takes off the gross wall.
        if (j == 1) {
            rec.Window1ClgTrans = C;
            rec.Window1Solar = S;
            rec.Window1HtgTrans = heating;
            rec.Window1Area = area;
            rec.Window1SC = SC;
            rec.Window1UValue = U;
        } else {
            rec.Window2ClgTrans = C;
            rec.Window2Solar = S;
            rec.Window2HtgTrans = heating;
            rec.Window2Area = area;
            rec.Window2SC = SC;
            rec.Window2UValue = U;
        }
        W.spaceDetails.GlassArea = Sng(W.spaceDetails.GlassArea + static_cast<double>(area));
        // Conduction and sun go to separate space components, unlike door glass, where both are
        // door load. Uncalculated months add zeros.
        for (std::size_t c = 0; c < 288; ++c) {
            W.spaceClg[c].GlassClgSens =
                Sng(W.spaceClg[c].GlassClgSens + static_cast<double>(C[c]));
            W.spaceClg[c].SolarClgSens =
                Sng(W.spaceClg[c].SolarClgSens + static_cast<double>(S[c]));
        }
        W.spaceHtg.GlassHtgSens = Sng(W.spaceHtg.GlassHtgSens + static_cast<double>(heating));
        W.spaceUA = Sng(W.spaceUA + static_cast<double>(U) * area);
    });
}

// A skylight has two paths. A slope below 1 uses CalcGlassObj with the weather item's design
// fluxes for the exposure. A tilted one has its sun worked out for the slope here. Both leave
// area, heating loss and hourly loads for the common ending, and no external shade is applied in
// either.
void CDesignLoad::CalcSkylightObj(std::int16_t skyType, std::int16_t n, std::int16_t e,
                                  std::int16_t slope, const items::WeatherData& w,
                                  const RoomTransferCoefficients& tf, int r) {
    Guard("CalcSkylightObj()", [&] {
        if (n <= 0) return;
        const items::WindowData* win = m_library->Window(skyType);
        if (win == nullptr) RaiseDL(dleSkylight);
        SpaceWork& W = *m_work;
        RoofLoadsRecord& rec = W.RoofRow(r);
        const float U = win->OverallUValue();
        const float SC = win->OverallShadeCoefficient();
        float area = 0.0f, heating = 0.0f;
        if (slope < 1) {
            const std::int16_t i =
                win->DetailedInput() ? win->InternalShadeType() : std::int16_t{0};
            SingleTable S{}, C{};
            StopIfFailed(!CalcGlassObj(win->Height(), win->Width(), n, U, SC, e, 0, i, w, tf, area,
                                       heating, S, C));
            for (std::size_t c = 0; c < 288; ++c) {
                rec.SkySolar[c] = S[c];
                rec.SkyClgTrans[c] = C[c];
                W.spaceClg[c].SolarClgSens =
                    Sng(W.spaceClg[c].SolarClgSens + static_cast<double>(S[c]));
                W.spaceClg[c].SkyClgSens =
                    Sng(W.spaceClg[c].SkyClgSens + static_cast<double>(C[c]));
            }
        } else {
            area = Sng(static_cast<double>(Sng(static_cast<double>(win->Height()) * win->Width())) *
                       n);
            const float ua = Sng(static_cast<double>(U) * area);
            ForCalcMonths(m_CalcMonth, [&](int m) {
                Hours24 cosines{}, Ib{}, Id{}, T{}, A{}, qt, qa, qc, Lt, La, Lc;
                // The tilted surface's incidence cosines and beam and diffuse fluxes come first,
                // because the glass's transmittance T and absorptance A depend on each hour's
                // angle of incidence.
                CalcSolarHtGains(e, static_cast<float>(slope), m, w, cosines, Ib, Id);
                DSAGlassProps(cosines, T, A);
                for (std::size_t h = 0; h < 24; ++h) {
                    // The beam uses the hour's own glass properties, the diffuse the fixed
                    // integrals in m_glassDiffuse. The results are per unit area; qc already holds
                    // the area through ua.
                    qt[h] = Sng(2.0 * Id[h] * m_glassDiffuse.transmittance +
                                static_cast<double>(T[h]) * Ib[h]);
                    qa[h] = Sng(2.0 * Id[h] * m_glassDiffuse.absorptance +
                                static_cast<double>(A[h]) * Ib[h]);
                    qc[h] = Sng((static_cast<double>(w.DesignDryBulb(m, static_cast<int>(h) + 1)) -
                                 m_sngZoneClgSetpt) *
                                ua);
                }
                TF(qt, tf.radiantV0, tf.radiantV1, tf.w1, Lt);
                TF(qa, tf.conductionV0, tf.conductionV1, tf.w1, La);
                TF(qc, tf.conductionV0, tf.conductionV1, tf.w1, Lc);
                for (int h = 0; h < 24; ++h) {
                    const auto hh = static_cast<std::size_t>(h);
                    // The same scaling as in CalcGlassObj: area and SC on both solar parts, with
                    // 0.267 of the absorbed one. The sum goes into the solar load, conduction into
                    // SkyClgSens.
                    const float s0 = Sng(static_cast<double>(area) * Lt[hh] * SC);
                    const float s = Sng(static_cast<double>(area) * La[hh] * SC * 0.267 + s0);
                    CoolingLoadsRecord& c = W.spaceClg[MH(m, h)];
                    rec.SkySolar[MH(m, h)] = s;
                    c.SolarClgSens = Sng(c.SolarClgSens + static_cast<double>(s));
                    rec.SkyClgTrans[MH(m, h)] = Lc[hh];
                    c.SkyClgSens = Sng(c.SkyClgSens + static_cast<double>(Lc[hh]));
                }
            });
            // The flat path gets this from CalcGlassObj. It is floored at zero in the same way.
            heating = SngGreaterOf(
                Sng((static_cast<double>(m_sngZoneHtgSetpt) - w.WinterDesignDB()) * ua), 0.0f);
        }
        W.spaceUA = Sng(W.spaceUA + static_cast<double>(U) * area);
        rec.SkyArea = area;
        rec.SkyUValue = U;
        rec.SkySC = SC;
        rec.SkyHtgTrans = heating;
        W.spaceDetails.SkylightArea = Sng(W.spaceDetails.SkylightArea + static_cast<double>(area));
        W.spaceHtg.SkyHtgSens = Sng(W.spaceHtg.SkyHtgSens + static_cast<double>(heating));
    });
}

}  // namespace m44::designload
