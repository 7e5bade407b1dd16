// Floor loads: above an unconditioned space through the transfer function; slabs on and below
// grade as a steady two-dimensional heat flow to the soil (ln-law of the soil path).
#include "engines/space_load/CSLFloor.h"

#include "engines/space_load/CSLBuilding.h"
#include "engines/space_load/CSLWeather.h"
#include "engines/space_load/UnconditionedSpace.h"

namespace m44::spaceload {

namespace {

constexpr double kPi = 3.141593f;          // held as a Single
constexpr double kInsideFilm = 1.0 / 6.0;  // h.ft2.F/Btu
constexpr double kSlabEdgeSoil = 1.64;     // h.ft2.F/Btu of the slab edge path

}  // namespace

void CSLFloor::SlabOnGradeLoad(float fTSpace, float db) {
    if (m_fSoilK <= 0.0f || m_fPerimeter <= 0.0f || m_fArea <= 0.0f || m_fFloorU <= 0.0f) {
        m_fSensLoad = 0.0f;
        return;
    }
    const float key[5] = {m_fArea, m_fPerimeter, m_fSoilK, m_fEdgeInsulR, m_fFloorU};
    if (!m_slabKey.Matches(key)) {
        m_slabKey.Clear();
        const float a = Sng(static_cast<double>(m_fArea) / m_fPerimeter);
        const float s = Sng(kPi / m_fSoilK);
        const float r = Sng(kInsideFilm + kSlabEdgeSoil + m_fEdgeInsulR + 1.0 / m_fFloorU);
        m_slab.s = s;
        m_slab.ln = Ln(static_cast<double>(s) * a + r) - Ln(r);
        m_slabKey.Store(key);
    }
    m_fSensLoad = Sng((static_cast<double>(db) - fTSpace) * m_fPerimeter / m_slab.s * m_slab.ln);
}

void CSLFloor::BelowGradeLoad(float fTSpace, float db) {
    // The wall's soil path is worked out again only when its inputs change; the floor's part
    // follows the wall's each hour, as the errors of the two parts come in that order.
    const float key[7] = {m_fInsulDepth, m_fWallDepth, m_fPerimeter, m_fArea,
                          m_fSoilK,      m_fWallU,     m_fWallInsulR};
    BelowGradeWall& c = m_below;
    if (!m_belowKey.Matches(key)) {
        m_belowKey.Clear();
        c.dI = SngLesserOf(m_fInsulDepth, m_fWallDepth);
        if (m_fPerimeter <= 0.0f || m_fArea <= 0.0f) {
            m_fSensLoad = 0.0f;
            return;
        }
        c.a = Sng(static_cast<double>(m_fArea) / m_fPerimeter);
        c.s = Sng(Div(kPi, m_fSoilK));
        c.rw = Sng(Div(1.0, m_fWallU));
        c.b1 = Sng(Ln(static_cast<double>(c.s) * c.dI / 2.0 + kInsideFilm + m_fWallInsulR + c.rw) -
                   Ln(kInsideFilm + m_fWallInsulR + c.rw));
        c.b2 = Sng(Ln(static_cast<double>(c.s) * m_fWallDepth / 2.0 + kInsideFilm + c.rw) -
                   Ln(static_cast<double>(c.s) * c.dI / 2.0 + kInsideFilm + c.rw));
        m_belowKey.Store(key);
    }
    const float a = c.a, s = c.s;
    const double dT = static_cast<double>(db) - fTSpace;
    const float wallFlow = Sng((static_cast<double>(c.b1) + c.b2) * 2.0 * dT * m_fPerimeter / s);
    const float rf = Sng(Div(1.0, m_fFloorU) + kInsideFilm);
    const float floorFlow = Sng((Ln((m_fWallDepth / 2.0 + a) * s + rf) -
                                 Ln(static_cast<double>(s) * m_fWallDepth / 2.0 + rf)) *
                                dT * m_fPerimeter / s);
    m_fSensLoad = Sng(static_cast<double>(floorFlow) + wallFlow);
}

void CSLFloor::CalculateSingleHour(float fTSpace, const CSLWeather& objWth,
                                   const CSLBuilding& objBldg) {
    try {
        switch (m_eType) {
            case FloorTypes::AboveConditioned:
                m_fSensLoad = 0.0f;
                break;
            case FloorTypes::AboveUnconditioned: {
                if (!(m_fMaxAmb > m_fMinAmb)) {
                    m_fSensLoad = 0.0f;
                    break;
                }
                const float tu =
                    m_line.Temp(objWth.DB(), m_fMinTemp, m_fMaxTemp, m_fMinAmb, m_fMaxAmb);
                const float q = Sng(static_cast<double>(m_fFloorU) * m_fArea *
                                    (static_cast<double>(tu) - fTSpace));
                const float load = Sng(static_cast<double>(objBldg.Conductionv1()) * m_fPrevHtGain +
                                       static_cast<double>(objBldg.Conductionv0()) * q -
                                       static_cast<double>(objBldg.W1()) * m_fPrevLoad);
                m_fSensLoad = load;
                m_fPrevHtGain = q;
                m_fPrevLoad = load;
                break;
            }
            case FloorTypes::SlabOnGrade:
                SlabOnGradeLoad(fTSpace, objWth.DB());
                break;
            case FloorTypes::SlabBelowGrade:
                BelowGradeLoad(fTSpace, objWth.DB());
                break;
            default:
                break;  // an unknown type keeps its last load
        }
    } catch (const RuntimeError& err) {
        RaiseOnError(OnError, err, "CSLFloor", "CalculateSingleHour()");
    }
}

}  // namespace m44::spaceload
