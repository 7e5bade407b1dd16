// Fuzz target: the start-up command line (brand "/B", user "/U", program path "/P", each
// value plain or in square brackets), read by a fresh start-up of the main program on an
// installation. "@ROOT@" in the input stands for that installation's root, so that the
// fuzzer reaches the paths that exist without naming any folder outside the scratch folder.
#include <string>

#include "fuzz/ProjectSupport.h"
#include "platform/runtime/Error.h"
#include "project_services/LibraryState.h"
#include "project_services/clsStartupManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& root = m44::fuzz::InstalledRoot();
    std::string line(m44::fuzz::AsText(data, size));
    for (std::size_t p = line.find("@ROOT@"); p != std::string::npos;
         p = line.find("@ROOT@", p + root.size()))
        line.replace(p, 6, root);
    static auto* st = [] {
        auto* s = new m44::ps::LibraryState(m44::fuzz::QuietHost());
        s->tempFolderOverride = (m44::fuzz::Scratch() / "wintemp").string();
        return s;
    }();
    try {
        m44::ps::clsStartupManager startup(*st);
        (void)startup.RunStartup("QZT42", root + "/QZT42/Code", line);
    } catch (const m44::RuntimeError&) {
        // An error the start-up raises to its caller; the program shows it and ends.
    }
    st->ClearError();
    return 0;
}
