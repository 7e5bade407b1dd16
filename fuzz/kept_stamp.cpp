// Fuzz target: the stamp the kept keys take of an input file (what a stat and a database
// header tell of it), and the values kept for the file by that stamp.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/items/KeptInputs.h"

namespace {
namespace items = m44::items;

// The counter a database header holds: its change counter (bytes 24 to 27) and its
// version-valid-for number (92 to 95), each big-endian; none for any other file.
std::uint64_t HeaderCounter(const std::uint8_t* data, std::size_t size) {
    std::uint64_t counter = 0;
    if (size < 100 || std::memcmp(data, "SQLite format 3", 16) != 0) return 0;
    for (const std::size_t at : {24u, 92u})
        for (std::size_t i = 0; i < 4; ++i) counter = counter << 8 | data[at + i];
    return counter;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = m44::fuzz::InputFile(data, size, "stamped").string();
    bool sure = false;
    const items::KeptStamp stamp = items::StampOfFile(path, &sure);
    if (!stamp.present || stamp.size != static_cast<std::int64_t>(size)) __builtin_trap();
    const std::uint64_t counter = HeaderCounter(data, size);
    if (stamp.counter != counter) __builtin_trap();
    // A database's header counts every commit: its stamp is sure at once.
    if (counter != 0 && !sure) __builtin_trap();
    // The file as it stands stamps the same.
    if (!(items::StampOfFile(path) == stamp)) __builtin_trap();

    // A value kept for the file is given back while the file stands (read once more at most,
    // when its stamp was taken within a tick of its write and is sure by the second look)
    // and read again once the file changed.
    items::KeptInputs kept;
    int reads = 0;
    const items::KeptInputs::Reader read = [&reads](const std::vector<int>& wanted) {
        ++reads;
        std::map<int, items::KeptRecord> out;
        for (const int i : wanted) out[i].present = true;
        return out;
    };
    kept.Records(path, "stamp", {0}, read);
    kept.Records(path, "stamp", {0}, read);
    if (reads < 1 || reads > (counter != 0 ? 1 : 2)) __builtin_trap();
    const int before = reads;
    m44::testing::WriteBytes(path, std::string(m44::fuzz::AsText(data, size)) + '\n');
    kept.Records(path, "stamp", {0}, read);
    if (reads != before + 1) __builtin_trap();
    return 0;
}
