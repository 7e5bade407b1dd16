// Roofs with their skylights: sol-air conduction through the roof's transfer function over
// the design day, the plenum share and the design heating loss.
#include <cmath>
#include <vector>

#include "engines/design_load/space_loads/DesignDayTF.h"
#include "engines/design_load/space_loads/SpaceWork.h"

namespace m44::designload {

void CDesignLoad::CalcRoofObj(const items::SpaceData& space, std::int16_t plenumPct,
                              const items::WeatherData& w, const RoomTransferCoefficients& tf) {
    Guard("CalcRoofObj()", [&] {
        SpaceWork& W = *m_work;
        std::vector<float> b, d;
        for (const auto& used : space.UsedRoofs()) {
            const int r = used.number;
            const items::SpaceRoofExposure& row = *used.row;
            if (!(row.GrossArea() > 0.0f)) continue;
            RoofLoadsRecord& rec = W.RoofRow(r);
            const std::int16_t e = row.Exposure();
            rec.Exposure = e;
            rec.ExposureAngle = spaceload::fnExposureAngle(e);
            CalcSkylightObj(row.SkylightType(), row.SkylightQuantity(), e, row.Slope(), w, tf, r);
            StopIfFailed(m_bError);
            const float A =
                SngGreaterOf(Sng(static_cast<double>(row.GrossArea()) - rec.SkyArea), 0.0f);
            rec.RoofArea = A;
            W.spaceDetails.RoofArea = Sng(W.spaceDetails.RoofArea + static_cast<double>(A));
            if (!(A > 0.0f)) continue;
            const items::RoofData* roof = m_library->Roof(row.RoofType());
            if (roof == nullptr) RaiseDL(dleRoof);
            const float U = roof->OverallUValue();
            rec.RoofUValue = U;
            const float H = SngGreaterOf(
                Sng((static_cast<double>(m_sngZoneHtgSetpt) - w.WinterDesignDB()) * U * A), 0.0f);
            W.spaceHtg.RoofHtgSens = Sng(W.spaceHtg.RoofHtgSens + static_cast<double>(H));
            rec.RoofHtgTrans = H;
            const int lb = roof->CoeffLBound(), ub = roof->CoeffUBound();
            if (lb != 1 || ub < lb) Raise(errSubscript);
            b.resize(static_cast<std::size_t>(ub));
            d.resize(static_cast<std::size_t>(ub));
            for (int k = lb; k <= ub; ++k) {
                b[static_cast<std::size_t>(k - 1)] = roof->BTrans(k);
                d[static_cast<std::size_t>(k - 1)] = roof->DTrans(k);
            }
            const double ho = Div(1.0, roof->OutsideSurfaceResistance());
            const std::int16_t s = row.Slope();
            const float cosTilt =
                static_cast<float>(std::cos(static_cast<float>(s) * spaceload::kDegToRad));
            const float alpha = roof->Absorptivity();
            const double share = plenumPct * 0.01;
            ForCalcMonths(m_CalcMonth, [&](int m) {
                Hours24 Te, q, Q;
                if (s < 1) {
                    const double M = w.SolarMultiplier(m);
                    for (int h = 0; h < 24; ++h)
                        Te[static_cast<std::size_t>(h)] =
                            Sng(M * w.DesignSolarFlux(m, h + 1, e) * alpha / ho +
                                w.DesignDryBulb(m, h + 1) - 20.0 / ho);
                } else {
                    Hours24 cosines{}, Ib{}, Id{};
                    CalcSolarHtGains(e, static_cast<float>(s), m, w, cosines, Ib, Id);
                    for (int h = 0; h < 24; ++h) {
                        const auto hh = static_cast<std::size_t>(h);
                        Te[hh] = Sng((static_cast<double>(Id[hh]) + Ib[hh]) * alpha / ho +
                                     w.DesignDryBulb(m, h + 1) - 20.0 * cosTilt / ho);
                    }
                }
                Guard("ConductionTFCalc()",
                      [&] { ConductionTFCalc(b, d, roof->CTrans(), q, Te, m_sngZoneClgSetpt); });
                StopIfFailed(m_bError);
                TF(q, tf.conductionV0, tf.conductionV1, tf.w1, Q);
                for (int h = 0; h < 24; ++h) {
                    const double qh = Q[static_cast<std::size_t>(h)];
                    const float v = Sng((1.0 - share) * A * qh);
                    rec.RoofClgTrans[MH(m, h)] = v;
                    CoolingLoadsRecord& c = W.spaceClg[MH(m, h)];
                    c.RoofClgSens = Sng(c.RoofClgSens + static_cast<double>(v));
                    PlenumLoadsRecord& p = W.spacePlenum[MH(m, h)];
                    p.RoofPlenumLoad = Sng(p.RoofPlenumLoad + A * qh * share);
                }
            });
            W.spaceUA = Sng(W.spaceUA + static_cast<double>(U) * A);
        }
    });
}

}  // namespace m44::designload
