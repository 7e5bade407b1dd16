// Fuzz target: project archives (".K4A") retrieved into the open project. The first byte
// chooses the archive: with bit 0x40 the rest of the input is the archive itself; otherwise
// a good archive of the project is damaged (the next two bytes say where the rest is
// written; the top bit cuts the archive after it). A refused retrieval leaves the project's
// work folder exactly as it was.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/ProjectSupport.h"
#include "fuzz/SampleItems.h"
#include "platform/runtime/Error.h"
#include "project_services/clsProjectDataServer.h"

namespace {

namespace fs = std::filesystem;
using m44::ps::RETURN_OK;

struct Archived {
    m44::ps::clsProjectDataServer* pds = nullptr;
    fs::path work;
    std::string archive;  // a good archive's bytes
    std::map<fs::path, std::string> before;
};

// A server with the saved project "Fuzz" open (items saved as the editors save them, a
// weather year, a file of the program that is no item file, and one that belongs to no
// program) and its archive.
const Archived& Setup() {
    static const Archived saved = [] {
        Archived s;
        s.pds = m44::fuzz::StartServer();
        const std::string work = s.pds->Project()->WorkingJobPath();
        m44::fuzz::WriteSampleItems(work);
        std::ofstream(work + "/QZT42RPT.DAT", std::ios::binary)
            << std::string("report\0\x01\x02", 9);
        std::ofstream(work + "/OTHER.DAT", std::ios::binary) << "not ours";
        s.pds->Project()->JobNumber("J-7");
        m44::fuzz::SaveAsNew(*s.pds, "Fuzz");
        std::string file = (m44::fuzz::Scratch() / "Good.K4A").string();
        if (s.pds->ProjectArchive(file) != RETURN_OK) __builtin_trap();
        s.archive = m44::testing::ReadBytes(file);
        // With M44_FUZZ_WRITE_SEEDS set to a folder, the whole archive is written there as
        // the input that is the archive itself: the kept corpus's seed of a whole project.
        if (const char* seeds = std::getenv("M44_FUZZ_WRITE_SEEDS"))
            m44::testing::WriteBytes(fs::path(seeds) / "whole_project.K4A",
                                     std::string(1, '\x40') + s.archive);
        s.work = s.pds->Project()->WorkingJobPath();
        s.before = m44::fuzz::Snapshot(s.work);
        return s;
    }();
    return saved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Archived& s = Setup();
    std::string_view bytes = m44::fuzz::AsText(data, size);
    const unsigned char choice = m44::fuzz::TakeChoice(bytes);
    const fs::path file = m44::fuzz::Scratch() / "Input.K4A";
    if (choice & 0x40) {
        m44::testing::WriteBytes(file, std::string(bytes));
    } else {
        m44::testing::WriteBytes(file, s.archive);
        const std::size_t at = m44::fuzz::DamageOffset(bytes, s.archive.size());
        m44::fuzz::DamageFile(file, at, bytes, (choice & 0x80) != 0);
    }
    try {
        const auto result = s.pds->ProjectRetrieve(file.string(), false);
        if (std::getenv("M44_FUZZ_BOXES")) std::fprintf(stderr, "retrieval: %ld\n", long(result));
        if (!s.pds->Project()) __builtin_trap();
        // Nothing is replaced before the whole archive has been checked.
        if (result != RETURN_OK && m44::fuzz::Snapshot(s.work) != s.before) __builtin_trap();
    } catch (const m44::RuntimeError&) {
        // An error the server raises to its caller; the caller shows it.
    }
    // A retrieval leaves the project changed; the next input starts from the saved one.
    m44::fuzz::Restore(s.work, s.before);
    if (s.pds->Project()) s.pds->Project()->ProjectDirty(false);
    s.pds->AppDirty(false);
    return 0;
}
