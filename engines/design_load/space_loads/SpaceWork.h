// Internal to the calculator: the space phase's working set and the error traps shared by the
// procedures of the design-day space loads.
#pragma once

#include <cmath>

#include "engines/design_load/CDesignLoad.h"
#include "engines/design_load/space_loads/ItemLibrary.h"
#include "engines/space_load/SLErrors.h"
#include "engines/space_load/Utility1.h"
#include "platform/items/SpaceData.h"
#include "platform/items/WeatherData.h"
#include "platform/items/airsystem/AirSystemData.h"

namespace m44::designload {

// Thrown after a procedure has reported its failure: its callers stop without a second event.
struct AlreadyReported {};

struct CDesignLoad::SpaceWork {
    items::SpaceData space;  // one object, reloaded for every space
    // The space being calculated.
    CoolingTable spaceClg{};
    PlenumTable spacePlenum{};
    HeatingLoadsRecord spaceHtg{};
    LoadDetailsRecord spaceDetails{};
    float spaceUA = 0.0f;  // Btu/h.F
    // The space's wall and roof rows (read by row number, all of them, for its results):
    // every row starts a space at zero. A row is written only through WallRow / RoofRow,
    // which note it, so that only the rows an earlier space wrote are cleared, not all
    // twelve records of 288-cell tables for every space.
    std::array<WallLoadsRecord, 8> walls{};
    std::array<RoofLoadsRecord, 4> roofs{};
    WallLoadsRecord& WallRow(int r) {
        wallsWritten |= 1u << (r - 1);
        return walls.at(static_cast<std::size_t>(r - 1));
    }
    RoofLoadsRecord& RoofRow(int r) {
        roofsWritten |= 1u << (r - 1);
        return roofs.at(static_cast<std::size_t>(r - 1));
    }
    void ClearRows() {
        ClearWritten(walls, wallsWritten);
        ClearWritten(roofs, roofsWritten);
    }
    unsigned wallsWritten = 0, roofsWritten = 0;  // a bit a row written since its clearing
    // The zone being summed.
    CoolingTable zoneClg{};
    PlenumTable zonePlenum{};
    HeatingLoadsRecord zoneHtg{};
    LoadDetailsRecord zoneDetails{};
    float zoneFloorArea = 0.0f;    // ft2, multiplier included
    double zoneWeightArea = 0.0;   // sum of multiplier x floor area x weight, lb
    double zoneWeightFloor = 0.0;  // sum of multiplier x floor area, ft2
    float zoneUA = 0.0f;           // Btu/h.F
    float zoneDiversity = 1.0f;    // fraction
    // The system.
    LoadDetailsRecord sysDetails{};
    float sysFloorArea = 0.0f;

  private:
    template <class Rows>
    static void ClearWritten(Rows& rows, unsigned& written) {
        for (std::size_t i = 0; written != 0; ++i, written >>= 1)
            if (written & 1u) rows[i] = {};
    }
};

// The procedure's own trap: the first failure of a run sets the flag and raises the one event;
// once the flag is set every later procedure of the run does nothing.
template <class F>
void CDesignLoad::Guard(const char* method, F&& body) {
    if (m_bError) return;
    try {
        body();
    } catch (const RuntimeError& e) {
        ErrObject err;
        err.Set(e);
        ProcError(err, method);
    } catch (const AlreadyReported&) {
    }
}

// The same trap for a function: its value, or R{} (0) when it failed or the run had failed.
template <class R, class F>
R CDesignLoad::GuardValue(const char* method, F&& body) {
    R result{};
    Guard(method, [&] { result = body(); });
    return result;
}

// Stops the calling procedure when a procedure it called has failed.
inline void StopIfFailed(bool errorFlag) {
    if (errorFlag) throw AlreadyReported{};
}

// The calculated months in ascending order.
template <class F>
void ForCalcMonths(const std::array<bool, 13>& calc, F&& f) {
    for (int m = 1; m <= 12; ++m)
        if (calc[static_cast<std::size_t>(m)]) f(m);
}

using spaceload::Div;
using spaceload::Sng;
using spaceload::SngGreaterOf;
using spaceload::SngLesserOf;

}  // namespace m44::designload
