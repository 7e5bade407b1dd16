// Fuzz target: a saved project of the current generation opened from damaged files: the
// user's catalogue, the project database, the descriptor, the program's index, the spaces
// file, an air system's file and the hourly weather year (the index's rows name the item
// files the project must hold, and the items each must contain). The first byte chooses
// the file (its top bit cuts the file after the damage), the next two where the rest of the input
// is written. A damaged project is refused with a box, and the project that was open stays open.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/ProjectStart.h"
#include "fuzz/ProjectSupport.h"
#include "fuzz/SampleItems.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/runtime/Error.h"
#include "project_services/clsProjectDataServer.h"

namespace {

namespace fs = std::filesystem;
using m44::ps::RETURN_OK;

struct Saved {
    m44::ps::clsProjectDataServer* pds = nullptr;
    fs::path folder, catalog;
    std::map<fs::path, std::string> project, vovize;
};

// The files an input may damage, in the order its first byte chooses them.
std::vector<fs::path> Targets(const Saved& s) {
    return {s.catalog,
            s.folder / "Project.mdb",
            s.folder / "PROJECT.K4J",
            s.folder / "QZT42INX.MDB",
            s.folder / "QZT42SPC.DAT",
            s.folder / "QZT42A01.DAT",
            s.folder / "QZT42HW1.DAT"};
}

// With M44_FUZZ_WRITE_SEEDS set to a folder, each file of the saved project is written there
// as the input that puts it back whole (cut after it, at offset 0): the kept corpus's seeds
// of whole saved files, from which the fuzzer changes any part of a real project.
void WriteSeeds(const Saved& s) {
    const char* folder = std::getenv("M44_FUZZ_WRITE_SEEDS");
    if (!folder) return;
    const std::vector<fs::path> files = Targets(s);
    for (std::size_t k = 0; k < files.size(); ++k) {
        std::string input(3, '\0');
        input[0] = static_cast<char>(0x80 | k);
        input += m44::testing::ReadBytes(files[k]);
        m44::testing::WriteBytes(fs::path(folder) / ("whole_" + files[k].filename().string()),
                                 input);
    }
}

// A server started on the installation, with a saved project "Fuzz" whose item file holds
// a few rows, and the untitled project open.
const Saved& Setup() {
    static const Saved saved = [] {
        Saved s;
        s.pds = m44::fuzz::StartServer();
        // The desktop program's rules: which files are databases, the item files its index
        // lists, the files that do not hold what the index says, the items it does not list and
        // those it names otherwise than their files.
        s.pds->SetDatabaseFileRule(
            [](const std::string& f) { return m44::qzt::IsProgramDatabase("QZT42", f); });
        s.pds->SetListedFilesRule(
            [](const std::string& folder) { return m44::qzt::ListedItemFiles("QZT42", folder); });
        s.pds->SetUnfitFilesRule(
            [](const std::string& folder) { return m44::qzt::UnfitDataFiles("QZT42", folder); });
        s.pds->SetItemRecordsRule(
            [](const std::string& folder) { return m44::qzt::ItemRecords("QZT42", folder); });
        // Two spaces and an air system saved through the item layer, as the editors save
        // them, and a weather year.
        const std::string work = s.pds->Project()->WorkingJobPath();
        m44::fuzz::WriteSampleItems(work);
        m44::fuzz::SaveAsNew(*s.pds, "Fuzz");
        s.folder = s.pds->Project()->JobPath();
        if (s.pds->ProjectNew() != RETURN_OK) __builtin_trap();
        s.catalog = fs::path(m44::fuzz::InstalledRoot()) / "Vovize" / "Prjxy000.mdb";
        s.project = m44::fuzz::Snapshot(s.folder);
        s.vovize = m44::fuzz::Snapshot(s.catalog.parent_path());
        WriteSeeds(s);
        return s;
    }();
    return saved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Saved& s = Setup();
    std::string_view bytes = m44::fuzz::AsText(data, size);
    const unsigned char choice = m44::fuzz::TakeChoice(bytes);
    static const std::vector<fs::path> files = Targets(s);
    const fs::path& target = files[(choice & 0x7F) % files.size()];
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
