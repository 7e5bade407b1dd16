// Fuzz target: the city design-weather table (cities.csv) read and checked into the rows the
// city database is built from.
#include <cmath>
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "platform/items/CityDatabase.h"
#include "platform/runtime/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader takes the data folder and reads its cities.csv.
    static const std::filesystem::path folder = [] {
        const std::filesystem::path f = m44::fuzz::Scratch() / "data";
        std::filesystem::create_directories(f);
        return f;
    }();
    m44::fuzz::InputFile(data, size, "data/cities.csv");
    std::vector<m44::items::CityDesignRow> rows;
    try {
        rows = m44::items::ReadCityDesignTable(folder.string());
    } catch (const m44::RuntimeError&) {
        return 0;  // a refused table names its line and column; that is the documented answer
    }
    for (const m44::items::CityDesignRow& r : rows) {
        // An accepted city is named, finite and within what a station on earth can show.
        if (r.region.empty() || r.location.empty() || r.city.empty() || r.wmo.empty())
            __builtin_trap();
        const double values[] = {r.latitude,  r.longitudeWest, r.utcOffset,  r.elevation,
                                 r.coolingDb, r.coolingMcwb,   r.dailyRange, r.heatingDb};
        for (double v : values)
            if (!std::isfinite(v)) __builtin_trap();
        if (!(r.latitude >= -90 && r.latitude <= 90) || !(r.coolingMcwb <= r.coolingDb) ||
            !(r.heatingDb < r.coolingDb) || r.sourceId < 1 || r.sourceId > 1000000)
            __builtin_trap();
    }
    return 0;
}
