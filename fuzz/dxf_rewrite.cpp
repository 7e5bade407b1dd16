// Fuzz target: DXF drawings rewritten by the drawing manager (layer table, entities, texts).
// With bit 0x80 of the first byte the rest is a change-configuration file, a NUL byte and
// the drawing, as the drawing manager reads them for a job; otherwise the first byte
// chooses the job and the rest is the drawing.
#include <string>
#include <string_view>

#include "drawing/Dxf.h"
#include "fuzz/FuzzSupport.h"
#include "platform/runtime/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = m44::fuzz::AsText(data, size);
    // The first byte chooses the job, so one corpus reaches every layer action with and
    // without colours and text replacements.
    const unsigned char choice = m44::fuzz::TakeChoice(bytes);
    m44::drawing::CDxf job;
    if (choice & 0x80) {
        const std::size_t nul = bytes.find('\0');
        const std::string_view config = bytes.substr(0, nul);
        bytes = nul == std::string_view::npos ? std::string_view{} : bytes.substr(nul + 1);
        try {
            job.ReadChangeConfig(config);
            const std::string out = job.RewriteDrawing(bytes);
            if (bytes.empty() && !out.empty()) __builtin_trap();
        } catch (const m44::RuntimeError&) {
            // A refused configuration or drawing: an ordinary outcome.
        }
        return 0;
    }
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
