// The sun on tilted roofs and skylights over a design day, and the reference glass's beam
// properties at each hour's incidence.
#include <cmath>

#include "engines/design_load/space_loads/SpaceWork.h"
#include "engines/space_load/DSAGlass.h"
#include "platform/weather/CWeatherEngine.h"

namespace m44::designload {

namespace {
// A weather-engine operation that failed gives its error number to the caller.
void Check(long code) {
    if (code != 0) Raise(code);
}
}  // namespace

void CDesignLoad::CalcSolarHtGains(std::int16_t e, float tilt, int month,
                                   const items::WeatherData& w, Hours24& C, Hours24& B,
                                   Hours24& D) {
    Guard("CalcSolarHtGains()", [&] {
        m_objClimora = std::make_unique<CWeatherEngine>();
        CWeatherEngine& engine = *m_objClimora;
        const float psi = spaceload::fnExposureAngle(e) * spaceload::kDegToRad;
        const float sigma = tilt * spaceload::kDegToRad;
        const float sinS = static_cast<float>(std::sin(sigma));
        const float cosS = static_cast<float>(std::cos(sigma));
        const float M = w.SolarMultiplier(month);
        const float rho = w.GroundReflectance();
        float fg = 0.0f;
        Check(engine.GroundViewFactor(cosS, fg));
        for (int h = 0; h < 24; ++h) {
            const auto hh = static_cast<std::size_t>(h);
            const float beta = w.DesignSolarAltitude(month, h + 1);
            float sinB = 0.0f;
            if (beta > 0.0f) {
                const float cosB = static_cast<float>(std::cos(beta));
                sinB = static_cast<float>(std::sin(beta));
                const float gamma = w.DesignSolarAzimuth(month, h + 1) - psi;
                float c = 0.0f;
                Check(engine.CosIncidence(cosB, sinB, cosS, sinS,
                                          static_cast<float>(std::cos(gamma)), c));
                C[hh] = c;
                B[hh] = SngGreaterOf(
                    Sng(static_cast<double>(M) * w.DesignDirectNormal(month, h + 1) * c), 0.0f);
            } else {
                C[hh] = 0.0f;
                B[hh] = 0.0f;
            }
            const float dh = w.DesignDiffuseFlux(month, h + 1, 17);
            float ratio = 0.0f;
            Check(engine.SkyDiffuseRatio(C[hh], sigma, ratio));
            const float ds = Sng(static_cast<double>(M) * dh * ratio);
            const float dg =
                Sng((static_cast<double>(w.DesignDirectNormal(month, h + 1)) * sinB + dh) * M *
                    rho * fg);
            D[hh] = Sng(static_cast<double>(ds) + dg);
        }
        m_objClimora.reset();
    });
    StopIfFailed(m_bError);
}

void CDesignLoad::DSAGlassProps(const Hours24& C, Hours24& T, Hours24& A) {
    Guard("DSAGlassProps()", [&] {
        for (std::size_t h = 0; h < 24; ++h) {
            T[h] = 0.0f;
            A[h] = 0.0f;
            if (!(C[h] > 0.0f)) continue;
            for (int j = 0; j <= 5; ++j) {
                const double p = std::pow(static_cast<double>(C[h]), j);
                T[h] = Sng(T[h] + static_cast<double>(spaceload::kDSATransCoeff[j]) * p);
                A[h] = Sng(A[h] + static_cast<double>(spaceload::kDSAAbsCoeff[j]) * p);
            }
        }
    });
    StopIfFailed(m_bError);
}

}  // namespace m44::designload
