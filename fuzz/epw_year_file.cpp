// Fuzz target: a weather file as the weather editor's Select City and the build's measured
// years read it: plain EPW text or the same compressed with gzip (known by its first bytes),
// made into a checked year. A refusal is a runtime error naming the file; an accepted year has
// every hour.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/items/MeasuredWeather.h"
#include "platform/runtime/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = m44::fuzz::InputFile(data, size, "input.epw").string();
    try {
        const m44::items::EpwYear year = m44::items::ReadEpwYearFile(path);
        if (year.hours.dryBulb.size() != static_cast<std::size_t>(m44::items::kSimHours))
            __builtin_trap();
    } catch (const m44::RuntimeError& e) {
        if (e.Description().find("input.epw") == std::string::npos) __builtin_trap();
    }
    return 0;
}
