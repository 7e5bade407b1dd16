// Fuzz target: the journal a staged write leaves in a folder when it is cut short, read by
// the sweep of that folder. Read alone, and then as the rows of a journal of the scratch
// folder itself, swept: nothing but hidden plain files of that folder the rows name is
// ever removed, and a journal read back names what it was parsed to name.
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/win/FileGuard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = m44::fuzz::AsText(data, size);
    const unsigned char choice = m44::fuzz::TakeChoice(text);
    m44::win::StageJournalText j;
    if (m44::win::ParseStageJournal(text, j))
        for (const std::string& n : j.names)
            if (n.size() < 2 || n[0] != '.' || n[1] != '~' || n.find('/') != std::string::npos)
                __builtin_trap();
    if (choice % 2 == 0) return 0;
    namespace fs = std::filesystem;
    const fs::path folder = m44::fuzz::Scratch().path() / "folder";
    const fs::path beside = m44::fuzz::Scratch().path() / "beside";
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::create_directories(beside, ec);
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0) return 0;
    std::ofstream(beside / "thesis.doc") << "the user's";
    std::ofstream(folder / "notes.txt") << "the user's";
    std::ofstream(folder / ".~notes-backup") << "named or not";
    fs::create_symlink(beside / "thesis.doc", folder / ".~thesis-abcdef", ec);
    {
        // A process number no process has: the write is over.
        std::ofstream out(folder / (std::string(m44::win::kStageJournalPrefix) + "fuzz00"),
                          std::ios::binary);
        out << "M44 staging journal\nfolder " << st.st_dev << " " << st.st_ino
            << "\nprocess 2147483646 1\n";
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    m44::win::GuardedFolder guard(folder.string());
    (void)guard.SweepJournals();
    if (!fs::exists(folder / "notes.txt") || !fs::exists(beside / "thesis.doc") ||
        !fs::is_symlink(fs::symlink_status(folder / ".~thesis-abcdef")))
        __builtin_trap();
    for (const auto& e : fs::directory_iterator(folder, ec)) fs::remove(e.path(), ec);
    return 0;
}
