// Fuzz target: the manifest of a project save, read back when a project folder is opened
// after a save was cut short, and the recovery that follows it in a scratch folder.
#include <fstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "project_services/ProjectFileSave.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = m44::fuzz::AsText(data, size);
    m44::ps::SaveManifest m;
    if (m44::ps::ParseSaveManifest(text, "QZT42", m)) {
        // A manifest that reads is written back as the same manifest.
        m44::ps::SaveManifest again;
        if (!m44::ps::ParseSaveManifest(m44::ps::SaveManifestText(m), "QZT42", again) ||
            again.renames != m.renames || again.removals != m.removals ||
            again.generation != m.generation)
            __builtin_trap();
    }
    // The recovery never leaves its folder, whatever the manifest names.
    const std::filesystem::path folder = m44::fuzz::Scratch().path() / "project";
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / ".~QZT42save.manifest", std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    (void)m44::ps::RecoverProjectSave(folder.string(), "QZT42");
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove(e.path(), ec);
    return 0;
}
