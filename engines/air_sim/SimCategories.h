// The categories of system types that share one hourly calculation, and the questions about a
// system type or a terminal type that the engine's routines ask.
#pragma once

#include "engines/air_sim/AirSimTypes.h"

namespace m44::airsim {

// Each category has its own hourly calculation (air path).
enum class SimSystemCategory {
    None,                  // not a system type: nothing to simulate
    SingleDeck,            // 1, 2, 7, 8: one central fan and one supply deck
    OneFanDualDeck,        // 3, 4, 5, 9: one central fan, a cold and a hot (or bypass) deck
    TwoFanDualDuct,        // 10: a fan for each deck
    VVT,                   // 11: one deck switched between cooling, heating and ventilation
    ZoneUnits,             // 12 to 16: a packaged unit or fan coil in each zone
    TemperingVentilation,  // 6: tempered outdoor air to one floating zone
    ConvectivePanels,      // 17: panels in the zones, outdoor air from a common system
};

constexpr SimSystemCategory CategoryOf(SimSystem_Types t) {
    switch (t) {
        case SystemType::SingleZoneCAV:
        case SystemType::CAVTerminalReheat:
        case SystemType::FourPipeInduction:
        case SystemType::VAV:
            return SimSystemCategory::SingleDeck;
        case SystemType::TwoDeckMultizone:
        case SystemType::ThreeDeckMultizone:
        case SystemType::DualDuctCAV:
        case SystemType::OneFanDualDuctVAV:
            return SimSystemCategory::OneFanDualDeck;
        case SystemType::TwoFanDualDuctVAV:
            return SimSystemCategory::TwoFanDualDuct;
        case SystemType::VVT:
            return SimSystemCategory::VVT;
        case SystemType::PackagedDXFanCoil:
        case SystemType::SplitDXFanCoil:
        case SystemType::WaterSourceHeatPump:
        case SystemType::TwoPipeFanCoil:
        case SystemType::FourPipeFanCoil:
            return SimSystemCategory::ZoneUnits;
        case SystemType::TemperingVentilation:
            return SimSystemCategory::TemperingVentilation;
        case SystemType::ConvectiveCoolingHeating:
            return SimSystemCategory::ConvectivePanels;
    }
    return SimSystemCategory::None;
}

// Systems whose hot-deck supply temperature is reset as well as the cold deck's.
constexpr bool HasHotDeck(SimSystem_Types t) {
    const SimSystemCategory c = CategoryOf(t);
    return c == SimSystemCategory::OneFanDualDeck || c == SimSystemCategory::TwoFanDualDuct ||
           c == SimSystemCategory::VVT;
}

// Constant-volume systems with one fan for both decks: the hot deck's need also sets the
// fraction of the hour a cycled fan runs.
constexpr bool IsConstantVolumeDualDeck(SimSystem_Types t) { return IsCAVDualDeck(t); }

}  // namespace m44::airsim
