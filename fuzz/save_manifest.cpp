// Fuzz target: the manifest of a project save, read back when a project folder is opened
// after a save was cut short, and the recovery that follows it in a scratch folder: as the
// manifest of a save to finish, then as that of a save being undone, under the program's
// rule of the names a manifest may touch.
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
            again.generation != m.generation || again.undoable != m.undoable || again.old != m.old)
            __builtin_trap();
    }
    // The recovery never leaves its folder, whatever the manifest names.
    const std::filesystem::path folder = m44::fuzz::Scratch().path() / "project";
    std::filesystem::create_directories(folder);
    // A user's file beside the project: no manifest the rule refuses may touch it.
    const std::filesystem::path user = folder / "notes.txt";
    auto ours = [](const std::string& name) {
        return name.starts_with("QZT42") || name == "Project.mdb" || name == "PROJECT.K4J";
    };
    for (const char* manifest : {".~QZT42save.manifest", ".~QZT42save.undo"}) {
        {
            std::ofstream(user, std::ios::binary) << "the user's";
            std::ofstream out(folder / manifest, std::ios::binary);
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
        }
        (void)m44::ps::RecoverProjectSave(folder.string(), "QZT42", ours);
        if (!std::filesystem::exists(user)) __builtin_trap();
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec))
            std::filesystem::remove(e.path(), ec);
    }
    // Without a rule every plain name is followed, never one outside the folder.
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
