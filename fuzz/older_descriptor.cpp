// Fuzz target: project descriptors (PROJECT.K4J) read by the older project services: the
// properties with the project's unit system, the program's file sections with their
// flags in either spelling, and the program list.
#include <string>

#include "fuzz/ProjectSupport.h"
#include "platform/runtime/Error.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services_v1/OlderLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One server for the whole run, never torn down: the process ends with it.
    static auto* units = new m44::ps1::UnitConversionTable;
    static auto* st = [] {
        auto* s = new m44::ps::LibraryState(m44::fuzz::QuietHost());
        s->variant = m44::ps1::OlderLibraryVariant(*units, *s);
        return s;
    }();
    m44::ps::clsProjectDataServer& pds = m44::fuzz::DescriptorServer(*st);

    const std::string file = m44::fuzz::InputFile(data, size, "PROJECT.K4J").string();
    try {
        (void)m44::fuzz::ReadDescriptorProject(pds, file);
        m44::fuzz::ReadDescriptorLists(pds, file, {"QZT42"});
    } catch (const m44::RuntimeError&) {
        // A refusal the readers document.
    }
    st->ClearError();
    return 0;
}
