// Roof loads: skylights, then the opaque roof by its conduction transfer function with the
// sky's long-wave loss in the sol-air temperature.
#include "engines/space_load/CSLRoof.h"

#include <cmath>

#include "engines/space_load/CSLBuilding.h"
#include "engines/space_load/CSLWeather.h"
#include "engines/space_load/CSLWindow.h"
#include "engines/space_load/SLErrors.h"
#include "engines/space_load/Utility1.h"

namespace m44::spaceload {

namespace {

// Long-wave loss of a horizontal surface to the sky, Btu/h.ft2 (epsilon x delta R).
constexpr double kSkyLongWave = 20.0;

void Check(long failureCode) {
    if (failureCode != 0) [[unlikely]]
        Raise(failureCode);
}

}  // namespace

CSLRoof::CSLRoof() = default;
CSLRoof::~CSLRoof() = default;

void CSLRoof::ForwardError(const ErrorEventArgs& e) {
    if (!m_bCalculating) return;
    OnError(e);
    m_bError = true;
}

float CSLRoof::TiltedIrradiance(const CSLWeather& objWth, float cosTilt, float sinTilt) {
    const float alt = objWth.AltAngle();
    if (!(alt > 0.0f)) return 0.0f;
    const float surfaceAzi = Sng(static_cast<double>(fnExposureAngle(m_nExposure)) * kDegToRad);
    const float cosGamma = std::cos(objWth.AziAngle() - surfaceAzi);
    const float cosAlt = std::cos(alt), sinAlt = std::sin(alt);
    float cosInc = 0.0f, sky = 0.0f, ground = 0.0f, beam = 0.0f, diffuse = 0.0f, total = 0.0f;
    Check(m_objWE.CosIncidence(cosAlt, sinAlt, cosTilt, sinTilt, cosGamma, cosInc));
    Check(m_objWE.SkyViewFactor(cosTilt, sky));
    Check(m_objWE.GroundViewFactor(cosTilt, ground));
    Check(m_objWE.TiltedIrradiance(sinAlt, cosTilt, cosInc, objWth.Idn(), objWth.IDiff(17),
                                   objWth.GrdReflect(), sky, ground, beam, diffuse, total));
    return total;
}

void CSLRoof::CalculateSingleHour(float fTSpace, const CSLWeather& objWth,
                                  const CSLBuilding& objBldg) {
    m_bError = false;
    try {
        m_fRoofLoad = 0.0f;
        m_fPlenumLoad = 0.0f;
        if (m_fGrossArea <= 0.0f) return;

        float skyArea = 0.0f;
        m_bCalculating = true;
        for (CSLWindow& skylight : m_objWindowCol) {
            skylight.CalculateSingleHour(fTSpace, objWth, objBldg);
            if (m_bError) {
                m_bCalculating = false;
                return;
            }
            m_fRoofLoad = m_fRoofLoad + skylight.TotalLoad();
            skyArea = Sng(skyArea + static_cast<double>(skylight.Height()) * skylight.Width() *
                                        skylight.Quantity());
        }
        m_bCalculating = false;
        CheckSums(m_fRoofLoad);  // the openings' loads summed beyond the Single range

        const float net = SngGreaterOf(Sng(static_cast<double>(m_fGrossArea) - skyArea), 0.0f);
        if (!(net > 0.0f)) return;

        const float slope[1] = {m_fSlope};
        if (!m_slopeKey.Matches(slope)) [[unlikely]] {
            const float tilt = Sng(static_cast<double>(m_fSlope) * kDegToRad);
            m_fCosTilt = std::cos(tilt);
            m_fSinTilt = std::sin(tilt);
            m_slopeKey.Store(slope);
        }
        const float cosTilt = m_fCosTilt;
        const float irradiance = m_fSlope >= 1.0f ? TiltedIrradiance(objWth, cosTilt, m_fSinTilt)
                                                  : objWth.Itot(m_nExposure);

        const float rso[1] = {m_objMatl.OutsideSurfaceResistance()};
        if (!m_rsoKey.Matches(rso)) [[unlikely]] {
            m_dHo = Div(1.0, rso[0]);
            m_rsoKey.Store(rso);
        }
        const double ho = m_dHo;
        const double solar = Div(static_cast<double>(m_objMatl.Absorptivity()) * irradiance, ho);
        // The sky's long-wave term hangs on the slope and the film alone.
        const float skyInputs[2] = {m_fSlope, rso[0]};
        if (!m_skyKey.Matches(skyInputs)) [[unlikely]] {
            m_dSkyLoss = Div(kSkyLongWave * cosTilt, ho);
            m_skyKey.Store(skyInputs);
        }
        const float te = Sng(solar + objWth.DB() - m_dSkyLoss);
        const ConductionHour hour = ConductionTransfer(m_objMatl, m_hist, te, fTSpace, objBldg);
        // The plenum share of a roof is a share of its net opaque load.
        const double toPlenum = m_nToPlenum * 0.01;
        m_fRoofLoad = Sng(m_fRoofLoad + (1.0 - toPlenum) * hour.load * net);
        m_fPlenumLoad = Sng(m_fPlenumLoad + static_cast<double>(hour.load) * net * toPlenum);
        ShiftHistory(m_hist, hour, te);
    } catch (const RuntimeError& err) {
        m_bCalculating = false;
        m_bError = true;
        RaiseOnError(OnError, err, "CSLRoof", "CalculateSingleHour()");
    }
}

}  // namespace m44::spaceload
