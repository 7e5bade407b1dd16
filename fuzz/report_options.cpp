// Fuzzes the report options file (RPT.DAT of the working folder): any bytes give choices in
// range, and what is saved reads back as itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/reports/ReportOptions.h"
#include "platform/runtime/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using m44::qzt::ReportOptions;
    ReportOptions o;
    o.LoadText(std::string(reinterpret_cast<const char*>(data), size));
    // Every choice read is one the setters would take: saving and reading it back refuses
    // nothing and gives the same text.
    const std::string saved = o.SaveText();
    ReportOptions back;
    if (back.LoadText(saved) != 0) __builtin_trap();
    if (back.SaveText() != saved) __builtin_trap();
    return 0;
}
