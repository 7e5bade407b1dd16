// Names and small helpers shared by the annual simulation's source files.
#pragma once

#include <string>

#include "platform/runtime/Error.h"

namespace m44::annualsim {

inline const char* const kLibrary = "QZT42ASA";
inline const char* const kClass = "CAirSysAnnual";

// The messages of the run carry the error number 0.
[[noreturn]] inline void RaiseZero(const std::string& message) {
    throw RuntimeError(0, message, kClass);
}

// The hourly weather file that the program names beside the simulation weather file.
std::string HourlyWeatherFileBeside(const std::string& simFile);

// Loads in MBH as the output series and the models take them: the Btu/h value times the
// single-precision 0.001.
inline float MBH(double btuh) { return static_cast<float>(btuh * 0.001f); }

// The share of the hour a cycled fan ran, as a divisor that turns the hour's load of a unit on
// its air into the load while it runs: 1 for a fan that ran the hour (or moved no air).
inline double RunShareOf(float share) { return share > 0.0f && share < 1.0f ? share : 1.0; }

// The humidifier's water flow, gallons per minute, in pounds per hour: 62.3 lb/ft3, 60 minutes
// and 7.48 gallons per ft3 worked in double precision, the result rounded once to Single.
inline float WaterLbPerHour(float gpm) {
    return static_cast<float>(static_cast<double>(gpm) * 62.3 * 60.0 / 7.48);
}

}  // namespace m44::annualsim
