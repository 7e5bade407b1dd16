// Lighting loads: the plenum share is a load at once, the space share passes the lighting
// transfer function chosen by lighting type, return-air path and fixture.
#include "engines/space_load/CSLLight.h"

#include "engines/space_load/CSLBuilding.h"
#include "engines/space_load/SLErrors.h"
#include "platform/items/SpaceKinds.h"

namespace m44::spaceload {

bool CSLLight::LightingTFs(float w1) {
    try {
        float v0 = m_fV0;
        const LightingUse use = KindFromStored<LightingUse>(m_nType);
        if (use == LightingUse::Overhead) {
            switch (KindFromStored<LightFixture>(m_nFixture)) {
                case LightFixture::RecessedUnvented:
                    v0 = 0.55f;
                    break;
                case LightFixture::RecessedVented:
                    v0 = m_bPlenumUsed ? 0.65f : 0.75f;
                    break;
                case LightFixture::FreeHanging:
                    v0 = m_bPlenumUsed ? 0.55f : 0.75f;
                    break;
                default:
                    break;  // an unknown fixture keeps the last choice
            }
        } else if (use == LightingUse::Task) {
            v0 = m_bPlenumUsed ? 0.55f : 0.75f;
        }
        m_fV0 = v0;
        m_fV1 = Sng(static_cast<double>(w1) + 1.0 - v0);
        return true;
    } catch (const RuntimeError& err) {
        RaiseOnError(OnError, err, "CSLLight", "LightingTFs()");
        return false;
    }
}

void CSLLight::CalculateSingleHour(const CSLBuilding& objBldg) {
    try {
        // The choice depends on these alone (an unknown fixture keeps the last choice, which is
        // then unchanged too), so an unchanged set needs no new choice.
        const float tfInputs[4] = {static_cast<float>(m_nType), static_cast<float>(m_nFixture),
                                   m_bPlenumUsed ? 1.0f : 0.0f, objBldg.W1()};
        if (!m_tfKey.Matches(tfInputs)) {
            m_tfKey.Clear();
            if (LightingTFs(objBldg.W1())) m_tfKey.Store(tfInputs);
        }
        const float gainInputs[4] = {m_fSchedule, m_fMaxWatts, static_cast<float>(m_nType),
                                     static_cast<float>(m_nToPlenum)};
        if (!m_gainKey.Matches(gainInputs)) {
            m_gainKey.Clear();
            const float watts = Sng(static_cast<double>(m_fSchedule) * m_fMaxWatts * 0.01);
            if (KindFromStored<LightingUse>(m_nType) == LightingUse::Overhead) {
                m_fSpaceGain = Sng(static_cast<double>(watts) * 3.412 * (1.0 - m_nToPlenum * 0.01));
                m_fPlenumGain = Sng(static_cast<double>(watts) * 3.412 * m_nToPlenum * 0.01);
            } else {
                m_fSpaceGain = Sng(static_cast<double>(watts) * 3.412);
                m_fPlenumGain = 0.0f;
            }
            m_fGainKW = Sng(static_cast<double>(watts) * 0.001);
            m_gainKey.Store(gainInputs);
        }
        const float spaceGain = m_fSpaceGain, plenumGain = m_fPlenumGain;
        const double w1 = objBldg.W1();
        m_fSpaceLoad = Sng(static_cast<double>(m_fV1) * m_fPrevHtGain +
                           static_cast<double>(m_fV0) * spaceGain - w1 * m_fPrevLoad);
        m_fPlenumLoad = plenumGain;
        m_fKW = m_fGainKW;
        m_fPrevHtGain = spaceGain;
        m_fPrevLoad = m_fSpaceLoad;
    } catch (const RuntimeError& err) {
        RaiseOnError(OnError, err, "CSLLight", "CalculateSingleHour()");
    }
}

}  // namespace m44::spaceload
