// Fuzz target: excerpt files of EPW header records, read into entries and each entry's
// LOCATION and DESIGN CONDITIONS records made into a named city row.
#include "fuzz/FuzzSupport.h"
#include "platform/items/EpwDesignTable.h"
#include "platform/runtime/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const m44::items::PlaceNames names = [] {
        m44::items::PlaceNames n;
        n.countries = {{"USA", "United States"}, {"CAN", "Canada"}};
        n.subdivisions = {{{"USA", "AZ"}, "Arizona"}, {{"CAN", "BC"}, "British Columbia"}};
        return n;
    }();
    std::vector<m44::items::EpwExcerptEntry> entries;
    try {
        entries = m44::items::ReadEpwExcerpt(m44::fuzz::AsText(data, size), "input.txt");
    } catch (const m44::RuntimeError&) {
        return 0;  // a refused file names its line; that is the documented answer
    }
    for (const m44::items::EpwExcerptEntry& e : entries) {
        // An accepted entry is whole: its repository, its commit and both records.
        if (e.repository.empty() || e.commit.size() != 40 || e.location.rfind("LOCATION,", 0) ||
            e.design.rfind("DESIGN CONDITIONS,", 0) || e.locationLine <= e.line ||
            e.designLine != e.locationLine + 1)
            __builtin_trap();
        try {
            const m44::items::EpwCityRow row = m44::items::NameCityRow(
                m44::items::ReadEpwDesignRecords(e.location, e.locationLine, e.design, e.designLine,
                                                 "input.txt"),
                names);
            if (row.cells.size() != 12 || row.cells[2].empty() ||
                row.cells[2].size() > m44::items::kCityNameRoom)
                __builtin_trap();
            m44::items::EpwCityCsvLine(row, 2, "input.txt");
        } catch (const m44::RuntimeError&) {
            // As above: a record that cannot give a row is refused with its field named.
        }
    }
    return 0;
}
