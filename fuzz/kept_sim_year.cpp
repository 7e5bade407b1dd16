// Fuzz target: the reader of the kept simulation year (the derived sun and solar values kept
// beside a project's hourly weather file).
#include "fuzz/FuzzSupport.h"
#include "platform/items/KeptSimYear.h"

namespace {
// The key the bytes name (offset 24), so that a file is not refused for its key alone.
std::uint64_t NamedKey(const std::string& bytes) {
    std::uint64_t key = 0;
    if (bytes.size() >= 32)
        for (int i = 7; i >= 0; --i) key = key << 8 | static_cast<unsigned char>(bytes[24 + i]);
    return key;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(m44::fuzz::AsText(data, size));
    const std::string path = m44::fuzz::InputFile(data, size, "input.hwk").string();
    static m44::items::SimSolarYear year;
    std::string why;
    // The reader promises to refuse damage with a reason, never to raise.
    m44::items::ReadKeptSimYear(path, NamedKey(bytes), year, &why);
    m44::items::ReadKeptSimYear(path, NamedKey(bytes) + 1, year, &why);
    // The header's key, read alone, is the key a whole read takes the file under (0 where the
    // header is not this program's), and a file whose header is refused is never read whole.
    const std::uint64_t headerKey = m44::items::KeptSimYearKey(path);
    if (m44::items::ReadKeptSimYear(path, NamedKey(bytes), year, &why) &&
        headerKey != NamedKey(bytes))
        __builtin_trap();
    // Mutations almost never keep the checksum right: a year read whole is written again
    // (with its checksum) and read back, and must be taken.
    if (m44::items::ReadKeptSimYear(path, NamedKey(bytes), year, &why)) {
        const std::string again = m44::items::KeptSimYearBytes(NamedKey(bytes), year);
        const std::string p2 =
            m44::fuzz::InputFile(reinterpret_cast<const std::uint8_t*>(again.data()), again.size(),
                                 "again.hwk")
                .string();
        if (!m44::items::ReadKeptSimYear(p2, NamedKey(bytes), year, &why)) __builtin_trap();
    }
    return 0;
}
