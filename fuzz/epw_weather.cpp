// Fuzz target: hourly weather years in the EPW text format, read into a simulation year, and
// the header's LOCATION and DESIGN CONDITIONS records read into a city row.
#include "fuzz/FuzzSupport.h"
#include "platform/items/EpwDesignTable.h"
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
    try {
        const m44::items::EpwCityRow row =
            m44::items::ReadEpwDesignCity(m44::fuzz::AsText(data, size), "input.epw");
        // An accepted header fills every column up to the source.
        if (row.cells.size() != 12) __builtin_trap();
        for (const std::string& cell : row.cells)
            if (cell.empty()) __builtin_trap();
        m44::items::EpwCityCsvLine(row, 2, "input.epw");
    } catch (const m44::RuntimeError&) {
        // As above: a header that cannot give a row is refused with its field named.
    }
    return 0;
}
