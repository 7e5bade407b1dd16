// Fuzz target: the drawing manager's change-configuration files (paths, layer action, layers
// with colours, texts with their replacements).
#include "drawing/Dxf.h"
#include "fuzz/FuzzSupport.h"
#include "platform/runtime/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    m44::drawing::CDxf job;
    try {
        job.ReadChangeConfig(m44::fuzz::AsText(data, size));
    } catch (const m44::RuntimeError&) {
        // A value the job refuses (a layer action out of range) is an ordinary outcome.
        return 0;
    }
    // Each layer keeps its colour and each search text its replacement, whatever the file.
    if (job.Layers().size() != job.Colors().size()) __builtin_trap();
    if (job.SearchTexts().size() != job.Replacements().size()) __builtin_trap();
    // The counts name the filled slots; an empty list keeps its one blank slot.
    auto slots = [](std::int16_t count) { return count == 0 ? 1u : std::size_t(count); };
    if (job.LayerCount < 0 || slots(job.LayerCount) != job.Layers().size()) __builtin_trap();
    if (job.TextCount < 0 || slots(job.TextCount) != job.SearchTexts().size()) __builtin_trap();
    return 0;
}
