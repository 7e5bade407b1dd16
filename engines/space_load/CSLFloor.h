// A floor above a conditioned or unconditioned space, on grade or below grade.
#pragma once

#include <cstdint>

#include "engines/space_load/InputKey.h"
#include "engines/space_load/UnconditionedSpace.h"
#include "platform/items/SpaceKinds.h"
#include "platform/runtime/Event.h"

namespace m44::spaceload {

class CSLWeather;
class CSLBuilding;

class CSLFloor {
  public:
    using FloorTypes = ::m44::FloorType;
    ErrorSignal OnError;

    void CalculateSingleHour(float fTSpace, const CSLWeather& objWth, const CSLBuilding& objBldg);
    float Area() const { return m_fArea; }  // ft2
    void SetArea(float v) { m_fArea = v; }
    float FloorUvalue() const { return m_fFloorU; }  // Btu/h.ft2.F
    void SetFloorUvalue(float v) { m_fFloorU = v; }
    float MaxTemp() const { return m_fMaxTemp; }
    void SetMaxTemp(float v) { m_fMaxTemp = v; }
    float MinTemp() const { return m_fMinTemp; }
    void SetMinTemp(float v) { m_fMinTemp = v; }
    float MaxAmb() const { return m_fMaxAmb; }
    void SetMaxAmb(float v) { m_fMaxAmb = v; }
    float MinAmb() const { return m_fMinAmb; }
    void SetMinAmb(float v) { m_fMinAmb = v; }
    float SensLoad() const { return m_fSensLoad; }      // Btu/h
    float PrevHtGain() const { return m_fPrevHtGain; }  // Btu/h
    float PrevLoad() const { return m_fPrevLoad; }      // Btu/h
    FloorTypes FloorType() const { return m_eType; }
    void SetFloorType(FloorTypes v) { m_eType = v; }
    float Perimeter() const { return m_fPerimeter; }  // exposed, ft
    void SetPerimeter(float v) { m_fPerimeter = v; }
    float WallUvalue() const { return m_fWallU; }  // below-grade wall, Btu/h.ft2.F
    void SetWallUvalue(float v) { m_fWallU = v; }
    float WallInsulRvalue() const { return m_fWallInsulR; }  // h.ft2.F/Btu
    void SetWallInsulRvalue(float v) { m_fWallInsulR = v; }
    float EdgeInsulRvalue() const { return m_fEdgeInsulR; }  // h.ft2.F/Btu
    void SetEdgeInsulRvalue(float v) { m_fEdgeInsulR = v; }
    float SoilConductivity() const { return m_fSoilK; }  // Btu/h.ft.F
    void SetSoilConductivity(float v) { m_fSoilK = v; }
    float InsulDepth() const { return m_fInsulDepth; }  // ft
    void SetInsulDepth(float v) { m_fInsulDepth = v; }
    float WallDepth() const { return m_fWallDepth; }  // ft
    void SetWallDepth(float v) { m_fWallDepth = v; }

  private:
    void SlabOnGradeLoad(float fTSpace, float db);
    void BelowGradeLoad(float fTSpace, float db);

    float m_fArea = 0.0f;
    float m_fFloorU = 0.0f;
    float m_fMaxTemp = 0.0f;
    float m_fMinTemp = 0.0f;
    float m_fMaxAmb = 0.0f;
    float m_fMinAmb = 0.0f;
    float m_fSensLoad = 0.0f;
    float m_fPrevHtGain = 0.0f;
    float m_fPrevLoad = 0.0f;
    FloorTypes m_eType = static_cast<FloorTypes>(0);
    float m_fPerimeter = 0.0f;
    float m_fWallU = 0.0f;
    float m_fWallInsulR = 0.0f;
    float m_fEdgeInsulR = 0.0f;
    float m_fSoilK = 0.0f;
    float m_fInsulDepth = 0.0f;
    float m_fWallDepth = 0.0f;

    // Soil-path constants of the slab, which hang on its geometry and insulation alone.
    struct SlabOnGradeSoil {
        float s = 0.0f;   // ft.F.h/Btu per ft of perimeter path
        double ln = 0.0;  // ln(s a + r) - ln(r)
    };
    SlabOnGradeSoil m_slab;
    InputKey<5> m_slabKey;
    struct BelowGradeWall {
        float dI = 0.0f, a = 0.0f, s = 0.0f, rw = 0.0f, b1 = 0.0f, b2 = 0.0f;
    };
    BelowGradeWall m_below;
    InputKey<7> m_belowKey;
    UnconditionedLine m_line;
};

}  // namespace m44::spaceload
