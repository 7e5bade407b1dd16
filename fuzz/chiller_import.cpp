// Fuzz target: chiller selection program files (".CD2" and ".CD3") imported into the chiller
// editor's staging record, and the imported record copied into a chiller.
#include <span>

#include "app/editors/chiller/ChillerRecord.h"
#include "app/editors/chiller/modChillerImport.h"
#include "platform/items/PlantEquipmentData.h"
#include "platform/runtime/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace m44::editors;
    const std::span<const std::uint8_t> bytes(data, size);
    for (const char* name : {"selection.CD2", "selection.CD3"}) {
        ChillerRecord staging;
        staging.Name = "before";
        const ChillerRecord before = staging;
        const ImportResult r = ImportChillerBytes(name, bytes, staging);
        if (r.outcome != ImportOutcome::Imported) {
            // A refusal changes nothing.
            if (!(staging == before)) __builtin_trap();
            continue;
        }
        // An imported record is one the chiller takes whole.
        m44::items::ChillerData chiller;
        try {
            LoadStructToObject(staging, chiller);
        } catch (const m44::RuntimeError&) {
            __builtin_trap();
        }
    }
    return 0;
}
