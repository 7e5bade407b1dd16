// Fuzz target: project descriptors (PROJECT.K4J) read by the older project services: the
// properties with the project's unit system, the program's file sections with their
// flags in either spelling, and the program list.
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/forms/UiHost.h"
#include "platform/runtime/Error.h"
#include "project_services/clsProjectDataServer.h"
#include "project_services_v1/OlderLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One server for the whole run, never torn down: the process ends with it.
    static auto* boxes = new m44::fuzz::QuietBoxes;
    static auto* host = new m44::forms::UiHost(*boxes);
    static auto* st = new m44::ps::LibraryState(*host);
    static auto* units = new m44::ps1::UnitConversionTable;
    static m44::ps::clsProjectDataServer* server = [] {
        st->variant = m44::ps1::OlderLibraryVariant(*units, *st);
        st->tempFolderOverride = m44::fuzz::Scratch().Str();
        return new m44::ps::clsProjectDataServer(*st);
    }();
    m44::ps::clsProjectDataServer& pds = *server;

    const std::string file = m44::fuzz::InputFile(data, size, "PROJECT.K4J").string();
    try {
        auto project = pds.NewProject();
        if (project && pds.GetProjectPropertiesFromK4JFile(project, file)) {
            // The unit system is a number read whole, or English.
            (void)project->ProjectUnitOfMeasure();
        }
        std::vector<m44::ps::FileSpecType> specs;
        (void)pds.GetProjectFileSpecsFromK4JFile("QZT42", specs, file);
        std::vector<std::pair<std::string, std::string>> apps;
        (void)pds.GetProjectAppsFromK4JFile(apps, file);
    } catch (const m44::RuntimeError&) {
        // A refusal the readers document.
    }
    st->ClearError();
    return 0;
}
