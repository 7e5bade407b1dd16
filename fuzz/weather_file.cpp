// Fuzz target: the hourly simulation weather file reader (".hw1"), header only and whole.
#include <zlib.h>

#include "fuzz/FuzzSupport.h"
#include "platform/items/SimWeatherFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = m44::fuzz::InputFile(data, size, "input.hw1").string();
    m44::items::SimWeatherSite site;
    std::string why;
    // Both readers promise to refuse damage with a reason, never to raise.
    m44::items::ReadSimWeatherSite(path, site, &why);
    static m44::items::SimWeatherHours hours;
    m44::items::ReadSimWeatherFile(path, site, &hours, &why);
    // Mutations almost never keep the checksum right, so the same bytes go in again with
    // the checksum made to fit: that way the header and record checks behind it are tried.
    if (size >= 8) {
        std::string fixed(m44::fuzz::AsText(data, size));
        const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(fixed.data()),
                                static_cast<uInt>(fixed.size() - 4));
        for (int i = 0; i < 4; ++i)
            fixed[fixed.size() - 4 + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
        const std::string fixedPath =
            m44::fuzz::InputFile(reinterpret_cast<const std::uint8_t*>(fixed.data()), fixed.size(),
                                 "fixed.hw1")
                .string();
        m44::items::ReadSimWeatherFile(fixedPath, site, &hours, &why);
    }
    return 0;
}
