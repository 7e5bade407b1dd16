// Fuzz target: project descriptors (PROJECT.K4J) read by the current project services: the
// properties with the project's unit system, the program's file sections with their flags,
// the program list; the properties read are then written as a descriptor again.
#include <string>

#include "fuzz/ProjectSupport.h"
#include "platform/runtime/Error.h"
#include "project_services/LibraryState.h"
#include "project_services/clsProjectDataServer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One server for the whole run, never torn down: the process ends with it.
    static auto* st = new m44::ps::LibraryState(m44::fuzz::QuietHost());
    m44::ps::clsProjectDataServer& pds = m44::fuzz::DescriptorServer(*st);

    const std::string file = m44::fuzz::InputFile(data, size, "PROJECT.K4J").string();
    try {
        if (auto project = m44::fuzz::ReadDescriptorProject(pds, file)) {
            // What was read is written as it reads back.
            std::string once, twice;
            if (pds.CreateProjectK4JFileAsString(project, once)) {
                const std::string copy = (m44::fuzz::Scratch() / "COPY.K4J").string();
                m44::testing::WriteBytes(copy, once);
                auto again = pds.NewProject();
                if (!pds.GetProjectPropertiesFromK4JFile(again, copy)) __builtin_trap();
                if (!pds.CreateProjectK4JFileAsString(again, twice) || twice != once)
                    __builtin_trap();
            }
        }
        m44::fuzz::ReadDescriptorLists(pds, file, {"QZT42", "XXXYY"});
    } catch (const m44::RuntimeError&) {
        // A refusal the readers document.
    }
    st->ClearError();
    return 0;
}
