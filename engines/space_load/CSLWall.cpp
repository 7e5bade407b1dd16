// Wall loads: contained doors and windows, then the opaque part by its conduction transfer
// function, split between the space and the return plenum.
#include "engines/space_load/CSLWall.h"

#include "engines/space_load/CSLBuilding.h"
#include "engines/space_load/CSLDoor.h"
#include "engines/space_load/CSLWeather.h"
#include "engines/space_load/CSLWindow.h"
#include "engines/space_load/SLErrors.h"
#include "engines/space_load/Utility1.h"

namespace m44::spaceload {

CSLWall::CSLWall() = default;
CSLWall::~CSLWall() = default;

void CSLWall::ForwardError(const ErrorEventArgs& e) {
    if (!m_bCalculating) return;
    OnError(e);
    m_bError = true;
}

void CSLWall::CalculateSingleHour(float fTSpace, const CSLWeather& objWth,
                                  const CSLBuilding& objBldg) {
    // A fault of an earlier hour does not stop this one.
    m_bError = false;
    try {
        m_fWallLoad = 0.0f;
        m_fPlenumLoad = 0.0f;
        if (m_fGrossArea <= 0.0f) return;

        float doorArea = 0.0f, windowArea = 0.0f;
        m_bCalculating = true;
        for (CSLDoor& door : m_objDoorCol) {
            door.CalculateSingleHour(fTSpace, objWth, objBldg);
            if (m_bError) {
                m_bCalculating = false;
                return;
            }
            m_fWallLoad = m_fWallLoad + door.TotalLoad();
            doorArea = Sng(doorArea + static_cast<double>(door.GrossArea()) * door.Quantity());
        }
        for (CSLWindow& window : m_objWindowCol) {
            window.CalculateSingleHour(fTSpace, objWth, objBldg);
            if (m_bError) {
                m_bCalculating = false;
                return;
            }
            m_fWallLoad = m_fWallLoad + window.TotalLoad();
            windowArea = Sng(windowArea + static_cast<double>(window.Height()) * window.Width() *
                                              window.Quantity());
        }
        m_bCalculating = false;
        CheckSums(m_fWallLoad);  // the openings' loads summed beyond the Single range

        const float net =
            SngGreaterOf(Sng(static_cast<double>(m_fGrossArea) - doorArea - windowArea), 0.0f);
        if (!(net > 0.0f)) return;
        // The plenum share is a share of the gross wall, taken out of its opaque part.
        const float plenumArea =
            SngLesserOf(Sng(m_nToPlenum * static_cast<double>(m_fGrossArea) * 0.01), net);
        const float spaceArea = SngGreaterOf(Sng(static_cast<double>(net) - plenumArea), 0.0f);

        const float rso[1] = {m_objMatl.OutsideSurfaceResistance()};
        if (!m_rsoKey.Matches(rso)) [[unlikely]] {
            m_dHo = Div(1.0, rso[0]);
            m_rsoKey.Store(rso);
        }
        const double ho = m_dHo;
        const float te =
            Sng(Div(static_cast<double>(m_objMatl.Absorptivity()) * objWth.Itot(m_nExposure), ho) +
                objWth.DB());
        const ConductionHour hour = ConductionTransfer(m_objMatl, m_hist, te, fTSpace, objBldg);
        m_fWallLoad = Sng(m_fWallLoad + static_cast<double>(hour.load) * spaceArea);
        m_fPlenumLoad = Sng(static_cast<double>(hour.load) * plenumArea);
        ShiftHistory(m_hist, hour, te);
    } catch (const RuntimeError& err) {
        m_bCalculating = false;
        m_bError = true;
        RaiseOnError(OnError, err, "CSLWall", "CalculateSingleHour()");
    }
}

}  // namespace m44::spaceload
