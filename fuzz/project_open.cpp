// Fuzz target: a saved project of the current generation opened from damaged files: the
// user's catalogue, the project database, the descriptor, the program's index and an item
// data file. The first byte chooses the file (its top bit cuts the file after the damage),
// the next two where the rest of the input is written. A damaged project is refused with a
// box, and the project that was open stays open.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/ProjectSupport.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/runtime/Error.h"
#include "project_services/LibraryState.h"
#include "project_services/clsProjectDataServer.h"

namespace {

namespace fs = std::filesystem;
using m44::ps::RETURN_OK;

struct Saved {
    m44::ps::clsProjectDataServer* pds = nullptr;
    fs::path folder, catalog;
    std::map<fs::path, std::string> project, vovize;
};

// A server started on the installation, with a saved project "Fuzz" whose item file holds
// a few rows, and the untitled project open.
const Saved& Setup() {
    static const Saved saved = [] {
        Saved s;
        const std::string root = m44::fuzz::InstalledRoot();
        auto* st = new m44::ps::LibraryState(m44::fuzz::QuietHost());
        st->tempFolderOverride = (m44::fuzz::Scratch() / "wintemp").string();
        st->retry.window = std::chrono::milliseconds(20);
        st->retry.pause = std::chrono::milliseconds(5);
        s.pds = new m44::ps::clsProjectDataServer(*st);
        if (s.pds->PDSInitialize(root + "/QZT42/Code", "QZT42", "") != RETURN_OK) __builtin_trap();
        // The desktop program's rule: its index and item files are databases.
        s.pds->SetDatabaseFileRule(
            [](const std::string& f) { return f.ends_with(".MDB") || f.ends_with("SPC.DAT"); });
        const std::string work = s.pds->Project()->WorkingJobPath();
        {
            auto db = m44::db::CreateDatabase(work + "/QZT42SPC.DAT");
            db->Execute("CREATE TABLE Items (nIndex INTEGER, sJson TEXT)");
            db->Execute("INSERT INTO Items VALUES (1, '{\"Name\":\"Lobby\"}')");
            db->Execute("INSERT INTO Items VALUES (2, '{\"Name\":\"Office 201\"}')");
            db->Close();
        }
        std::string path = root + "/Projects/Fuzz", name = "Fuzz";
        std::filesystem::create_directories(path);
        if (s.pds->ProjectSaveAs(path, name) != RETURN_OK) __builtin_trap();
        s.folder = s.pds->Project()->JobPath();
        if (s.pds->ProjectNew() != RETURN_OK) __builtin_trap();
        s.catalog = fs::path(root) / "Vovize" / "Prjxy000.mdb";
        s.project = m44::fuzz::Snapshot(s.folder);
        s.vovize = m44::fuzz::Snapshot(s.catalog.parent_path());
        return s;
    }();
    return saved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Saved& s = Setup();
    std::string_view bytes = m44::fuzz::AsText(data, size);
    const unsigned char choice = bytes.empty() ? 0 : static_cast<unsigned char>(bytes.front());
    if (!bytes.empty()) bytes.remove_prefix(1);
    const fs::path files[] = {s.catalog, s.folder / "Project.mdb", s.folder / "PROJECT.K4J",
                              s.folder / "QZT42INX.MDB", s.folder / "QZT42SPC.DAT"};
    const fs::path& target = files[(choice & 0x7F) % std::size(files)];
    const std::size_t at = m44::fuzz::DamageOffset(bytes, fs::file_size(target));
    m44::fuzz::DamageFile(target, at, bytes, (choice & 0x80) != 0);
    try {
        if (s.pds->ProjectOpen("Fuzz") == RETURN_OK) {
            if (!s.pds->Project() || s.pds->Project()->JobName() != "Fuzz") __builtin_trap();
        } else if (!s.pds->Project()) {
            __builtin_trap();  // a refused open keeps the project that was open
        }
    } catch (const m44::RuntimeError&) {
        // An error the server raises to its caller; the caller shows it.
    }
    try {
        (void)s.pds->ProjectNew();
    } catch (const m44::RuntimeError&) {
    }
    m44::fuzz::Restore(s.folder, s.project);
    m44::fuzz::Restore(s.catalog.parent_path(), s.vovize);
    return 0;
}
