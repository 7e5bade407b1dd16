// Fuzz target: excerpt files of published monthly design conditions, read into the
// stations' twelve-month rows the city database is built from.
#include <filesystem>

#include "fuzz/FuzzSupport.h"
#include "platform/items/CityDatabase.h"
#include "platform/runtime/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader takes a data folder and reads every excerpt of its monthly_design folder.
    static const std::filesystem::path folder = [] {
        const std::filesystem::path f = m44::fuzz::Scratch() / "data";
        std::filesystem::create_directories(f / "monthly_design");
        return f;
    }();
    m44::fuzz::InputFile(data, size, "data/monthly_design/input.txt");
    std::map<std::string, m44::items::MonthlyDesignRows> rows;
    try {
        rows = m44::items::ReadMonthlyDesignTable(folder.string());
    } catch (const m44::RuntimeError&) {
        return 0;  // a refused file names its line; that is the documented answer
    }
    for (const auto& [station, r] : rows) {
        // An accepted station is whole and plausible in every month.
        if (station.empty() || r.file.empty()) __builtin_trap();
        for (int m = 0; m < 12; ++m)
            if (!(r.coincidentWetBulb[m] <= r.dryBulb[m]) || !(r.dailyRange[m] >= 0) ||
                !(r.dailyRange[m] <= 40) || !(r.dryBulb[m] >= -70) || !(r.dryBulb[m] <= 60))
                __builtin_trap();
    }
    return 0;
}
