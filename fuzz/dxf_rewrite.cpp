// Fuzz target: DXF drawings rewritten by the drawing manager (layer table, entities, texts).
#include <string>
#include <string_view>

#include "drawing/Dxf.h"
#include "fuzz/FuzzSupport.h"
#include "platform/runtime/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = m44::fuzz::AsText(data, size);
    // The first byte chooses the job, so one corpus reaches every layer action with and
    // without colours and text replacements.
    const unsigned char choice = bytes.empty() ? 0 : static_cast<unsigned char>(bytes.front());
    if (!bytes.empty()) bytes.remove_prefix(1);
    m44::drawing::CDxf job;
    try {
        job.LayerAction = static_cast<std::int16_t>(choice % 4 + 1);
        if (choice & 0x04) job.AddLayerToChange("WALLS", (choice & 0x08) ? 3.0 : 999.0);
        if (choice & 0x10) job.AddLayerToChange("0");
        if (choice & 0x20) job.AddTextToChange("OLD", "NEW");
        if (choice & 0x40) job.AddTextToChange("old", "");
        const std::string out = job.RewriteDrawing(bytes);
        // The rewrite deletes or changes entities, it never invents a drawing from nothing.
        if (bytes.empty() && !out.empty()) __builtin_trap();
    } catch (const m44::RuntimeError&) {
        // A drawing whose layout the engine does not rely on is refused: an ordinary outcome.
    }
    return 0;
}
