// Fuzz target: whole EPW files through the weather data tool's converters: the hourly year
// into a simulation weather file (".hw1") and the header into a cities.csv line named from
// the repository's place and source tables. A refused conversion writes no file; a written
// one reads back as a checked weather file.
#include <filesystem>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/items/EpwDesignTable.h"
#include "platform/items/EpwWeather.h"
#include "platform/items/SimWeatherFile.h"
#include "platform/runtime/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const std::string epw = m44::fuzz::InputFile(data, size, "input.epw").string();
    const std::string hw1 = (m44::fuzz::Scratch() / "output.hw1").string();
    std::error_code ec;
    fs::remove(hw1, ec);
    try {
        (void)m44::items::ConvertEpwFile(epw, hw1);
        m44::items::SimWeatherSite site;
        m44::items::SimWeatherHours hours;
        if (!m44::items::ReadSimWeatherFile(hw1, site, &hours)) __builtin_trap();
    } catch (const m44::RuntimeError&) {
        // The file names its line and field; nothing was written.
        if (fs::exists(hw1)) __builtin_trap();
    }
    try {
        (void)m44::items::EpwCityLine(epw, M44_ITEMS_DATA_DIR);
    } catch (const m44::RuntimeError&) {
        // A header that cannot give a row, or a source not yet in cities_sources.csv.
    }
    return 0;
}
