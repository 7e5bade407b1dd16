// Fuzz target: hourly weather years in the EPW text format, read into a simulation year.
#include "fuzz/FuzzSupport.h"
#include "platform/items/EpwWeather.h"
#include "platform/runtime/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const m44::items::EpwYear year =
            m44::items::ReadEpwText(m44::fuzz::AsText(data, size), "input.epw");
        // An accepted year holds only values a weather file may store.
        for (int k = 0; k < m44::items::kSimHours; ++k)
            if (!m44::items::SimWeatherValueAllowed(
                    0, year.hours.dryBulb[static_cast<std::size_t>(k)]) ||
                !m44::items::SimWeatherValueAllowed(
                    1, year.hours.humidityRatio[static_cast<std::size_t>(k)]))
                __builtin_trap();
    } catch (const m44::RuntimeError&) {
        // A refused file names its line and field; that is the documented answer.
    }
    return 0;
}
