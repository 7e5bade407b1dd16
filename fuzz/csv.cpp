// Fuzz target: CSV text (the source tables installation data is built from).
#include "platform/runtime/Csv.h"

#include "fuzz/FuzzSupport.h"
#include "platform/runtime/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)m44::ParseCsv(m44::fuzz::AsText(data, size));
    } catch (const m44::RuntimeError&) {
        // An unterminated quote is refused with error 5: an ordinary outcome.
    }
    return 0;
}
