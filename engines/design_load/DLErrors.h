// Error texts and numbers of the design-load library and the trap every procedure uses.
#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/Error.h"
#include "platform/runtime/Event.h"

namespace m44::designload {

inline constexpr const char* kLibraryName = "QZT42ASD";

// The automation object-error base plus n, as the signed 32-bit number callers compare.
constexpr long ObjectError(int n) {
    return static_cast<long>(static_cast<std::int32_t>(0x80040000u + static_cast<unsigned>(n)));
}

// Errors the library raises itself (number offset, text).
enum DLErrorOffset : int {
    dleWeather = 101,
    dleSpace = 102,
    dleShade = 103,
    dleDoor = 104,
    dleWall = 105,
    dleWindow = 106,
    dleRoof = 107,
    dleSkylight = 108,
    dleThermostatSchedule = 109,
    dlePeopleSchedule = 110,
    dleOverheadSchedule = 111,
    dleTaskSchedule = 112,
    dleEquipmentSchedule = 113,
    dleMiscSensibleSchedule = 114,
    dleMiscLatentSchedule = 115,
    // Not in the classic table, which gave a scheduled-ventilation failure no text at all.
    dleVentSchedule = 116,
    dleNoZoneLoads = 118,
    dleNoAirflow = 120,
    // A coil's design value whose kind the system's sizing cannot take (an airflow where the
    // sizing reads a supply temperature); the run checks refuse such a system first.
    dleCoolingDesignValueKind = 121,
    dleHeatingDesignValueKind = 122,
    dleNoPrimaryAir = 123,
};

// The description of a library error ("Cannot load ..."); "" for an unknown offset.
const char* DLErrorText(int offset);

// Raises the library's own error `offset` with its text.
[[noreturn]] void RaiseDL(int offset);

// The event arguments of a trapped error raised by `className`'s `method`.
ErrorEventArgs MakeErrorArgs(const ErrObject& err, const char* className,
                             const std::string& method);

}  // namespace m44::designload
