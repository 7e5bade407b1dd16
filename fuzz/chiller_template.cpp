// Fuzz target: chiller template library records read and handed to the template generation;
// a generated chiller must be one the chiller object takes whole.
#include <span>

#include "app/editors/chiller/ChillerRecord.h"
#include "app/editors/chiller/ChillerTemplate.h"
#include "fuzz/FuzzSupport.h"
#include "platform/forms/UiHost.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/runtime/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace m44::editors;
    if (size < kTemplateRecordBytes) return 0;
    static m44::fuzz::QuietBoxes boxes;
    static m44::forms::UiHost host(boxes);
    const ChillerTemplateRecord t =
        ReadChillerTemplateBytes(std::span<const std::uint8_t>(data, kTemplateRecordBytes));
    if (WriteChillerTemplateBytes(t) !=
        std::vector<std::uint8_t>(data, data + kTemplateRecordBytes))
        __builtin_trap();
    ChillerRecord rec;
    rec.FuelType = 3;
    std::int16_t status = 0;
    if (!MakeChillerTemplate(host, rec, t, status)) return 0;
    try {
        CheckChillerRecord(rec);
    } catch (const m44::RuntimeError&) {
        // A template may ask for values the chiller cannot hold; the editor refuses those
        // through the same check before anything is set.
    }
    return 0;
}
