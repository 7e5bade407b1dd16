// Fuzz target: project descriptors (PROJECT.K4J) read by the current project services: the
// properties with the project's unit system, the program's file sections with their flags,
// the program list; the properties read are then written as a descriptor again.
#include <string>
#include <vector>

#include "fuzz/ProjectSupport.h"
#include "platform/runtime/Error.h"
#include "project_services/LibraryState.h"
#include "project_services/clsProjectDataServer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One server for the whole run, never torn down: the process ends with it.
    static auto* st = new m44::ps::LibraryState(m44::fuzz::QuietHost());
    static m44::ps::clsProjectDataServer* server = [] {
        st->tempFolderOverride = m44::fuzz::Scratch().Str();
        return new m44::ps::clsProjectDataServer(*st);
    }();
    m44::ps::clsProjectDataServer& pds = *server;

    const std::string file = m44::fuzz::InputFile(data, size, "PROJECT.K4J").string();
    try {
        auto project = pds.NewProject();
        if (project && pds.GetProjectPropertiesFromK4JFile(project, file)) {
            (void)project->ProjectUnitOfMeasure();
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
        std::vector<m44::ps::FileSpecType> specs;
        (void)pds.GetProjectFileSpecsFromK4JFile("QZT42", specs, file);
        (void)pds.GetProjectFileSpecsFromK4JFile("XXXYY", specs, file);
        std::vector<std::pair<std::string, std::string>> apps;
        (void)pds.GetProjectAppsFromK4JFile(apps, file);
    } catch (const m44::RuntimeError&) {
        // A refusal the readers document.
    }
    st->ClearError();
    return 0;
}
