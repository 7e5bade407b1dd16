// Fuzz target: the earlier generation's fixed-record data files the translator reads, each
// reader given the same bytes; a short file is refused with the runtime's error 62.
#include "fuzz/FuzzSupport.h"
#include "platform/runtime/Error.h"
#include "tools/translator/OldFiles.h"

namespace {
template <class F>
void Try(F&& parse) {
    try {
        parse();
    } catch (const m44::RuntimeError&) {
        // Input past the end of the format: an ordinary outcome for a damaged file.
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace m44::translator;
    const OldBytes in({data, size}, "fuzz.DAT");
    Try([&] { (void)ParseOldWeather(in); });
    Try([&] { (void)ParseOldCalendar(in); });
    Try([&] { (void)ParseOldSchedules(in); });
    Try([&] { (void)ParseOldMaterials(in); });
    Try([&] {
        // As the translation reads them: records 2..N, stopping at the first refusal.
        const int n = ParseOldSpaceCount(in);
        for (int k = 2; k <= n && k <= 1201; ++k) (void)ParseOldSpace(in, k);
    });
    Try([&] { (void)ParseOldSystemIndex(in); });
    Try([&] { (void)ParseOldSystem(in); });
    return 0;
}
